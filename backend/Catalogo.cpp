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
    const std::string s = vora::maiusculas(sigla);
    for (const auto& x : sistemas())
        if (s == x.sigla) return &x;
    return nullptr;
}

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
    const auto& tabela = sistemas();
    for (size_t i = 0; i < tabela.size(); ++i)
        if (tabela[i].id == id) return prontos[i];
    return prontos.back();
}

void Catalogo::escreverSistema(EscritorJson& e, int32_t id) {
    // Written once per system: a message page carries two per message.
    static const std::vector<std::string> escritos = [] {
        std::vector<std::string> v;
        for (const auto& s : sistemas()) {
            std::string texto;
            EscritorJson w(texto);
            w.abrirObjeto();
            w.inteiro("id", s.id);
            w.texto("sigla", s.sigla);
            w.texto("nome", s.nome);
            w.chave("visivel");
            w.booleano(s.visivel);
            w.fecharObjeto();
            v.push_back(std::move(texto));
        }
        return v;
    }();
    const auto& tabela = sistemas();
    for (size_t i = 0; i < tabela.size(); ++i)
        if (tabela[i].id == id) return e.escrito(escritos[i]);
    e.escrito(escritos.back());
}

std::optional<int32_t> Catalogo::sistemaDeDocumento(const nlohmann::ordered_json& doc) {
    if (!doc.is_object()) return std::nullopt;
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
    default:
        return "";
    }
}
