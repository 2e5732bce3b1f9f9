#pragma once

#include "model/Propriedade.h"
#include "model/Tipos.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// Base of every record. The generic writer and reader walk the record's property table (its own
// properties first, then its bases'); records extend them for lists, enumerations, booleans and
// dates, always after the generic step.
class TClasseBase {
public:
    virtual ~TClasseBase() = default;

    virtual void fromJSON(const nlohmann::ordered_json& value);
    virtual nlohmann::ordered_json toJSON() const;
    // Deep copy through the JSON layout: clone must be a freshly constructed record of this class.
    virtual void clonar(TClasseBase& clone) const;

    virtual const TabelaPropriedades& propriedades() const;

    static TipoJSON getJSONValueByType(TipoValor tipo);

    // The "text" of a JSON value as the readers use it: a string's content, a number's digits,
    // "true"/"false", and the JSON text of anything else.
    static std::string textoDoValor(const nlohmann::ordered_json& valor);
    // The value's text read as a 32-bit decimal integer, 0 when it is not one.
    static int32_t inteiroDoValor(const nlohmann::ordered_json& valor);
    // The same reading of a value already held as text.
    static int32_t inteiroDoTexto(std::string_view texto);
    // True exactly when the value's text is "true".
    static bool booleanoDoValor(const nlohmann::ordered_json& valor);
    // The value's text read as a 32-bit integer; anything else raises EConvertError.
    static int32_t inteiroEstrito(const nlohmann::ordered_json& valor);

protected:
    TClasseBase() = default;
    TClasseBase(const TClasseBase&) = delete;
    TClasseBase& operator=(const TClasseBase&) = delete;

    // The pairs the generic writer leaves out: enumerations and booleans, lists, lists of texts,
    // and dates and times (their generic number pair replaced by text), in table order.
    void escreverExtensoes(nlohmann::ordered_json& documento) const;

    // The value of a key, or null when the document lacks it (or is not an object).
    static const nlohmann::ordered_json* chave(const nlohmann::ordered_json& documento, const char* nome);

    // Table of this class's own properties followed by its base's.
    static TabelaPropriedades juntar(TabelaPropriedades proprias, const TabelaPropriedades& daBase);
};
