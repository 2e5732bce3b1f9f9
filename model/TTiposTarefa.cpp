/*
 * Builds the single task-type catalogue as a static table of rows, each with its names,
 * requirements, runner and window entry, and, for five types, a function that produces the initial
 * form fields as JSON documents. The field builders share two helpers: opcao makes one choice of a
 * combo, and campo wraps a definition with its starting values. Lookups scan the table in order
 * and return pointers into it, which stay valid until program exit because the table is a
 * function-local static built on first use. sistemaDaInterligacao maps the integration kinds
 * offered by the Interligação fields to the system each reads from.
 */
#include "model/TTiposTarefa.h"

#include <utility>

using nlohmann::ordered_json;

namespace {

using E = TTiposTarefa::Exigencia;
using G = TTiposTarefa::Grupo;
using X = TTiposTarefa::Executor;

// A combo choice: the text shown plus the index it stands for; callers pass system ids,
// integration kinds or plain positions such as 0, 1, 2.
ordered_json opcao(const char* texto, int32_t indice) {
    return {{"texto", texto}, {"indiceOpcao", indice}};
}

// Every definition gets the same fixed keys, with zero sizes and empty tabela and estrutura, so
// only the name, title, type, input length and options vary between fields; valores holds the
// starting values and stays empty unless given.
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
    // Only combos start as required; the two edit fields that must be filled, the backup
    // destination and the external command, are switched to required by their callers afterwards,
    // and the list of bases stays optional.
    def["requerido"] = (tipo == tcCombo);
    def["opcoes"] = std::move(opcoes);
    // Returns a FIELD document of two keys, definicao then valores, kept in that insertion order
    // by ordered_json.
    return {{"definicao", std::move(def)}, {"valores", std::move(valores)}};
}

// Starting value of an unticked check box: the text "FALSE" inside a one-element array;
// camposCofre uses "TRUE" the same way.
ordered_json falso() {
    return ordered_json::array({"FALSE"});
}

// Nine fields in form order: the system combo, the list of bases, a required destination path of
// up to 255 characters, the filters, then five check boxes that all start unticked.
ordered_json camposBackup() {
    ordered_json c = ordered_json::array();
    // Each option's index is the system's id, so the chosen index is itself the system to back up;
    // the six offered are exactly those TSistema's table marks visible.
    ordered_json sistemas = ordered_json::array(
        {opcao("WEXO-Correção/Depreciação", siWEXO), opcao("LUVE-Folha de Pagamento", siLUVE),
         opcao("KORA-Escrita Fiscal", siKORA), opcao("TANE-Contabilidade", siTANE),
         opcao("MIRO-Gerenciador de Escritórios", siMIRO), opcao("VORA-Robô", siVORA)});
    c.push_back(campo("comboSistemas", tcCombo, "Sistema", sistemas));
    c.push_back(campo("listaBases", tcList, "Bases"));
    auto destino = campo("editCaminhoFinalBackup", tcEdit, "Destino do Arquivo de Backup (visão do Servidor)",
                         ordered_json::array(), ordered_json::array(), 255);
    destino["definicao"]["requerido"] = true;
    c.push_back(destino);
    c.push_back(campo("editFiltros", tcEdit, "Filtros"));
    c.push_back(campo("checkNomeComposto", tcCheck, "Utilizar nome composto", {}, falso()));
    c.push_back(campo("checkCopiarRUPA", tcCheck, "Incluir RUPA pasta Dados Gerais", {}, falso()));
    c.push_back(campo("checkCopiarCache", tcCheck, "Incluir Cache pasta Dados Gerais", {}, falso()));
    c.push_back(campo("checkXmlEsocial", tcCheck, "Pasta e-Social", {}, falso()));
    c.push_back(campo("checkXmlReinf", tcCheck, "Pasta Reinf", {}, falso()));
    return c;
}

// The first combo's indices are integration kinds, which sistemaDaInterligacao turns back into
// source systems, e.g. tiKoraTane into siKORA. The month and generation combos use plain
// positions: 0 for the previous month and 1 for the current; 0, 1 and 2 for all, entries and
// exits.
ordered_json camposInterligacao() {
    ordered_json c = ordered_json::array();
    c.push_back(campo(
        "comboTiposInterligacao", tcCombo, "Tipo da Interligação",
        ordered_json::array({opcao("WEXO para TANE", tiWexoTane), opcao("MIRO para TANE", tiMiroTane),
                             opcao("KORA para TANE", tiKoraTane), opcao("LUVE para TANE", tiLuveTane)})));
    c.push_back(campo("comboMesCompetencia", tcCombo, "Mês de Competência",
                      ordered_json::array({opcao("Mês Anterior", 0), opcao("Mês Atual", 1)})));
    c.push_back(campo("comboTipoGeracaoKORA", tcCombo, "Gerar",
                      ordered_json::array({opcao("Tudo", 0), opcao("Entradas", 1), opcao("Saídas", 2)})));
    c.push_back(campo("checkRateioTomadorLUVE", tcCheck, "Rateio Tomador", {}, falso()));
    c.push_back(campo("checkBloquear", tcCheck, "Bloquear Sistema Origem", {}, falso()));
    return c;
}

