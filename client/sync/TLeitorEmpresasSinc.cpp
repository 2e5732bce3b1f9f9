#include "client/sync/TLeitorEmpresasSinc.h"

#include "model/TClasseBase.h"
#include "model/TLeitorOnDemand.h"

#include <charconv>

namespace {

using L = TLeitorOnDemand;

constexpr int cCnpj = 0, cSincronizar = 1, cBase = 2, cCodigo = cBase + TLeitorEmpresasSinc::sistemas,
              cOpcoes = cCodigo + TLeitorEmpresasSinc::sistemas;

int sufixo(std::string_view s) {
    static constexpr std::string_view sufixos[TLeitorEmpresasSinc::sistemas] = {"KO", "LU", "TA", "WE", "MI"};
    for (int i = 0; i < TLeitorEmpresasSinc::sistemas; ++i)
        if (s == sufixos[i]) return i;
    return -1;
}

// The row member a key names, or -1.
int campoDe(std::string_view chave) {
    auto comSufixo = [&chave](std::string_view prefixo, int primeiro) {
        if (chave.size() != prefixo.size() + 2 || chave.substr(0, prefixo.size()) != prefixo) return -1;
        const int s = sufixo(chave.substr(prefixo.size()));
        return s < 0 ? -1 : primeiro + s;
    };
    if (chave == "cnpj") return cCnpj;
    if (chave == "sincronizar") return cSincronizar;
    int c = comSufixo("base", cBase);
    if (c < 0) c = comSufixo("codEmpresa", cCodigo);
    if (c < 0) c = comSufixo("quantidadeOpcoes", cOpcoes);
    return c;
}

// A member's value as TClasseBase::textoDoValor gives it: a string unquoted, a whole number inside
// 64 bits as its token ("-0" aside); anything else is rare enough to be read back by the document
// reader.
void textoDoMembro(L::Valor& v, int profundidade, std::string& destino) {
    const auto tipo = L::tipo(v, profundidade);
    if (tipo == simdjson::ondemand::json_type::string) {
        L::texto(v, profundidade, destino);
        return;
    }
    if (tipo == simdjson::ondemand::json_type::number) {
        bool inteiro = false;
        const std::string_view bruto = L::numero(v, profundidade, inteiro);
        if (inteiro) {
            if (bruto == "-0") {
                destino = "0";
                return;
            }
            bool cabe = false;
            if (bruto.front() == '-') {
                int64_t x = 0;
                cabe = std::from_chars(bruto.data(), bruto.data() + bruto.size(), x).ec == std::errc();
            } else {
                uint64_t x = 0;
                cabe = std::from_chars(bruto.data(), bruto.data() + bruto.size(), x).ec == std::errc();
            }
            if (cabe) {
                destino.assign(bruto);
                return;
            }
        }
    }
    destino = TClasseBase::textoDoValor(L::documento(v, profundidade));
}

// The rows of one element of "result" (depth 2): none when it is not an array, a row with nothing
// set for an element that is not an object.
void lerLinhas(L::Valor& v, TLeitorEmpresasSinc::Destino& destino) {
    // The row is reused: its texts keep their room from one row to the next.
    TLeitorEmpresasSinc::Linha l;
    std::string texto;
    L::elementos(v, 2, [&](L::Valor& e) {
        l.cnpj.clear();
        l.sincronizar.clear();
        for (int s = 0; s < TLeitorEmpresasSinc::sistemas; ++s) {
            l.base[s].clear();
            l.codEmpresa[s].clear();
        }
        l.temOpcoes.fill(false);
        l.opcoes.fill(0);
        // A repeated member replaces the earlier one, as in the document.
        L::membros(e, 3, [&](std::string_view chave, L::Valor& m) {
            const int c = campoDe(chave);
            if (c < 0) return L::pular(m, 4);
            if (c >= cOpcoes) {
                const int s = c - cOpcoes;
                l.temOpcoes[s] = true;
                textoDoMembro(m, 4, texto);
                l.opcoes[s] = TClasseBase::inteiroDoTexto(texto);
                return;
            }
            std::string& campo = c == cCnpj          ? l.cnpj
                                 : c == cSincronizar ? l.sincronizar
                                 : c < cCodigo       ? l.base[c - cBase]
                                                     : l.codEmpresa[c - cCodigo];
            textoDoMembro(m, 4, campo);
        });
        destino.linha(l);
    });
}

} // namespace

void TLeitorEmpresasSinc::ler(std::string& resposta, Destino& destino) {
    L::lerResposta(
        resposta, [&destino] { destino.recomecar(); }, [&destino](L::Valor& v) { lerLinhas(v, destino); });
}

void TLeitorEmpresasSinc::ler(std::string_view resposta, Destino& destino) {
    // The reader needs room after the text (simdjson's padding).
    std::string texto;
    texto.reserve(resposta.size() + simdjson::SIMDJSON_PADDING);
    texto.assign(resposta);
    ler(texto, destino);
}

std::vector<TLeitorEmpresasSinc::Linha> TLeitorEmpresasSinc::ler(std::string_view resposta) {
    struct Lista : Destino {
        std::vector<Linha> linhas;
        void recomecar() override { linhas.clear(); }
        void linha(const Linha& l) override { linhas.push_back(l); }
    } lista;
    ler(resposta, lista);
    return std::move(lista.linhas);
}
