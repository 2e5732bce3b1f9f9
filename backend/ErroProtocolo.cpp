/*
 * Carries an HTTP status beside the message; parametroInvalido always uses 400, e.g. "id" and
 * "vazio" give "Parâmetro inválido 'id': vazio."
 */
#include "backend/ErroProtocolo.h"

ErroProtocolo::ErroProtocolo(int status, const std::string& texto)
    : std::runtime_error(texto), status_(status) {}

ErroProtocolo ErroProtocolo::parametroInvalido(const std::string& nome, const std::string& detalhe) {
    return ErroProtocolo(400, "Parâmetro inválido '" + nome + "': " + detalhe + ".");
}