// Only LUVE and KORA are offered as sources for the receipts, and the Serpro check box starts
// unticked.
ordered_json camposComprovantes() {
    ordered_json c = ordered_json::array();
    c.push_back(campo("comboSistemas", tcCombo, "Sistema",
                      ordered_json::array(
                          {opcao("LUVE-Folha de Pagamento", siLUVE), opcao("KORA-Escrita Fiscal", siKORA)})));
    c.push_back(campo("checkProcessoSerpro", tcCheck, "Processar pelo Serpro", {}, falso()));
    return c;
}

ordered_json camposCofre() {
    ordered_json c = ordered_json::array();
    // The first pair fixes the element type as a pair of C strings, so the three brace lists after
    // it convert to that type; each pair gives a check box's name and title.
    for (auto [n, t] :
         {std::pair{"checkNFE", "NFE"}, {"checkCTE", "CTE"}, {"checkNFCE", "NFCE"}, {"checkNFSE", "NFSE"}})
        c.push_back(campo(n, tcCheck, t, {}, ordered_json::array({"TRUE"})));
    return c;
}

// A single field: the command to run, up to 1000 characters and required.
ordered_json camposExterna() {
    ordered_json c = ordered_json::array();
    auto cmd = campo("editComandoExecutavel", tcEdit, "Comando a ser executado", ordered_json::array(),
                     ordered_json::array(), 1000);
    cmd["definicao"]["requerido"] = true;
    c.push_back(cmd);
    return c;
}

} // namespace

