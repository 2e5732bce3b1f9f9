#include "model/TLeitorRegistros.h"

#include "model/TAgenda.h"
#include "model/TCampoDef.h"
#include "model/TCampoFormulario.h"
#include "model/TDateTime.h"
#include "model/TOpcoesCampo.h"
#include "model/TSistema.h"
#include "model/TTarefa.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

using L = TLeitorOnDemand;
using Valor = TLeitorOnDemand::Valor;

// The member a key names (its place in the record's table), or -1: other members are ignored by
// fromJSON, so they are only checked.
template <size_t N> int indice(std::string_view chave, const std::string_view (&nomes)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (chave == nomes[i]) return static_cast<int>(i);
    return -1;
}

// The members of a record: `membro(i, valor)` for each member the record reads, the first time it
// comes; a repeated one (the document keeps the last) makes the record not plain.
template <size_t N, class F>
bool registro(Valor& v, int profundidade, const std::string_view (&nomes)[N], F&& membro) {
    bool simples = true;
    uint32_t vistos = 0;
    L::membros(v, profundidade, [&](std::string_view chave, Valor& m) {
        const int i = indice(chave, nomes);
        if (i < 0) return L::pular(m, profundidade + 1);
        const uint32_t bit = 1u << i;
        if (vistos & bit) {
            simples = false;
            return L::pular(m, profundidade + 1);
        }
        vistos |= bit;
        if (!membro(i, m)) simples = false;
    });
    // Not an object: fromJSON finds no member and leaves the record as built.
    return simples;
}

// The elements of a list member, each added as a new record read by `ler`; anything but an array
// adds none, as in fromJSON.
template <class T, class Lista, class Ler> bool lista(Valor& v, int profundidade, Lista& destino, Ler ler) {
    bool simples = true;
    L::elementos(v, profundidade, [&](Valor& e) {
        auto* r = new T;
        destino.Add(r);
        if (!ler(e, profundidade + 1, *r)) simples = false;
    });
    return simples;
}

// The texts of a list member, each given to `guardar`; an element that is not a text makes the
// record not plain (fromJSON's reading of it decides).
template <class Guardar> bool textos(Valor& v, int profundidade, Guardar guardar) {
    bool simples = true;
    L::elementos(v, profundidade, [&](Valor& e) {
        std::string t;
        if (L::texto(e, profundidade + 1, t))
            guardar(std::move(t));
        else
            simples = false;
    });
    return simples;
}

// A text member read by `ler` (a date or a time): false when it does not read.
template <class Ler> bool textoConvertido(Valor& v, int profundidade, Ler ler) {
    std::string t;
    if (!L::texto(v, profundidade, t)) return false;
    try {
        ler(t);
        return true;
    } catch (...) {
        // fromJSON's failure, reproduced when the record is read through the document.
        return false;
    }
}

} // namespace

bool TLeitorRegistros::agenda(Valor& v, int p, TAgenda& a) {
    static constexpr std::string_view nomes[] = {"id",
                                                 "tarefas",
                                                 "tipoPeriodicidade",
                                                 "hora",
                                                 "data",
                                                 "descricao",
                                                 "dataAtual",
                                                 "horaAtual",
                                                 "tentadas",
                                                 "numeroTentativas",
                                                 "idAgendamentoTemporario",
                                                 "tipoAgendamento"};
    return registro(v, p, nomes, [&](int i, Valor& m) {
        const int q = p + 1;
        int32_t n = 0;
        std::string t;
        switch (i) {
        case 0:
            return L::inteiro(m, q, n) && (a.setId(n), true);
        case 1:
            return lista<TTarefa>(m, q, a.tarefas(), &TLeitorRegistros::tarefa);
        case 2:
            return L::inteiro(m, q, n) && (a.setTipoPeriodicidade(static_cast<TipoPeriodicidade>(n)), true);
        case 3:
            return textoConvertido(m, q, [&a](const std::string& s) { a.setHora(vora::lerHora(s)); });
        case 4:
            return textoConvertido(m, q, [&a](const std::string& s) { a.setData(vora::lerData(s)); });
        case 5:
            return L::texto(m, q, t) && (a.setDescricao(t), true);
        case 6:
            return L::texto(m, q, t) && (a.setDataAtual(t), true);
        case 7:
            return L::texto(m, q, t) && (a.setHoraAtual(t), true);
        case 8:
            return L::inteiro(m, q, n) && (a.setTentadas(n), true);
        case 9:
            return L::inteiro(m, q, n) && (a.setNumeroTentativas(n), true);
        case 10:
            return L::inteiro(m, q, n) && (a.setIdAgendamentoTemporario(n), true);
        default:
            return L::inteiro(m, q, n) && (a.setTipoAgendamento(static_cast<TipoAgendamento>(n)), true);
        }
    });
}

