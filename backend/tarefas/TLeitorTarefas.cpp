/*
 * Turns a task document from the client into TRepositorioTarefas::Dados (ler) and checks it before
 * saving (validar). ler keeps only fields the type's catalogue defines, halves the backslashes the
 * client doubles, fills fields left out with the catalogue's initial values and normalises check
 * fields to TRUE or FALSE. validar checks, in order: the type, the text limits, the rules of the
 * type (system options, bases and companies in the sibling systems, drive paths and program
 * files), and last the one-per-server types against the database. Each failure throws ErroVORA
 * with the text shown to the operator.
 */
#include "backend/tarefas/TLeitorTarefas.h"

#include <filesystem>
#include <set>

#include "backend/Catalogo.h"
#include "backend/Contexto.h"
#include "backend/LeitorJson.h"
#include "backend/LimiteTexto.h"
#include "backend/agenda/TExecutorExterno.h"
#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/tarefas/TAmbienteTarefas.h"
#include "backend/tarefas/TCatalogoTarefas.h"
#include "model/ErroVORA.h"
#include "model/Texto.h"
#include "model/Tipos.h"

using nlohmann::ordered_json;

namespace {
// Values travel with every backslash doubled.
std::string metade(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        r += s[i];
        // Each pair of backslashes becomes one and a lone one is kept: two backslashes give one,
        // and three give two, because the first pair collapses and the last one stays.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\\') ++i;
    }
    return r;
}
} // namespace

TRepositorioTarefas::Dados TLeitorTarefas::ler(const ordered_json& doc) {
    if (!doc.is_object()) throw ErroVORA("Tarefa inválida.");
    Dados d;
    // A missing id or tipoTarefa reads as 0.
    d.id = LeitorJson::inteiro(doc, "id").value_or(0);
    d.tipo = LeitorJson::inteiro(doc, "tipoTarefa").value_or(0);
    d.descricao = LeitorJson::texto(doc, "descricao").value_or("");
    d.base = vora::aparar(LeitorJson::texto(doc, "base").value_or(""));
    // A non-array list is ignored, and codes left empty by vora::aparar are dropped.
    if (doc.contains("listaCodigosEmpresas") && doc["listaCodigosEmpresas"].is_array())
        for (auto& e : doc["listaCodigosEmpresas"]) {
            std::string c = vora::aparar(LeitorJson::textoDe(e));
            if (!c.empty()) d.empresas.push_back(c);
        }
    // An unknown type has no catalogue fields, so every incoming field is discarded below and
    // valores stays empty.
    ordered_json catalogo =
        TCatalogoTarefas::conhecido(d.tipo) ? TCatalogoTarefas::campos(d.tipo) : ordered_json::array();
    std::set<std::string> nomes;
    for (auto& f : catalogo)
        nomes.insert(f["definicao"]["nome"].get<std::string>());
    if (doc.contains("campos") && doc["campos"].is_array())
        for (auto& f : doc["campos"]) {
            if (!f.is_object() || !f.contains("definicao") || !f["definicao"].is_object()) continue;
            std::string nome = LeitorJson::texto(f["definicao"], "nome").value_or("");
            // When a name repeats in the document, its first occurrence wins.
            if (!nomes.count(nome) || d.valores.count(nome)) continue; // unknown names ignored
            auto& v = d.valores[nome];
            if (f.contains("valores") && f["valores"].is_array())
                for (auto& x : f["valores"])
                    v.push_back(metade(LeitorJson::textoDe(x)));
        }
    // Fields the document left out keep the catalogue's initial values; checks are stored upper-case.
    for (auto& f : catalogo) {
        std::string nome = f["definicao"]["nome"];
        if (!d.valores.count(nome)) {
            auto& v = d.valores[nome];
            // Catalogue initial values are copied as they are, without halving, since they never
            // came through the client.
            for (auto& x : f["valores"])
                v.push_back(x.get<std::string>());
        }
        // Fields whose definition tipo is 2 always end with at least one value, each "TRUE" when
        // vora::maiusculas of it is "TRUE" and "FALSE" otherwise: "true" becomes TRUE, "1" becomes
        // FALSE.
        if (f["definicao"]["tipo"] == 2) {
            auto& v = d.valores[nome];
            if (v.empty()) v.push_back("FALSE");
            for (auto& x : v)
                x = vora::maiusculas(vora::aparar(x)) == "TRUE" ? "TRUE" : "FALSE";
        }
    }
    // For an unknown type, sistema keeps Dados' own default.
    if (TCatalogoTarefas::conhecido(d.tipo)) d.sistema = TCatalogoTarefas::sistema(d.tipo);
    return d;
}