// Built once on first call. Rows hold only pointers to string literals and to the builder
// functions, and each call to a row's campos returns a new document that the caller may edit
// freely. criavel is false exactly on the six rows with grupo nenhum, which also have no button,
// caption or editor. Every row without a proposed description has comBase false. Four rows name a
// runner: backup, external task, synchronisation and log retention.
const std::vector<TTiposTarefa::Tipo>& TTiposTarefa::todos() {
    // code, name, named by the record library, system, created by the catalogue, base, companies,
    // company list in the generic editor, proposed description, with the base, runner;
    // the catalogue window's group, button, caption, editor, editor caption, help context; fields.
    static const std::vector<Tipo> t = {
        {ttComunicacaoReinf, "Comunicação ReInf", true, siKORA, true, E::obrigatoria, E::nenhuma, false,
         "Comunicação REINF - Base: ", true, X::nenhum, G::kora, "sbtnComunicacaoReinf", "Comunicação REINF",
         nullptr, "Tarefas - Comunicação REINF", 100607, nullptr},
        {ttDistribuicaoSatCte, "Download Cte Distribuição SAT/SC", true, siKORA, true, E::obrigatoria,
         E::obrigatoria, true, "Distribuição SAT-SC CTe - Base ", true, X::nenhum, G::kora,
         "sbtnDownloadDistribSatCte", "Download Distribuição SAT-SC - CT-e", nullptr,
         "Tarefas - Download Distribuição SAT-SC - CT-e", 100610, nullptr},
        {ttDistribuicaoSatNfe, "Download Distribuição SAT/SC", true, siKORA, true, E::obrigatoria,
         E::obrigatoria, true, "Distribuição SAT-SC NFe - Base ", true, X::nenhum, G::kora,
         "sbtnDownloadDistribSatNfe", "Download Distribuição SAT-SC - NF-e", nullptr,
         "Tarefas - Download Distribuição SAT-SC - NF-e", 100610, nullptr},
        {ttDistribuicaoSatNfce, "Download NFC-e Distribuição SAT/SC", true, siKORA, true, E::obrigatoria,
         E::obrigatoria, true, "Distribuição SAT-SC NFCe - Base ", true, X::nenhum, G::kora,
         "sbtnDownloadDistribSatNfce", "Download Distribuição SAT-SC - NFC-e", nullptr,
         "Tarefas - Download Distribuição SAT-SC - NFC-e", 100610, nullptr},
        // The record library has no name for this one; the server's is the type's only name.
        {ttDistribuicaoSatNfcom, "Download NFCom Distribuição SAT/SC", false, siKORA, true, E::obrigatoria,
         E::obrigatoria, true, "Distribuição SAT-SC NFCom - Base ", true, X::nenhum, G::kora,
         "sbtnDownloadDistribSatNfcom", "Download Distribuição SAT-SC - NFCom", nullptr,
         "Tarefas - Download Distribuição SAT-SC - NFCom", 100610, nullptr},
        {ttDistribuicaoNacional, "Download Distribuição Nacional", true, siKORA, true, E::obrigatoria,
         E::obrigatoria, true, "Download Distribuição Nacional - Base: ", true, X::nenhum, G::kora,
         "sbtnDownloadDistrDfes", "Download Distribuição Nacional", nullptr,
         "Tarefas - Download Distribuição Nacional", 0, nullptr},
        {ttDocumentosCofre, "Download Documentos Cofre", true, siKORA, true, E::obrigatoria, E::obrigatoria,
         true, "Download Documentos Cofre - Base: ", true, X::nenhum, G::kora, "sbtnDownloadDocCofre",
         "Download Documentos Cofre", "frmTarefaDowloadDocumentosCofre",
         "Tarefas - Download Documentos Cofre", 100615, camposCofre},
        {ttNfsePortalNacional, "Download NFS-e - Portal Nacional", true, siKORA, true, E::obrigatoria,
         E::obrigatoria, true, "Download NFS-e Portal Nacional - Base: ", true, X::nenhum, G::kora,
         "sbtnDownloadNfsePortalNacional", "Download NFS-e - Portal Nacional", nullptr,
         "Tarefas - Download NFS-e - Portal Nacional", 100603, nullptr},
        {ttInterligacaoCte, "Interligação CT-e", true, siKORA, true, E::obrigatoria, E::obrigatoria, true,
         "Interligação CT-e - Base: ", true, X::nenhum, G::kora, "sbtnImportacaoCte",
         "Importação CT-e (RUPA)", "frmTarefaInterligacaoCtes", "Tarefas - Importação CT-e", 100621, nullptr},
        {ttInterligacaoNfcom, "Interligação NFCom", true, siKORA, true, E::obrigatoria, E::obrigatoria, true,
         "Interligação NFCom - Base: ", true, X::nenhum, G::kora, "sbtnImportacaoNfcom",
         "Importação NFCom (RUPA)", "frmTarefaInterligacaoNfcom", "Tarefas - Importação NFCom", 100622,
         nullptr},
        {ttInterligacaoNfe, "Interligação NF-e", true, siKORA, true, E::obrigatoria, E::obrigatoria, true,
         "Interligação NF-e - Base: ", true, X::nenhum, G::kora, "sbtnImportacaoNfe",
         "Importação NF-e (RUPA)", "frmTarefaInterligacaoDocumentos", "Tarefas - Importação NF-e", 100616,
         nullptr},
        {ttInterligacaoNfse, "Interligação NFs-e", true, siKORA, true, E::obrigatoria, E::obrigatoria, true,
         "Interligação NFs-e - Base: ", true, X::nenhum, G::kora, "sbtnImportacaoNfse",
         "Importação NFS-e (RUPA)", "frmTarefaInterligacaoNotaFiscalServico", "Tarefas - Importação NFS-e",
         100623, nullptr},
        {ttComunicacaoEsocial, "Comunicação eSocial", true, siLUVE, true, E::obrigatoria, E::nenhuma, false,
         "Comunicação com eSocial - Base: ", true, X::nenhum, G::luve, "sbtnComunicacaoEsocial",
         "Comunicação com e-Social", nullptr, "Tarefas - Comunicação eSocial", 100608, nullptr},
        {ttGuiaFgts, "Download Guia FGTS Mensal", true, siLUVE, true, E::obrigatoria, E::nenhuma, false,
         "Download Guia FGTS Mensal - Base: ", true, X::nenhum, G::luve, "sbtnDownloadGuiaFgts",
         "Download Guia FGTS Mensal", nullptr, "Tarefas - Download Guia FGTS Mensal", 100617, nullptr},
        {ttGuiasDctfWeb, "Download Guias DCTFWeb - SERPRO", true, siLUVE, true, E::obrigatoria, E::nenhuma,
         false, "Download Guias DCTFWeb - SERPRO - Base: ", true, X::nenhum, G::luve,
         "sbtnDownloadGuiasDctfWeb", "Download Guias DCTFweb - SERPRO", nullptr,
         "Tarefas - Download Guias DCTFWeb - SERPRO", 100619, nullptr},
        {ttXmlsEsocial, "Download XMLs Esocial", true, siLUVE, true, E::nenhuma, E::nenhuma, false,
         "Download XMLs Esocial", false, X::nenhum, G::luve, "sbtnDownloadXmlsEsocial",
         "Download XMLs e-Social", nullptr, "Tarefas - Download XMLs Esocial", 100620, nullptr},
        {ttCertidoesNegativas, "Certidão de Negativas", true, siMIRO, true, E::obrigatoria, E::obrigatoria,
         true, "Download Certidões Negativas - Base: ", true, X::nenhum, G::miro, "sbtnCertidoesNegativas",
         "Certidões Negativas", nullptr, "Tarefas - Certidão Negativa", 100601, nullptr},
        {ttBackup, "Cópia de Segurança - Backup", true, siBKP, true, E::nenhuma, E::opcional, true, nullptr,
         false, X::backup, G::outros, "sbtnBackup", "Backup - Cópias de Segurança", "frmTarefaBackup",
         "Tarefas - BACKUP Cópias de Segurança", 100602, camposBackup},
        {ttComprovantesArrecadacao, "Download comprovante de arrecadação", true, siKORA, true, E::obrigatoria,
         E::opcional, false, "Download Comprovantes - Base: ", true, X::nenhum, G::outros,
         "sbtnDownloadsCompArrec", "Download comprovantes arrecadação", "frmTarefaDownloadComprArrecadacao",
         "Download comprovante de arrecadação", 100614, camposComprovantes},
        {ttInterligacao, "Interligação", true, siINT, true, E::obrigatoria, E::obrigatoria, true, nullptr,
         false, X::nenhum, G::outros, "sbtnGeracaoInterlig", "Geração de Interligação",
         "frmTarefaInterligacao", "Tarefas - Geração de Interligação", 100605, camposInterligacao},
        {ttExterna, "Tarefa Externa", true, siVORA, true, E::nenhuma, E::nenhuma, true, "Tarefa externa - ",
         false, X::externo, G::outros, "sbtnTarefaExterna", "Tarefa Externa", "frmTarefaExterna",
         "Tarefas - Tarefa Externa", 100606, camposExterna},
        {ttSincronizacao, "Sincronização dos Cadastros - Sistemas QZ", true, siVORA, true, E::nenhuma,
         E::nenhuma, true, nullptr, false, X::sincronizacao, G::outros, "sbtnSincronizacao",
         "Sincronização dos Cadastros", "frmTarefaSincronizacao",
         "Tarefa Sincronização dos Cadastros - Sistemas QZ", 100611, nullptr},
        // Types the catalogue window does not offer.
        {ttSpedIcmsIpi, "Geração de SPED ICMS/IPI", true, siKORA, false, E::nenhuma, E::nenhuma, true,
         nullptr, false, X::nenhum, G::nenhum, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
        // Known only to the generic editor, which proposes a description for it.
        {ttNotasSat, nullptr, false, siKORA, false, E::obrigatoria, E::nenhuma, true,
         "Download Notas do SAT - Base: ", true, X::nenhum, G::nenhum, nullptr, nullptr, nullptr, nullptr, 0,
         nullptr},
        {ttAtualizacoes, "Atualizações", true, siATU, false, E::nenhuma, E::nenhuma, true, nullptr, false,
         X::nenhum, G::nenhum, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
        {ttColetor, "Comunicação com Coletor", true, siKORA, false, E::nenhuma, E::nenhuma, true, nullptr,
         false, X::nenhum, G::nenhum, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
        {ttRetencaoLog, "Preservação dos Logs LGPD", true, siVORA, false, E::nenhuma, E::nenhuma, true,
         nullptr, false, X::retencaoLog, G::nenhum, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
        {ttEconsignado, "Download Econsignado", true, siLUVE, false, E::nenhuma, E::nenhuma, true, nullptr,
         false, X::nenhum, G::nenhum, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
    };
    // A row with a null nome, such as ttNotasSat, still resolves through tipo, but nome gives
    // nullptr for it and TTarefa::getOperacaoTextual throws.
    return t;
}

// Linear scan in table order, returning the first row with the code; the pointer refers into the
// static table, so it stays valid until program exit and is never freed by the caller.
const TTiposTarefa::Tipo* TTiposTarefa::tipo(TipoTarefa codigo) {
    for (const Tipo& t : todos())
        if (t.codigo == codigo) return &t;
    return nullptr;
}

// Two cases give nullptr: a code with no row, and a row whose nome is null, such as ttNotasSat.
const char* TTiposTarefa::nome(TipoTarefa codigo) {
    const Tipo* t = tipo(codigo);
    return t ? t->nome : nullptr;
}

// A plain switch over the four kinds offered by camposInterligacao, e.g. tiWexoTane gives siWEXO;
// any other value, negative or out of range included, gives siOUTRO.
int32_t TTiposTarefa::sistemaDaInterligacao(int32_t tipoInterligacao) {
    switch (tipoInterligacao) {
    case tiWexoTane:
        return siWEXO;
    case tiMiroTane:
        return siMIRO;
    case tiKoraTane:
        return siKORA;
    case tiLuveTane:
        return siLUVE;
    default:
        return siOUTRO;
    }
}
