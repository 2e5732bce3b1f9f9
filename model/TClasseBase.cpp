/*
 * Gives records a JSON mapping driven by their property table. fromJSON walks propriedades() and
 * writes each settable text, integer or float row through its setter. toJSON walks the table again
 * to write plain and nested-record rows, and escreverExtensoes adds the enumerations, booleans,
 * arrays and formatted dates that the main pass leaves out. The static helpers turn loose JSON
 * values into text, integers or booleans with fixed fallbacks, and clonar copies a record by a
 * round trip through this JSON.
 */
#include "model/TClasseBase.h"

#include "model/ErroVORA.h"
#include "model/TDateTime.h"

#include <charconv>
#include <cstdio>
#include <limits>

using nlohmann::ordered_json;

namespace {

// Accepts only a whole decimal within int32, after trimming spaces and one leading plus. For
// example, " +42 " gives 42. "4x", "3.5" and "3000000000" give false and leave valor untouched.
bool lerInteiro32(std::string_view t, int32_t& valor) {
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return false;
    int64_t v = 0;
    auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (erro != std::errc() || fim != t.data() + t.size()) return false;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    valor = static_cast<int32_t>(v);
    return true;
}

bool inteiroDireto(const ordered_json& valor, int32_t& resultado) {
    if (valor.is_number_integer()) {
        // An unsigned value above INT64_MAX is clamped, so the range test below rejects it instead
        // of wrapping it to a negative number.
        const int64_t v = valor.is_number_unsigned() && valor.get<uint64_t>() > uint64_t(INT64_MAX)
                              ? INT64_MAX
                              : valor.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
        resultado = static_cast<int32_t>(v);
        return true;
    }
    // Every other value goes through its text. The float 7.0 prints as 7 and reads, and "12"
    // reads, while true and null fail.
    return lerInteiro32(TClasseBase::textoDoValor(valor), resultado);
}

// Appends a pair the writer knows is new, without the key search of operator[].
template <class V> void acrescentar(ordered_json& documento, const char* nome, V&& valor) {
    // emplace_back puts the pair at the end, so the key order of the document follows the order of
    // the calls.
    documento.get_ref<ordered_json::object_t&>().emplace_back(nome, std::forward<V>(valor));
}

} // namespace

void TClasseBase::fromJSON(const ordered_json& value) {
    for (const Propriedade& p : propriedades()) {
        // Rows without any setter, such as list rows and nested-record rows, are never read here.
        // The subclasses shown read those in their own fromJSON.
        if (p.somenteLeitura()) continue;
        const ordered_json* v = chave(value, p.nome);
        if (!v) continue;
        // Enumeration and boolean rows map to tjEnum and fall to default, so they too are left to
        // the subclass.
        switch (getJSONValueByType(p.tipo)) {
        case tjString:
            p.gravarTexto(*this, textoDoValor(*v));
            break;
        case tjInteger:
            p.gravarInteiro(*this, inteiroDoValor(*v));
            break;
        case tjFloat: {
            double d = 0;
            if (v->is_number())
                d = v->get<double>();
            else {
                const std::string t = textoDoValor(*v);
                auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), d);
                // Text that is not wholly a number yields 0. For example, "12.5" gives 12.5 and
                // "12/5" gives 0.
                if (erro != std::errc() || fim != t.data() + t.size()) d = 0;
            }
            p.gravarFlutuante(*this, d);
            break;
        }
        case tjBool:
            // Writes 1 only for a JSON true or the exact text "true", and 0 for anything else.
            p.gravarInteiro(*this, textoDoValor(*v) == "true");
            break;
        default:
            break;
        }
    }
}

// Writes only tjString, tjInteger, tjFloat, tjBool and tjObject rows. The subclasses shown call
// escreverExtensoes afterwards for the rest.
ordered_json TClasseBase::toJSON() const {
    ordered_json documento = ordered_json::object();
    // One allocation for all pairs, extensions included.
    documento.get_ref<ordered_json::object_t&>().reserve(propriedades().size() + 1);
    for (const Propriedade& p : propriedades()) {
        switch (getJSONValueByType(p.tipo)) {
        case tjString:
            acrescentar(documento, p.nome, p.lerTexto(*this));
            break;
        case tjInteger: {
            const int64_t v = p.lerInteiro(*this);
            acrescentar(
                documento, p.nome,
                v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max() ? 0 : v);
            break;
        }
        case tjFloat:
            acrescentar(documento, p.nome, p.lerFlutuante(*this));
            break;
        case tjBool: {
            const int64_t v = p.lerInteiro(*this);
            // A tjBool row must read 0 or 1. Any other value throws EInvalidCast, and no document
            // is returned.
            if (v != 0 && v != 1) throw EInvalidCast();
            acrescentar(documento, p.nome, v == 1);
            break;
        }
        case tjObject:
            // Rows that map to tjObject but have no lerObjeto, which are the ObjetoOutro rows
            // built by propriedade, are skipped here.
            if (p.lerObjeto) {
                if (const TClasseBase* o = p.lerObjeto(*this)) acrescentar(documento, p.nome, o->toJSON());
            }
            break;
        default:
            break;
        }
    }
    return documento;
}

