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
#include "tests/comum/ListagemPorDocumento.h"

using Linha = TLeitorEmpresasSinc::Linha;

namespace {

bool iguais(const Linha& a, const Linha& b) {
    return a.cnpj == b.cnpj && a.sincronizar == b.sincronizar && a.base == b.base &&
           a.codEmpresa == b.codEmpresa && a.temOpcoes == b.temOpcoes && a.opcoes == b.opcoes;
}

[[noreturn]] void divergiu(const char* como) {
    std::fprintf(stderr, "listing reader and document reader disagree: %s\n", como);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    const std::string texto(reinterpret_cast<const char*>(dados), n);
    const auto esperado = listagemPorDocumento(texto);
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