void TLeitorTarefas::validar(const Dados& d) {
    // Checked first, so every later catalogue lookup runs on a known, creatable type.
    if (!TCatalogoTarefas::criavel(d.tipo))
        throw ErroVORA("O tipo de tarefa " + std::to_string(d.tipo) + " não pode ser cadastrado.");
    if (vora::aparar(d.descricao).empty()) throw ErroVORA("O campo 'Descrição' deve possuir valor.");
    LimiteTexto::exigir(d.descricao, LimiteTexto::descricao, "Descrição");
    LimiteTexto::exigir(d.base, 40, "Base");
    for (const auto& e : d.empresas)
        LimiteTexto::exigir(e, 20, "Empresa");
    // Each value within its field's input size (paths 255, the command 1 000 a line); fields
    // without one (filters, lists) get a generous bound.
    for (const auto& f : TCatalogoTarefas::campos(d.tipo)) {
        auto v = d.valores.find(f["definicao"]["nome"].get<std::string>());
        if (v == d.valores.end()) continue;
        // An absent or zero tamanhoEntrada falls back to LimiteTexto::valorCampo. The error names
        // the field by its titulo, or by its name when it has none.
        const int tamanho = f["definicao"].value("tamanhoEntrada", 0);
        for (const auto& x : v->second)
            LimiteTexto::exigir(x, tamanho > 0 ? static_cast<size_t>(tamanho) : LimiteTexto::valorCampo,
                                f["definicao"].value("titulo", v->first));
    }
    auto irmaos = ambiente_.irmaos();
    // The checks below look in the effective system, which for backups, receipts and interligações
    // comes from a field rather than from d.sistema. An unknown system gives an empty sigla.
    const int32_t efetivo = TRepositorioTarefas::sistemaEfetivo(d);
    const std::string sigla = Catalogo::sistema(efetivo) ? Catalogo::sistema(efetivo)->sigla : "";

    auto exigirEmpresas = [&](const std::string& base, const char* textoVazio, bool obrigatorio) {
        // With obrigatorio false, an empty list passes and textoVazio is never shown.
        if (obrigatorio && d.empresas.empty()) throw ErroVORA(textoVazio);
        if (d.empresas.empty()) return;
        // Read-only on the base's file in that system. A code that LeitorJson::lerInteiro can't
        // read, or that the base doesn't hold, is refused.
        TBaseEmpresas b(irmaos.arquivoBase(sigla, base), TBaseEmpresas::SomenteLeitura{});
        for (auto& c : d.empresas) {
            auto n = LeitorJson::lerInteiro(c);
            if (!n || !b.existe(*n))
                throw ErroVORA("Empresa '" + c + "' não encontrada na base '" + base + "'.");
        }
    };
    auto exigirBase = [&](const char* textoVazio) {
        if (d.base.empty()) throw ErroVORA(textoVazio);
        if (!irmaos.existeBase(sigla, d.base))
            throw ErroVORA("A base '" + d.base + "' não existe no sistema " + sigla + ".");
    };

    switch (d.tipo) {
    case ttBackup: {
        std::string combo = d.valor("comboSistemas");
        bool opcaoValida = false;
        const auto def = TCatalogoTarefas::definicao(ttBackup, "comboSistemas");
        for (auto& o : def["opcoes"])
            opcaoValida |= o["texto"] == combo;
        if (!opcaoValida) throw ErroVORA("Um sistema deve ser selecionado.");
        auto it = d.valores.find("listaBases");
        std::vector<std::string> bases;
        if (it != d.valores.end())
            for (auto& b : it->second)
                if (!vora::aparar(b).empty()) bases.push_back(vora::aparar(b));
        // VORA backups may list no bases. Other systems need at least one, and each must exist.
        if (sigla != "VORA") {
            if (bases.empty()) throw ErroVORA("No mínimo, uma base deve ser selecionada.");
            for (auto& b : bases)
                if (!irmaos.existeBase(sigla, b))
                    throw ErroVORA("A base '" + b + "' não existe no sistema " + sigla + ".");
        }
        std::string destino = vora::aparar(d.valor("editCaminhoFinalBackup"));
        if (destino.empty()) throw ErroVORA("Um caminho deve ser informado, para salvar o Backup");
        auto real = ambiente_.unidades().resolver(destino);
        if (!real) throw ErroVORA("Caminho inválido: '" + destino + "'.");
        auto raiz = ambiente_.raizSistemas().lexically_normal();
        // With root /d/S: a destination resolving to /d/S/K gives "K" and is refused; /d/S itself
        // gives "." and is refused; /d/B gives "../B" and is accepted. An empty result, when no
        // relative path exists, is also accepted.
        auto rel = real->lexically_normal().lexically_relative(raiz);
        if (!rel.empty() && *rel.begin() != "..")
            throw ErroVORA("O destino do backup não pode ficar dentro da pasta dos sistemas.");
        if (!d.empresas.empty()) {
            // Companies are looked up in a single base's file, so they need exactly one base. The
            // empty text is never shown, since the list is not empty here.
            if (bases.size() != 1)
                throw ErroVORA("Empresas só podem ser informadas com exatamente uma base.");
            exigirEmpresas(bases[0], "", false);
        }
        break;
    }
    case ttInterligacao: {
        int32_t tipoInt = LeitorJson::lerInteiro(d.valor("comboTiposInterligacao")).value_or(0);
        // The type must fall within tiWexoTane..tiLuveTane; a value that isn't an integer reads as
        // 0.
        if (tipoInt < tiWexoTane || tipoInt > tiLuveTane)
            throw ErroVORA("Selecione um tipo de interligação.");
        auto mes = LeitorJson::lerInteiro(d.valor("comboMesCompetencia"));
        // Only 0 and 1 are accepted, and a value that doesn't read as an integer is refused.
        if (!mes || *mes < 0 || *mes > 1) throw ErroVORA("Selecione um mês de competência");
        if (tipoInt == tiKoraTane) {
            auto g = LeitorJson::lerInteiro(d.valor("comboTipoGeracaoKORA"));
            if (!g || *g < 0 || *g > 2) throw ErroVORA("Selecione um tipo de geração");
        }
        exigirBase("No mínimo, uma base deve ser selecionada.");
        // Companies are required except for tiMiroTane, where they are optional but still checked
        // when given.
        exigirEmpresas(d.base, "Pelo menos uma empresa deve ser selecionada.", tipoInt != tiMiroTane);
        break;
    }
    case ttExterna: {
        // A task without editComandoExecutavel passes an empty list and so fails the check below.
        auto linhas = TExecutorExterno::comandos(d.valores.count("editComandoExecutavel")
                                                     ? d.valores.at("editComandoExecutavel")
                                                     : std::vector<std::string>{});
        if (linhas.empty()) throw ErroVORA("O campo 'Comando Executável' deve possuir valor.");
        for (auto& l : linhas)
            if (l.find_first_of("&|<>^") != std::string::npos)
                throw ErroVORA("O comando não pode conter os caracteres & | < > ^.");
        for (auto& l : linhas) {
            auto t = TExecutorExterno::separar(l);
            // The program is the first token TExecutorExterno::separar yields, or the whole line
            // when it yields none. It must resolve through the server's drives to an existing
            // regular file, and a filesystem error counts as not found.
            std::string programa = t.empty() ? l : t[0];
            auto real = ambiente_.unidades().resolver(programa);
            std::error_code ec;
            if (!real || !std::filesystem::is_regular_file(*real, ec))
                throw ErroVORA("O programa '" + programa + "' não foi encontrado nas unidades do servidor.");
        }
        break;
    }
    case ttComprovantesArrecadacao: {
        std::string combo = d.valor("comboSistemas");
        bool opcaoValida = false;
        const auto def = TCatalogoTarefas::definicao(ttComprovantesArrecadacao, "comboSistemas");
        for (auto& o : def["opcoes"])
            opcaoValida |= o["texto"] == combo;
        if (!opcaoValida) throw ErroVORA("Um sistema deve ser selecionado.");
        exigirBase("Uma base deve ser selecionada.");
        exigirEmpresas(d.base, "No mínimo, uma empresa deve ser selecionada.", false);
        break;
    }
    default:
        // Other types check bases and companies only when their row requires a base. Companies
        // then follow the row's Exigencia: required, optional but checked when given, or not
        // checked.
        if (TCatalogoTarefas::base(d.tipo) == TCatalogoTarefas::Exigencia::obrigatoria) {
            exigirBase("No mínimo, uma base deve ser selecionada.");
            auto e = TCatalogoTarefas::empresas(d.tipo);
            if (e != TCatalogoTarefas::Exigencia::nenhuma)
                exigirEmpresas(d.base, "No mínimo, uma empresa deve ser selecionada.",
                               e == TCatalogoTarefas::Exigencia::obrigatoria);
        }
        break;
    }
    auto con = ambiente_.ctx().banco().ler();
    // This first check runs on a read connection, after every other rule has passed.
    exigirUnica(*con, d);
}

void TLeitorTarefas::exigirUnica(Conexao& con, const Dados& d) {
    // Only these two types are limited to one per server. The task's own id is excluded, so saving
    // an existing one again is not refused.
    if (d.tipo != ttXmlsEsocial && d.tipo != ttSincronizacao) return;
    if (TRepositorioTarefas(con).existeDoTipo(d.tipo, d.id))
        throw ErroVORA(d.tipo == ttXmlsEsocial
                           ? "Tarefa 'Download XMLs Esocial' é necessário o cadastramento de "
                             "apenas uma para todos os grupos."
                           : "Já existe uma tarefa de Sincronização dos Cadastros.");
}
