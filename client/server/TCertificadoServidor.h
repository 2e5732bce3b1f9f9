#pragma once

#include <ctime>
#include <string>

// The certificate a server presents, as libcurl reports it, read without trusting it: what the
// operator is shown before deciding whether to trust that server.
struct TCertificadoServidor {
    std::string pem;
    std::string assunto;
    // libcurl's text ("Dec 14 05:22:35 2036 GMT") and the same instant.
    std::string validoDe, validoAte;
    std::time_t inicio = 0, fim = 0;

    // "Dec 14 05:22:35 2036 GMT" as a time; 0 when it does not read.
    static std::time_t lerData(const std::string& texto);
};
