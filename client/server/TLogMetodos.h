#pragma once

#include "client/server/TLogMetodosClient.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

// Service layer over TLogMetodosClient: title preparation, envelope checks and the translation
// of every failure into an ErroVORA with the operator's text.
class TLogMetodos : public TLogMetodosClient {
public:
    using TLogMetodosClient::TLogMetodosClient;

    nlohmann::ordered_json handShake();
    nlohmann::ordered_json getMensagensDoLog(int32_t UltimoLog);
};
