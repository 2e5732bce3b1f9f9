#include "backend/tarefas/TCatalogoTarefas.h"

#include <map>

#include "model/ErroVORA.h"

using nlohmann::ordered_json;

namespace {
struct Sistema {
    int32_t id;
    const char* sigla;
    const char* nome;
    bool visivel;
};
const Sistema kSistemas[] = {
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

const std::map<int32_t, const char*>& textos() {
    static const std::map<int32_t, const char*> t = {
        {10001, "Geração de SPED ICMS/IPI"},
        {10002, "Certidão de Negativas"},
        {10004, "Cópia de Segurança - Backup"},
        {10005, "Atualizações"},
        {10006, "Interligação"},
        {10007, "Comunicação eSocial"},
        {10008, "Comunicação ReInf"},
        {10009, "Download Distribuição SAT/SC"},
        {10010, "Tarefa Externa"},
        {10012, "Comunicação com Coletor"},
        {10013, "Sincronização dos Cadastros - Sistemas QZ"},
        {10014, "Download comprovante de arrecadação"},
        {10015, "Interligação NF-e"},
        {10017, "Download Documentos Cofre"},
        {10018, "Preservação dos Logs LGPD"},
        {10020, "Interligação NFs-e"},
        {10021, "Download Cte Distribuição SAT/SC"},
        {10022, "Download Guia FGTS Mensal"},
        {10023, "Interligação CT-e"},
        {10024, "Download Guias DCTFWeb - SERPRO"},
        {10025, "Download XMLs Esocial"},
        {10026, "Download Econsignado"},
        {10027, "Interligação NFCom"},
        {10028, "Download NFC-e Distribuição SAT/SC"},
        {10029, "Download NFS-e - Portal Nacional"},
        // The client has no text for this one; the server names it.
        {10030, "Download NFCom Distribuição SAT/SC"},
        {10031, "Download Distribuição Nacional"},
    };
    return t;
}

constexpr int32_t KORA = 10003, LUVE = 10002, MIRO = 10005, VORA = 10007, BKP = 10008, ATU = 10009, INT = 10010;

ordered_json opcao(const char* texto, int32_t indice) { return {{"texto", texto}, {"indiceOpcao", indice}}; }

ordered_json campo(const char* nome, int tipo, const char* titulo, ordered_json opcoes = ordered_json::array(),
                   ordered_json valores = ordered_json::array(), int tamanhoEntrada = 0) {
    ordered_json def;
    def["nome"] = nome;
    def["titulo"] = titulo;
    def["tamanho"] = 0;
    def["tamanhoEntrada"] = tamanhoEntrada;
    def["MaxVal"] = 0;
    def["minVal"] = 0;
    def["tabela"] = "";
    def["estrutura"] = "";
    def["tipo"] = tipo;
    def["requerido"] = (tipo == 1);
    def["opcoes"] = std::move(opcoes);
    return {{"definicao", std::move(def)}, {"valores", std::move(valores)}};
}

ordered_json falso() { return ordered_json::array({"FALSE"}); }
}  // namespace

bool TCatalogoTarefas::conhecido(int32_t tipo) { return textos().count(tipo) > 0; }

bool TCatalogoTarefas::criavel(int32_t tipo) {
    return conhecido(tipo) && tipo != 10001 && tipo != 10012 && tipo != 10005 && tipo != 10018 && tipo != 10026;
}

std::vector<int32_t> TCatalogoTarefas::tiposConhecidos() {
    std::vector<int32_t> v;
    for (auto& [k, t] : textos()) v.push_back(k);
    return v;
}

std::string TCatalogoTarefas::texto(int32_t tipo) {
    auto it = textos().find(tipo);
    if (it == textos().end()) throw ErroVORA("TipoTarefa inválido '" + std::to_string(tipo) + "'.");
    return it->second;
}

int32_t TCatalogoTarefas::sistema(int32_t tipo) {
    switch (tipo) {
        case 10002: return MIRO;
        case 10004: return BKP;
        case 10005: return ATU;
        case 10006: return INT;
        case 10007: case 10022: case 10024: case 10025: case 10026: return LUVE;
        case 10010: case 10013: case 10018: return VORA;
        default: return KORA;
    }
}

TCatalogoTarefas::Exigencia TCatalogoTarefas::base(int32_t tipo) {
    switch (tipo) {
        case 10004: case 10010: case 10013: case 10025: case 10001: case 10005: case 10012: case 10018: case 10026:
            return Exigencia::nenhuma;
        default: return Exigencia::obrigatoria;
    }
}

TCatalogoTarefas::Exigencia TCatalogoTarefas::empresas(int32_t tipo) {
    switch (tipo) {
        case 10002: case 10006: case 10009: case 10021: case 10028: case 10030: case 10015: case 10020:
        case 10023: case 10027: case 10017: case 10029: case 10031:
            return Exigencia::obrigatoria;
        case 10004: case 10014: return Exigencia::opcional;
        default: return Exigencia::nenhuma;
    }
}

ordered_json TCatalogoTarefas::campos(int32_t tipo) {
    ordered_json c = ordered_json::array();
    switch (tipo) {
        case 10004: {
            ordered_json sistemas = ordered_json::array({opcao("WEXO-Correção/Depreciação", 10001),
                                                         opcao("LUVE-Folha de Pagamento", 10002),
                                                         opcao("KORA-Escrita Fiscal", 10003),
                                                         opcao("TANE-Contabilidade", 10004),
                                                         opcao("MIRO-Gerenciador de Escritórios", 10005),
                                                         opcao("VORA-Robô", 10007)});
            c.push_back(campo("comboSistemas", 1, "Sistema", sistemas));
            c.push_back(campo("listaBases", 4, "Bases"));
            auto destino = campo("editCaminhoFinalBackup", 0, "Destino do Arquivo de Backup (visão do Servidor)",
                                 ordered_json::array(), ordered_json::array(), 255);
            destino["definicao"]["requerido"] = true;
            c.push_back(destino);
            c.push_back(campo("editFiltros", 0, "Filtros"));
            c.push_back(campo("checkNomeComposto", 2, "Utilizar nome composto", {}, falso()));
            c.push_back(campo("checkCopiarRUPA", 2, "Incluir RUPA pasta Dados Gerais", {}, falso()));
            c.push_back(campo("checkCopiarCache", 2, "Incluir Cache pasta Dados Gerais", {}, falso()));
            c.push_back(campo("checkXmlEsocial", 2, "Pasta e-Social", {}, falso()));
            c.push_back(campo("checkXmlReinf", 2, "Pasta Reinf", {}, falso()));
            break;
        }
        case 10006:
            c.push_back(campo("comboTiposInterligacao", 1, "Tipo da Interligação",
                              ordered_json::array({opcao("WEXO para TANE", 10001), opcao("MIRO para TANE", 10002),
                                                   opcao("KORA para TANE", 10003), opcao("LUVE para TANE", 10004)})));
            c.push_back(campo("comboMesCompetencia", 1, "Mês de Competência",
                              ordered_json::array({opcao("Mês Anterior", 0), opcao("Mês Atual", 1)})));
            c.push_back(campo("comboTipoGeracaoKORA", 1, "Gerar",
                              ordered_json::array({opcao("Tudo", 0), opcao("Entradas", 1), opcao("Saídas", 2)})));
            c.push_back(campo("checkRateioTomadorLUVE", 2, "Rateio Tomador", {}, falso()));
            c.push_back(campo("checkBloquear", 2, "Bloquear Sistema Origem", {}, falso()));
            break;
        case 10014:
            c.push_back(campo("comboSistemas", 1, "Sistema",
                              ordered_json::array({opcao("LUVE-Folha de Pagamento", 10002),
                                                   opcao("KORA-Escrita Fiscal", 10003)})));
            c.push_back(campo("checkProcessoSerpro", 2, "Processar pelo Serpro", {}, falso()));
            break;
        case 10017:
            for (auto [n, t] : {std::pair{"checkNFE", "NFE"}, {"checkCTE", "CTE"}, {"checkNFCE", "NFCE"}, {"checkNFSE", "NFSE"}})
                c.push_back(campo(n, 2, t, {}, ordered_json::array({"TRUE"})));
            break;
        case 10010: {
            auto cmd = campo("editComandoExecutavel", 0, "Comando a ser executado", ordered_json::array(),
                             ordered_json::array(), 1000);
            cmd["definicao"]["requerido"] = true;
            c.push_back(cmd);
            break;
        }
        default: break;
    }
    // Braced empty lists above are JSON null; every list member must be an array.
    for (auto& f : c) {
        if (f["definicao"]["opcoes"].is_null()) f["definicao"]["opcoes"] = ordered_json::array();
        if (f["valores"].is_null()) f["valores"] = ordered_json::array();
    }
    return c;
}

ordered_json TCatalogoTarefas::definicao(int32_t tipo, const std::string& nome) {
    for (auto& f : campos(tipo))
        if (f["definicao"]["nome"] == nome) return f["definicao"];
    return nullptr;
}

ordered_json TCatalogoTarefas::sistemaJson(int32_t id) {
    for (auto& s : kSistemas)
        if (s.id == id) return {{"id", s.id}, {"sigla", s.sigla}, {"nome", s.nome}, {"visivel", s.visivel}};
    return sistemaJson(VORA);
}

bool TCatalogoTarefas::sistemaExiste(int32_t id) {
    for (auto& s : kSistemas)
        if (s.id == id) return true;
    return false;
}

int32_t TCatalogoTarefas::idDaSigla(const std::string& sigla) {
    std::string u = sigla;
    for (auto& ch : u)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    for (auto& s : kSistemas)
        if (u == s.sigla) return s.id;
    return 0;
}

std::string TCatalogoTarefas::siglaDoId(int32_t id) {
    for (auto& s : kSistemas)
        if (s.id == id) return s.sigla;
    return "";
}
