#pragma once
#include <stdexcept>
#include <string>

// A refusal or malformed request answered with an HTTP status and {"error": text}.
class ErroProtocolo : public std::runtime_error {
public:
    ErroProtocolo(int status, const std::string& texto);
    int status() const { return status_; }

    static ErroProtocolo parametroInvalido(const std::string& nome, const std::string& detalhe);

private:
    int status_;
};
