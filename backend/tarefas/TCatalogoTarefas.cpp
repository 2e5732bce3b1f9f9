#include "backend/tarefas/TCatalogoTarefas.h"

#include <map>

#include "backend/Catalogo.h"
#include "model/ErroVORA.h"
#include "model/TTarefa.h"

using nlohmann::ordered_json;

namespace {
const std::map<int32_t, std::string>& textos() {
    static const std::map<int32_t, std::string> t = [] {
        std::map<int32_t, std::string> m;
        for (int32_t tipo = 10001; tipo <= 10031; ++tipo) {
            try {
                m[tipo] = TTarefa::getOperacaoTextual(tipo);
            } catch (const ErroVORA&) {
                // Codes the client has no text for.
            }
        }
        // The client has no text for this one; the server names it.
        m[10030] = "Download NFCom Distribuição SAT/SC";
        return m;
    }();
    return t;
}

constexpr int32_t KORA = 10003, LUVE = 10002, MIRO = 10005, VORA = 10007, BKP = 10008, ATU = 10009,
                  INT = 10010;

ordered_json opcao(const char* texto, int32_t indice) {
    return {{"texto", texto}, {"indiceOpcao", indice}};
}

ordered_json campo(const char* nome, int tipo, const char* titulo,
                   ordered_json opcoes = ordered_json::array(), ordered_json valores = ordered_json::array(),
                   int tamanhoEntrada = 0) {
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

ordered_json falso() {
    return ordered_json::array({"FALSE"});
}
} // namespace

bool TCatalogoTarefas::conhecido(int32_t tipo) {
    return textos().count(tipo) > 0;
}

bool TCatalogoTarefas::criavel(int32_t tipo) {
    return conhecido(tipo) && tipo != 10001 && tipo != 10012 && tipo != 10005 && tipo != 10018 &&
           tipo != 10026;
}

std::vector<int32_t> TCatalogoTarefas::tiposConhecidos() {
    std::vector<int32_t> v;
    for (auto& [k, t] : textos())
        v.push_back(k);
    return v;
}

std::string TCatalogoTarefas::texto(int32_t tipo) {
    auto it = textos().find(tipo);
    if (it == textos().end()) throw ErroVORA("TipoTarefa inválido '" + std::to_string(tipo) + "'.");
    return it->second;
}

int32_t TCatalogoTarefas::sistema(int32_t tipo) {
    switch (tipo) {
    case 10002:
        return MIRO;
    case 10004:
        return BKP;
    case 10005:
        return ATU;
    case 10006:
        return INT;
    case 10007:
    case 10022:
    case 10024:
    case 10025:
    case 10026:
        return LUVE;
    case 10010:
    case 10013:
    case 10018:
        return VORA;
    default:
        return KORA;
    }
}

TCatalogoTarefas::Exigencia TCatalogoTarefas::base(int32_t tipo) {
    switch (tipo) {
    case 10004:
    case 10010:
    case 10013:
    case 10025:
    case 10001:
    case 10005:
    case 10012:
    case 10018:
    case 10026:
        return Exigencia::nenhuma;
    default:
        return Exigencia::obrigatoria;
    }
}

TCatalogoTarefas::Exigencia TCatalogoTarefas::empresas(int32_t tipo) {
    switch (tipo) {
    case 10002:
    case 10006:
    case 10009:
    case 10021:
    case 10028:
    case 10030:
    case 10015:
    case 10020:
    case 10023:
    case 10027:
    case 10017:
    case 10029:
    case 10031:
        return Exigencia::obrigatoria;
    case 10004:
    case 10014:
        return Exigencia::opcional;
    default:
        return Exigencia::nenhuma;
    }
}

ordered_json TCatalogoTarefas::campos(int32_t tipo) {
    ordered_json c = ordered_json::array();
    switch (tipo) {
    case 10004: {
        ordered_json sistemas = ordered_json::array(
            {opcao("WEXO-Correção/Depreciação", 10001), opcao("LUVE-Folha de Pagamento", 10002),
             opcao("KORA-Escrita Fiscal", 10003), opcao("TANE-Contabilidade", 10004),
             opcao("MIRO-Gerenciador de Escritórios", 10005), opcao("VORA-Robô", 10007)});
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
        c.push_back(
            campo("comboTiposInterligacao", 1, "Tipo da Interligação",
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
        for (auto [n, t] : {std::pair{"checkNFE", "NFE"},
                            {"checkCTE", "CTE"},
                            {"checkNFCE", "NFCE"},
                            {"checkNFSE", "NFSE"}})
            c.push_back(campo(n, 2, t, {}, ordered_json::array({"TRUE"})));
        break;
    case 10010: {
        auto cmd = campo("editComandoExecutavel", 0, "Comando a ser executado", ordered_json::array(),
                         ordered_json::array(), 1000);
        cmd["definicao"]["requerido"] = true;
        c.push_back(cmd);
        break;
    }
    default:
        break;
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
    return Catalogo::sistemaJson(sistemaExiste(id) ? id : VORA);
}

bool TCatalogoTarefas::sistemaExiste(int32_t id) {
    return Catalogo::sistema(id) != nullptr;
}

int32_t TCatalogoTarefas::idDaSigla(const std::string& sigla) {
    const Catalogo::Sistema* s = Catalogo::sistemaPorSigla(sigla);
    return s ? s->id : 0;
}

std::string TCatalogoTarefas::siglaDoId(int32_t id) {
    const Catalogo::Sistema* s = Catalogo::sistema(id);
    return s ? s->sigla : "";
}
