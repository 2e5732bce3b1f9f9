#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reads the answer of getEmpresasSincronizacao ({"result":[listing]}) straight into rows, without
// building a document: a large office lists tens of thousands of companies, and a document costs
// an allocation and a key search per member. Members may come in any order; unknown members are
// skipped and absent ones read as empty. Read with simdjson's on-demand API (TLeitorOnDemand), it
// accepts exactly the texts vora::lerJsonLimitado accepts (same grammar, UTF-8 checks and depth
// limit), so a text is a listing for both or for neither. No Qt here: the fuzzing harness uses it
// alone.
class TLeitorEmpresasSinc {
public:
    static constexpr int sistemas = 5; // KO, LU, TA, WE, MI, in the grid's column order

    // One company as the server lists it. Each member as its text, as TClasseBase::textoDoValor
    // gives it (a string unquoted, anything else in its JSON form); empty when absent.
    struct Linha {
        std::string cnpj;
        std::string sincronizar;
        std::array<std::string, sistemas> base;
        std::array<std::string, sistemas> codEmpresa;
        // quantidadeOpcoesXX: whether the row carries it, and its value as TClasseBase::inteiroDoValor
        // reads it (0 when it is not a whole number).
        std::array<bool, sistemas> temOpcoes{};
        std::array<int32_t, sistemas> opcoes{};
    };

    // Receives the rows as they are read. The row is reused: copy what is kept.
    class Destino {
    public:
        virtual ~Destino() = default;
        // The rows received so far are not the answer's (a later element of "result" replaces them).
        virtual void recomecar() = 0;
        virtual void linha(const Linha& l) = 0;
    };

    // The rows of the answer's return value: the last element of "result"; no rows when that is
    // not an array (or "result" is empty); a row with nothing set for an element that is not an
    // object. Throws ErroVORA with the server's "error" text when the answer carries one, and
    // with "Resposta inválida do servidor." when the text is not JSON, nests too deep, or has no
    // "result" array; the rows received are the answer's only when it returns.
    static void ler(std::string_view resposta, Destino& destino);
    // The same without a copy of the text: `resposta` gains room for the reader's padding.
    static void ler(std::string& resposta, Destino& destino);
    // The same rows as a list.
    static std::vector<Linha> ler(std::string_view resposta);
};
