#include "client/server/TLogMetodos.h"

#include "client/server/TServicoRemoto.h"

nlohmann::ordered_json TLogMetodos::handShake() {
    // Untranslated: the authentication thread retries on the transport's own failure.
    return TLogMetodosClient::handShake();
}

nlohmann::ordered_json TLogMetodos::getMensagensDoLog(int32_t UltimoLog) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getMensagensDoLog"), {UltimoLog});
}
