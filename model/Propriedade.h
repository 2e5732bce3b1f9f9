#pragma once

#include "model/Tipos.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class TClasseBase;
template <class T> class TListaGenerica;

// The value kind of a property, as the marshaller sees it.
enum class TipoValor {
    Inteiro,     // 32/64-bit integers and the integer ranges
    Enumeracao,  // enumerations
    Booleano,    // bool is an enumeration too
    Flutuante,   // floating point, TDateTime included
    Texto,       // any string
    Caractere,   // a single 8-bit character
    Objeto,      // a record
    ObjetoOutro, // an object of another class (a list of texts, a JSON document)
    Lista,       // TListaGenerica<T>
    Outro,       // sets, method pointers, ...
};

// How a floating-point property travels as text.
enum class FormatoData { Nenhum, Data, Hora, DataHora };

// One row of a record's property table.
struct Propriedade {
    const char* nome = "";
    TipoValor tipo = TipoValor::Outro;
    FormatoData formato = FormatoData::Nenhum;

    std::string (*lerTexto)(const TClasseBase&) = nullptr;
    void (*gravarTexto)(TClasseBase&, const std::string&) = nullptr;
    int64_t (*lerInteiro)(const TClasseBase&) = nullptr;
    void (*gravarInteiro)(TClasseBase&, int64_t) = nullptr;
    double (*lerFlutuante)(const TClasseBase&) = nullptr;
    void (*gravarFlutuante)(TClasseBase&, double) = nullptr;
    const TClasseBase* (*lerObjeto)(const TClasseBase&) = nullptr;
    // Lists of records and of texts: the JSON array of the value.
    nlohmann::ordered_json (*lerArray)(const TClasseBase&) = nullptr;

    bool somenteLeitura() const { return !gravarTexto && !gravarInteiro && !gravarFlutuante; }
};

using TabelaPropriedades = std::vector<Propriedade>;

namespace vora::detalhe {

template <class M> struct Membro;
template <class C, class V> struct Membro<V C::*> {
    using Classe = C;
    using Valor = V;
};

template <class T> struct EhLista : std::false_type {};
template <class T> struct EhLista<TListaGenerica<T>> : std::true_type {};

} // namespace vora::detalhe

// A table row for the field M, its kind deduced from the field's type. Rows are built inside the
// record's own static table function, where its private fields are reachable.
template <auto M>
Propriedade propriedade(const char* nome, bool somenteLeitura = false,
                        FormatoData formato = FormatoData::Nenhum) {
    using C = typename vora::detalhe::Membro<decltype(M)>::Classe;
    using V = typename vora::detalhe::Membro<decltype(M)>::Valor;
    auto obj = [](const TClasseBase& o) -> const C& { return static_cast<const C&>(o); };
    (void)obj;
    Propriedade p;
    p.nome = nome;
    if constexpr (std::is_same_v<V, std::string>) {
        p.tipo = TipoValor::Texto;
        p.lerTexto = [](const TClasseBase& o) { return static_cast<const C&>(o).*M; };
        if (!somenteLeitura)
            p.gravarTexto = [](TClasseBase& o, const std::string& v) { static_cast<C&>(o).*M = v; };
    } else if constexpr (std::is_same_v<V, bool>) {
        p.tipo = TipoValor::Booleano;
        p.lerInteiro = [](const TClasseBase& o) -> int64_t { return static_cast<const C&>(o).*M ? 1 : 0; };
        if (!somenteLeitura)
            p.gravarInteiro = [](TClasseBase& o, int64_t v) { static_cast<C&>(o).*M = v != 0; };
    } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
        p.tipo = std::is_enum_v<V> ? TipoValor::Enumeracao : TipoValor::Inteiro;
        p.lerInteiro = [](const TClasseBase& o) { return static_cast<int64_t>(static_cast<const C&>(o).*M); };
        if (!somenteLeitura)
            p.gravarInteiro = [](TClasseBase& o, int64_t v) { static_cast<C&>(o).*M = static_cast<V>(v); };
    } else if constexpr (std::is_floating_point_v<V>) {
        p.tipo = TipoValor::Flutuante;
        p.formato = formato;
        p.lerFlutuante = [](const TClasseBase& o) {
            return static_cast<double>(static_cast<const C&>(o).*M);
        };
        if (!somenteLeitura)
            p.gravarFlutuante = [](TClasseBase& o, double v) { static_cast<C&>(o).*M = static_cast<V>(v); };
    } else if constexpr (std::is_same_v<V, std::vector<std::string>>) {
        p.tipo = TipoValor::ObjetoOutro;
        p.lerArray = [](const TClasseBase& o) {
            nlohmann::ordered_json a = nlohmann::ordered_json::array();
            for (const std::string& s : static_cast<const C&>(o).*M)
                a.push_back(s);
            return a;
        };
    } else if constexpr (vora::detalhe::EhLista<V>::value) {
        p.tipo = TipoValor::Lista;
        p.lerArray = [](const TClasseBase& o) {
            nlohmann::ordered_json a = nlohmann::ordered_json::array();
            for (const auto* item : static_cast<const C&>(o).*M)
                a.push_back(item->toJSON());
            return a;
        };
    } else if constexpr (std::is_base_of_v<TClasseBase, V>) {
        p.tipo = TipoValor::Objeto;
        p.lerObjeto = [](const TClasseBase& o) -> const TClasseBase* {
            return &(static_cast<const C&>(o).*M);
        };
    } else {
        p.tipo = TipoValor::Outro;
    }
    return p;
}