bool TLeitorRegistros::tarefa(Valor& v, int p, TTarefa& t) {
    static constexpr std::string_view nomes[] = {
        "id", "descricao", "sistema", "tipoTarefa", "campos", "base", "listaCodigosEmpresas"};
    return registro(v, p, nomes, [&](int i, Valor& m) {
        const int q = p + 1;
        int32_t n = 0;
        std::string s;
        switch (i) {
        case 0:
            return L::inteiro(m, q, n) && (t.setId(n), true);
        case 1:
            return L::texto(m, q, s) && (t.setDescricao(s), true);
        case 2:
            return sistema(m, q, t.sistema());
        case 3:
            return L::inteiro(m, q, n) && (t.setTipoTarefa(n), true);
        case 4:
            return lista<TCampoFormulario>(m, q, t.campos(), &TLeitorRegistros::campo);
        case 5:
            return L::texto(m, q, s) && (t.setBase(s), true);
        default:
            return textos(m, q,
                          [&](std::string codigo) { t.listaCodigosEmpresas().push_back(std::move(codigo)); });
        }
    });
}

bool TLeitorRegistros::sistema(Valor& v, int p, TSistema& s) {
    static constexpr std::string_view nomes[] = {"id", "sigla", "nome", "visivel"};
    // Applied in fromJSON's order once all are read: a known code sets the id, name and visibility.
    std::optional<int32_t> id;
    std::optional<std::string> sigla, nome;
    std::optional<bool> visivel;
    const bool simples = registro(v, p, nomes, [&](int i, Valor& m) {
        const int q = p + 1;
        int32_t n = 0;
        bool b = false;
        std::string t;
        switch (i) {
        case 0:
            // A strict integer: anything else fails, which the document path reports.
            return L::inteiro(m, q, n) && (id = n, true);
        case 1:
            return L::texto(m, q, t) && (sigla = std::move(t), true);
        case 2:
            return L::texto(m, q, t) && (nome = std::move(t), true);
        default:
            return L::booleano(m, q, b) && (visivel = b, true);
        }
    });
    if (id) s.setId(*id);
    if (sigla) s.Setsigla(*sigla);
    if (nome) s.setNome(*nome);
    if (visivel) s.setVisivel(*visivel);
    return simples;
}

bool TLeitorRegistros::campo(Valor& v, int p, TCampoFormulario& c) {
    static constexpr std::string_view nomes[] = {"valores", "definicao"};
    return registro(v, p, nomes, [&](int i, Valor& m) {
        const int q = p + 1;
        if (i == 1) return definicao(m, q, c.definicao());
        return textos(
            m, q, [&](std::string valor) { c.valores().push_back(TCampoFormulario::desfazerBarras(valor)); });
    });
}

bool TLeitorRegistros::definicao(Valor& v, int p, TCampoDef& d) {
    static constexpr std::string_view nomes[] = {"tipo",    "nome",           "titulo",   "requerido",
                                                 "tamanho", "tamanhoEntrada", "MaxVal",   "minVal",
                                                 "opcoes",  "tabela",         "estrutura"};
    return registro(v, p, nomes, [&](int i, Valor& m) {
        const int q = p + 1;
        int32_t n = 0;
        bool b = false;
        std::string t;
        switch (i) {
        case 0:
            return L::inteiro(m, q, n) && (d.setTipo(static_cast<tipoCampo>(n)), true);
        case 1:
            return L::texto(m, q, t) && (d.setNome(t), true);
        case 2:
            return L::texto(m, q, t) && (d.setTitulo(t), true);
        case 3:
            return L::booleano(m, q, b) && (d.setRequerido(b), true);
        case 4:
            return L::inteiro(m, q, n) && (d.setTamanho(n), true);
        case 5:
            return L::inteiro(m, q, n) && (d.setTamanhoEntrada(n), true);
        case 6:
            return L::inteiro(m, q, n) && (d.setMaxVal(n), true);
        case 7:
            return L::inteiro(m, q, n) && (d.setMinVal(n), true);
        case 8:
            d.opcoes().Clear();
            return lista<TOpcoesCampo>(m, q, d.opcoes(), &TLeitorRegistros::opcao);
        case 9:
            return L::texto(m, q, t) && (d.setTabela(t), true);
        default:
            return L::texto(m, q, t) && (d.setEstrutura(t), true);
        }
    });
}

bool TLeitorRegistros::opcao(Valor& v, int p, TOpcoesCampo& o) {
    static constexpr std::string_view nomes[] = {"texto", "indiceOpcao"};
    return registro(v, p, nomes, [&](int i, Valor& m) {
        int32_t n = 0;
        std::string t;
        if (i == 0) return L::texto(m, p + 1, t) && (o.setTexto(t), true);
        return L::inteiro(m, p + 1, n) && (o.setIndiceOpcao(n), true);
    });
}
