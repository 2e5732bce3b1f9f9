#pragma once

#include "client/server/TDSRestParameterMetaData.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

// One prepared parameter of a command: its description and the value set for the next call.
class TDSRestParameter {
public:
    explicit TDSRestParameter(const TDSRestParameterMetaData& meta) : fMeta(meta) {}

    const TDSRestParameterMetaData& metaData() const { return fMeta; }
    bool isInput() const { return fMeta.Direction == dbx::DirecaoEntrada; }
    bool isJSON() const { return fMeta.DBXType == dbx::TipoJSON; }

    void setAsInteger(int32_t valor);
    void setAsString(const std::string& valor);
    void setAsBoolean(bool valor);
    void setAsJSONValue(const nlohmann::ordered_json& valor, bool instanceOwner);
    void clear() { fValor = nullptr; }

    const nlohmann::ordered_json& value() const { return fValor; }
    nlohmann::ordered_json& value() { return fValor; }

    // The value as one path segment (before percent-encoding).
    std::string asPathText() const;

private:
    TDSRestParameterMetaData fMeta;
    nlohmann::ordered_json fValor;
};
