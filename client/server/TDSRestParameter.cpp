/*
 * Keeps a parameter's value as JSON and renders it as path text: strings as they are, booleans as
 * true/false, null as empty for text parameters and "null" otherwise, and anything else, 42 for
 * instance, as its JSON dump.
 */
#include "client/server/TDSRestParameter.h"

void TDSRestParameter::setAsInteger(int32_t valor) {
    fValor = valor;
}

void TDSRestParameter::setAsString(const std::string& valor) {
    fValor = valor;
}

void TDSRestParameter::setAsBoolean(bool valor) {
    fValor = valor;
}

void TDSRestParameter::setAsJSONValue(const nlohmann::ordered_json& valor, bool) {
    // The value is copied either way, so ownership needs no bookkeeping here.
    fValor = valor;
}

std::string TDSRestParameter::asPathText() const {
    if (fValor.is_string()) return fValor.get<std::string>();
    if (fValor.is_boolean()) return fValor.get<bool>() ? "true" : "false";
    if (fValor.is_null()) return fMeta.DBXType == dbx::TipoTexto ? std::string() : "null";
    return fValor.dump();
}
