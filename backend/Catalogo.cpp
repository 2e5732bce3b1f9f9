#include "backend/Catalogo.h"

#include <algorithm>
#include <cctype>

#include "backend/LeitorJson.h"

const std::vector<Catalogo::Sistema>& Catalogo::sistemas() {
    static const std::vector<Sistema> tabela = {
        {10001, "WEXO", "WEXO-Correção/Depreciação", true},
        {10002, "LUVE", "LUVE-Folha de Pagamento", true},
        {10003, "KORA", "KORA-Escrita Fiscal", true},
        {10004, "TANE", "TANE-Contabilidade", true},
        {10005, "MIRO", "MIRO-Gerenciador de Escritórios", true},
        {10006, "PAXI", "PAXI-Editor de Arquivos da EFD", false},
        {10007, "VORA", "VORA-Robô", true},
        {10008, "BKP", "Backup", false},
        {10009, "ATU", "Atualização", false},
        {10010, "INT", "Interligação", false},
        {10011, "VORAZERADOV", "VORA-Zeradov", false},
        {11000, "OUTRO", "Outro - Sistema não identificado", false},
    };
    return tabela;
}

const Catalogo::Sistema* Catalogo::sistema(int32_t id) {
    for (const auto& s : sistemas())
        if (s.id == id) return &s;
    return nullptr;
}

const Catalogo::Sistema* Catalogo::sistemaPorSigla(const std::string& sigla) {
    std::string s = sigla;
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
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

std::optional<int32_t> Catalogo::sistemaDeDocumento(const nlohmann::ordered_json& doc) {
    if (!doc.is_object()) return std::nullopt;
    if (auto id = LeitorJson::inteiro(doc, "id"); id && sistema(*id)) return *id;
    if (auto sg = LeitorJson::texto(doc, "sigla"); sg)
        if (const Sistema* s = sistemaPorSigla(*sg)) return s->id;
    return std::nullopt;
}

std::string Catalogo::descricaoAtributo(int32_t atributo) {
    switch (atributo) {
    case atributoPermitirTudo: return "Permitir Tudo";
    case atributoReceberMensagens: return "Receber Mensagens";
    case atributoVisualizarLog: return "Visualizar Log";
    default: return "";
    }
}
