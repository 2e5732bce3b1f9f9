#pragma once
// Reading JSON that comes from the other side of the wire. Writing a document back (dump) and
// freeing it walk it recursively, so a hostile peer could exhaust the stack with a deep enough
// document; the parser itself is iterative, so the depth is checked while parsing.
#include <nlohmann/json.hpp>
#include <string_view>

namespace vora {

// Deeper than any document the server or the client writes.
inline constexpr int profundidadeMaximaJson = 64;

// The parsed document, or a discarded value (is_discarded()) when the text is not JSON or nests
// deeper than profundidadeMaximaJson.
nlohmann::ordered_json lerJsonLimitado(std::string_view texto);

} // namespace vora
