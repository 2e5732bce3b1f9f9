#pragma once
// Reading a server answer straight from its text with simdjson's on-demand API, accepting exactly
// the texts vora::lerJsonLimitado accepts and failing as the document path fails (TDSRestCommand:
// the "error" text, else "Resposta inválida do servidor."). On-demand skips what it is not asked
// for without checking it, so every reader here walks every value (pular) and keeps the depth
// count itself: a value or key inside more than profundidadeMaximaJson containers is refused, as
// the document reader refuses it. Depths below count the containers around a value (the answer's
// object is at 0, the elements of "result" at 2).
// Every file including simdjson must see the same layout: the library is built with threads.
#ifndef SIMDJSON_THREADS_ENABLED
#define SIMDJSON_THREADS_ENABLED 1
#endif
#include <simdjson.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TLeitorOnDemand {
public:
    using Valor = simdjson::ondemand::value;

    // The text is not what lerJsonLimitado would accept.
    struct Invalido {};

    // Walks the answer {"result":[...]} (members in any order, a repeated one replacing the
    // earlier, as in the document). `elemento` is called for each element of the last "result"
    // member, at depth 2, and must walk the whole value; `recomecar` before each (what an earlier
    // element gave is not the answer's). Throws ErroVORA with the "error" member's text when there
    // is one, and with "Resposta inválida do servidor." when the text is not JSON, nests too deep
    // or has no "result" array, always after the whole text was checked; a failure the caller
    // kept for the last element (falhaPendente) is thrown last. `resposta` gains room for
    // simdjson's padding (its text is not changed).
    static void lerResposta(std::string& resposta, const std::function<void()>& recomecar,
                            const std::function<void(Valor&)>& elemento,
                            const std::function<void()>& falhaPendente = {});

    // Refuses a value or key at this depth.
    static void nivel(int profundidade);
    // Any value, checked and skipped.
    static void pular(Valor& v, int profundidade);
    // The members of an object value (the callback gets the unescaped key and the member at
    // profundidade + 1, and must walk it); false, the value skipped, when it is not an object.
    template <class F> static bool membros(Valor& v, int profundidade, F&& membro) {
        if (tipo(v, profundidade) != simdjson::ondemand::json_type::object) {
            pular(v, profundidade);
            return false;
        }
        simdjson::ondemand::object o;
        if (v.get_object().get(o)) throw Invalido{};
        for (auto campo : o) {
            simdjson::ondemand::field c;
            if (std::move(campo).get(c)) throw Invalido{};
            nivel(profundidade + 1);
            std::string_view chave;
            if (c.unescaped_key().get(chave)) throw Invalido{};
            membro(chave, c.value());
        }
        return true;
    }
    // The elements of an array value, as membros.
    template <class F> static bool elementos(Valor& v, int profundidade, F&& elemento) {
        if (tipo(v, profundidade) != simdjson::ondemand::json_type::array) {
            pular(v, profundidade);
            return false;
        }
        simdjson::ondemand::array a;
        if (v.get_array().get(a)) throw Invalido{};
        for (auto e : a) {
            Valor x;
            if (std::move(e).get(x)) throw Invalido{};
            elemento(x);
        }
        return true;
    }
    // The kind of a value at this depth (refused deeper than the limit).
    static simdjson::ondemand::json_type tipo(Valor& v, int profundidade);

    // The plain forms the server writes; each reads its value when it has that form and returns
    // true, else skips it (checked) and returns false.
    static bool texto(Valor& v, int profundidade, std::string& destino);
    // A whole number inside 32 bits (what TClasseBase::inteiroDoValor and inteiroEstrito read
    // alike).
    static bool inteiro(Valor& v, int profundidade, int32_t& destino);
    static bool booleano(Valor& v, int profundidade, bool& destino);
    // The token of a number value, checked as the document reader checks it (not consumed);
    // `inteiro` when it has neither fraction nor exponent.
    static std::string_view numero(Valor& v, int profundidade, bool& inteiro);

    // Any value as the document reader would hold it (for the rare forms read through it).
    static nlohmann::ordered_json documento(Valor& v, int profundidade);
    // A text the document reader parses as one value standing `profundidade` containers deep.
    static nlohmann::ordered_json documentoDoTrecho(std::string_view trecho, int profundidade);
    // Where the value starts in the text, and where the text goes on once it was walked.
    static const char* inicio(Valor& v);
    static const char* depois(Valor& v);
};
