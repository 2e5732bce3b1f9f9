/*
 * Parses with a callback that throws a private marker once nesting passes the limit, then maps
 * that marker to a discarded value, as the parser does for non-JSON text.
 */
#include "model/LeituraJson.h"

namespace vora {

namespace {
struct Profundo {};
} // namespace

nlohmann::ordered_json lerJsonLimitado(std::string_view texto) {
    try {
        return nlohmann::ordered_json::parse(
            texto,
            [](int profundidade, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
                if (profundidade > profundidadeMaximaJson) throw Profundo{};
                return true;
            },
            false);
    } catch (const Profundo&) {
        return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    }
}

} // namespace vora
