// The synchronisation window's listing reader against the document reader it stands in for: any
// text gives both the same rows or both the same failure. Input: the answer's text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "client/sync/TLeitorEmpresasSinc.h"
#include "model/ErroVORA.h"
#include "model/LeituraJson.h"
#include "model/TClasseBase.h"

using json = nlohmann::ordered_json;
using Linha = TLeitorEmpresasSinc::Linha;

namespace {

bool iguais(const Linha& a, const Linha& b) {
    return a.cnpj == b.cnpj && a.sincronizar == b.sincronizar && a.base == b.base &&
           a.codEmpresa == b.codEmpresa && a.temOpcoes == b.temOpcoes && a.opcoes == b.opcoes;
}

// The rows, or the failure's text, as the document reader gives them.
std::variant<std::vector<Linha>, std::string> pelaArvore(const std::string& texto) {
    const json doc = vora::lerJsonLimitado(texto);
    if (doc.is_object() && doc.contains("error")) {
        const json& e = doc["error"];
        return e.is_string() ? e.get<std::string>() : e.dump();
    }
    if (!doc.is_object() || !doc.contains("result") || !doc["result"].is_array())
        return std::string("Resposta inválida do servidor.");
    std::vector<Linha> linhas;
    const json& r = doc["result"];
    if (r.empty() || !r.back().is_array()) return linhas;
    static const char* const sufixos[] = {"KO", "LU", "TA", "WE", "MI"};
    for (const json& e : r.back()) {
        Linha& l = linhas.emplace_back();
        if (!e.is_object()) continue;
        auto texto = [&e](const std::string& nome) {
            return e.contains(nome) ? TClasseBase::textoDoValor(e[nome]) : std::string();
        };
        l.cnpj = texto("cnpj");
        l.sincronizar = texto("sincronizar");
        for (int s = 0; s < TLeitorEmpresasSinc::sistemas; ++s) {
            l.base[s] = texto(std::string("base") + sufixos[s]);
            l.codEmpresa[s] = texto(std::string("codEmpresa") + sufixos[s]);
            const std::string n = std::string("quantidadeOpcoes") + sufixos[s];
            l.temOpcoes[s] = e.contains(n);
            if (l.temOpcoes[s]) l.opcoes[s] = TClasseBase::inteiroDoValor(e[n]);
        }
    }
    return linhas;
}

[[noreturn]] void divergiu(const char* como) {
    std::fprintf(stderr, "listing reader and document reader disagree: %s\n", como);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    const std::string texto(reinterpret_cast<const char*>(dados), n);
    const auto esperado = pelaArvore(texto);
    try {
        const std::vector<Linha> linhas = TLeitorEmpresasSinc::ler(texto);
        const auto* rows = std::get_if<std::vector<Linha>>(&esperado);
        if (!rows) divergiu("rows read where the document fails");
        if (rows->size() != linhas.size()) divergiu("row count");
        for (size_t i = 0; i < linhas.size(); ++i)
            if (!iguais(linhas[i], (*rows)[i])) divergiu("row contents");
    } catch (const ErroVORA& e) {
        const auto* erro = std::get_if<std::string>(&esperado);
        if (!erro) divergiu("failure where the document has rows");
        // The operator's text ends at a null character, whichever reader found it.
        if (std::strcmp(erro->c_str(), e.what()) != 0) divergiu("failure text");
    }
    return 0;
}