void TClasseBase::clonar(TClasseBase& clone) const {
    // Copies through JSON, so the clone receives only what toJSON writes and the clone's fromJSON
    // reads back.
    clone.fromJSON(toJSON());
}

const TabelaPropriedades& TClasseBase::propriedades() const {
    // A record that does not override this has no rows, so the base fromJSON reads nothing and the
    // base toJSON yields an empty object.
    static const TabelaPropriedades vazia;
    return vazia;
}

// Booleans take the enumeration path, and Caractere is the only kind that reaches the tjBool
// cases. Outro gives tjNULL, which both passes skip.
TipoJSON TClasseBase::getJSONValueByType(TipoValor tipo) {
    switch (tipo) {
    case TipoValor::Inteiro:
        return tjInteger;
    case TipoValor::Enumeracao:
    case TipoValor::Booleano:
        return tjEnum;
    case TipoValor::Flutuante:
        return tjFloat;
    case TipoValor::Texto:
        return tjString;
    case TipoValor::Caractere:
        return tjBool;
    case TipoValor::Objeto:
    case TipoValor::ObjetoOutro:
        return tjObject;
    case TipoValor::Lista:
        return tjArray;
    case TipoValor::Outro:
        break;
    }
    return tjNULL;
}

std::string TClasseBase::textoDoValor(const ordered_json& valor) {
    switch (valor.type()) {
    case ordered_json::value_t::string:
        return valor.get_ref<const std::string&>();
    case ordered_json::value_t::boolean:
        return valor.get<bool>() ? "true" : "false";
    case ordered_json::value_t::number_integer:
        return std::to_string(valor.get<int64_t>());
    case ordered_json::value_t::number_unsigned:
        return std::to_string(valor.get<uint64_t>());
    case ordered_json::value_t::number_float: {
        char buf[32];
        const double d = valor.get<double>();
        auto [fim, erro] = std::to_chars(buf, buf + sizeof buf, d);
        // to_chars gives the shortest text that reads back to the same double, so 0.1 prints as
        // 0.1.
        return erro == std::errc() ? std::string(buf, fim) : std::to_string(d);
    }
    default:
        // Null, objects and arrays come out as their JSON text; null becomes the word null.
        return valor.dump();
    }
}

int32_t TClasseBase::inteiroDoValor(const ordered_json& valor) {
    int32_t v = 0;
    // Any value that inteiroDireto rejects reads as 0. Callers that must tell 0 from a failure use
    // inteiroEstrito, which throws.
    return inteiroDireto(valor, v) ? v : 0;
}

int32_t TClasseBase::inteiroDoTexto(std::string_view texto) {
    int32_t v = 0;
    return lerInteiro32(texto, v) ? v : 0;
}

bool TClasseBase::booleanoDoValor(const ordered_json& valor) {
    // Only a JSON true or the exact text "true" counts, so 1 and "True" give false.
    return valor.is_boolean() ? valor.get<bool>() : textoDoValor(valor) == "true";
}

int32_t TClasseBase::inteiroEstrito(const ordered_json& valor) {
    int32_t v = 0;
    // The message quotes the value's text, so null shows as 'null'.
    if (!inteiroDireto(valor, v))
        throw EConvertError("'" + textoDoValor(valor) + "' is not a valid integer value");
    return v;
}

void TClasseBase::escreverExtensoes(ordered_json& documento) const {
    for (const Propriedade& p : propriedades()) {
        // Switches on the row's own kind rather than its JSON kind, so it reaches the rows that
        // fromJSON and toJSON skip.
        switch (p.tipo) {
        case TipoValor::Enumeracao:
            acrescentar(documento, p.nome, p.lerInteiro(*this));
            break;
        case TipoValor::Booleano:
            acrescentar(documento, p.nome, p.lerInteiro(*this) != 0);
            break;
        case TipoValor::Lista:
        case TipoValor::ObjetoOutro:
            if (p.lerArray) acrescentar(documento, p.nome, p.lerArray(*this));
            break;
        case TipoValor::Flutuante: {
            if (p.formato == FormatoData::Nenhum) break;
            // The base pass already wrote the raw number under this key. Erasing it first lets the
            // formatted text replace it, and the key now sits at the end of the object.
            documento.erase(p.nome);
            const double v = p.lerFlutuante(*this);
            acrescentar(documento, p.nome,
                        p.formato == FormatoData::Data   ? vora::formatarData(v)
                        : p.formato == FormatoData::Hora ? vora::formatarHora(v)
                                                         : vora::formatarDataHora(v));
            break;
        }
        default:
            break;
        }
    }
}

const ordered_json* TClasseBase::chave(const ordered_json& documento, const char* nome) {
    // A document that is not an object, such as an array or null, has no keys and gives nullptr.
    if (!documento.is_object()) return nullptr;
    auto it = documento.find(nome);
    return it == documento.end() ? nullptr : &*it;
}

TabelaPropriedades TClasseBase::juntar(TabelaPropriedades proprias, const TabelaPropriedades& daBase) {
    // The record's own rows come first and the base rows follow, which fixes the order in which
    // both passes walk them.
    proprias.insert(proprias.end(), daBase.begin(), daBase.end());
    return proprias;
}
