#pragma once

#include "client/server/TRespostaREST.h"

#include <string>

// What a prepared command needs of its connection: one request sent and its whole answer.
// TDSRestConnection is the real one; keeping the command on this side of it lets the
// connection create commands without the two knowing each other.
class TCanalREST {
public:
    virtual ~TCanalREST() = default;

    // Throws ErroTransporte when no complete HTTP answer arrives; any status is returned.
    virtual TRespostaREST executar(const std::string& verbo, const std::string& caminho,
                                   const std::string& corpo, bool temCorpo) = 0;
};
