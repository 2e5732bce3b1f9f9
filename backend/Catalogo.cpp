/*
 * Answers lookups into the system table owned by TSistema and serves each system as JSON.
 * sistemaJson and escreverSistema build their values once, on first use, in table order, and index
 * them by position. An unknown id therefore falls back to the last row's document.
 * sistemaDeDocumento resolves incoming documents by id first, then by sigla.
 */
#include "backend/Catalogo.h"

#include "backend/EscritorJson.h"
#include "backend/LeitorJson.h"
#include "model/Texto.h"

const std::vector<Catalogo::Sistema>& Catalogo::sistemas() {
    return TSistema::tabelaSistemas();
}

const Catalogo::Sistema* Catalogo::sistema(int32_t id) {
    for (const auto& s : sistemas())
        if (s.id == id) return &s;
    return nullptr;
}

const Catalogo::Sistema* Catalogo::sistemaPorSigla(const std::string& sigla) {
    // Only the input is upper-cased, so a match needs the table's sigla to be in upper case.
    const std::string s = vora::maiusculas(sigla);
    for (const auto& x : sistemas())
        if (s == x.sigla) return &x;
    return nullptr;
}

namespace {
// Position of a system in the table; an unknown id takes the last row ("OUTRO").
size_t posicao(int32_t id) {
    const auto& tabela = Catalogo::sistemas();
    const Catalogo::Sistema* s = Catalogo::sistema(id);
    // Pointer difference within the same vector gives the row index.
    return s ? static_cast<size_t>(s - tabela.data()) : tabela.size() - 1;
}
} // namespace

nlohmann::ordered_json Catalogo::sistemaJson(int32_t id) {
    // Built once: every message and grant carries one or two of these.
    static const std::vector<nlohmann::ordered_json> prontos = [] {
        std::vector<nlohmann::ordered_json> v;
        for (const auto& s : sistemas()) {
            nlohmann::ordered_json j;
            j["id"] = s.id;
            j["sigla"] = s.sigla;
            j["nome"] = s.nome;
            j["visivel"] = s.visivel;
            v.push_back(std::move(j));
        }
        return v;
    }();
    return prontos[posicao(id)];
}

void Catalogo::escreverSistema(EscritorJson& e, int32_t id) {
    // The documents above, written once: a message page carries two per message.
    static const std::vector<std::string> escritos = [] {
        std::vector<std::string> v;
        for (const auto& s : sistemas())
            EscritorJson(v.emplace_back()).documento(sistemaJson(s.id));
        return v;
    }();
    e.escrito(escritos[posicao(id)]);
}

std::optional<int32_t> Catalogo::sistemaDeDocumento(const nlohmann::ordered_json& doc) {
    if (!doc.is_object()) return std::nullopt;
    // An id that is absent or not in the table falls through to the sigla: {"id":999,"sigla":"x"}
    // resolves by "X".
    if (auto id = LeitorJson::inteiro(doc, "id"); id && sistema(*id)) return *id;
    if (auto sg = LeitorJson::texto(doc, "sigla"); sg)
        if (const Sistema* s = sistemaPorSigla(*sg)) return s->id;
    return std::nullopt;
}

std::string Catalogo::descricaoAtributo(int32_t atributo) {
    switch (atributo) {
    case atributoPermitirTudo:
        return "Permitir Tudo";
    case atributoReceberMensagens:
        return "Receber Mensagens";
    case atributoVisualizarLog:
        return "Visualizar Log";
    // Any other attribute has an empty description.
    default:
        return "";
    }
}
