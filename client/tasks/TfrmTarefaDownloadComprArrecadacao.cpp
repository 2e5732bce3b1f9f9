/*
 * Edits the tasks that download collection receipts. It adds a system combo ahead of the generic
 * base combo and a check box for processing through Serpro. Picking a system reloads its bases and
 * empties the company list. Picking a base asks the server for that base's companies for the
 * chosen system and this task type, and checks them all. For a new task, both choices also rebuild
 * the description. Loading a task replays this chain with its stored values inside `carregando()`
 * scopes. Saving writes the system and Serpro fields, validates, then inserts or alters the task
 * through `CM` and returns to the grid.
 */
#include "client/tasks/TfrmTarefaDownloadComprArrecadacao.h"

#include "client/server/TCM.h"
#include "client/tasks/TCamposTarefa.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Montagem.h"
#include "client/widgets/TControleEdicao.h"
#include "client/widgets/TCursorOcupado.h"
#include "model/ErroVORA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

QPointer<TfrmTarefaDownloadComprArrecadacao> frmTarefaDownloadComprArrecadacao;

namespace {

const bool registradoTfrmTarefaDownloadComprArrecadacao =
    TfrmTarefaGenerica::registrarEditor<TfrmTarefaDownloadComprArrecadacao>(
        Janelas::TarefaDownloadComprArrecadacao, frmTarefaDownloadComprArrecadacao);

constexpr TipoTarefa tipoComprovantes = ttComprovantesArrecadacao;

// Case-sensitive substring test, so an entry such as "KORA Folha" passes as well as a bare
// acronym.
bool kouL(const std::string& s) {
    return s.find("KORA") != std::string::npos || s.find("LUVE") != std::string::npos;
}

} // namespace

TfrmTarefaDownloadComprArrecadacao::TfrmTarefaDownloadComprArrecadacao(QWidget* owner)
    : TfrmTarefaGenerica(owner, Janelas::TarefaDownloadComprArrecadacao) {
    setWindowTitle(QStringLiteral("Download comprovante de arrecadação"));
    setContextoAjuda(ContextoAjuda::DownloadComprArrecadacao);
    fTipoTarefa = tipoComprovantes;

    cbSistema = Montagem::rotulado<QComboBox>(lbSistema, QStringLiteral("Sistema"), "cbSistema", panelOpcoes);
    cbProcessoSerpro = new QCheckBox(QStringLiteral("Processar pelo Serpro"), panelOpcoes);
    cbProcessoSerpro->setObjectName(QStringLiteral("cbProcessoSerpro"));
    adicionarOpcaoAntes(Base, lbSistema);
    adicionarOpcaoAntes(Base, cbSistema);
    adicionarOpcao(cbProcessoSerpro);
    setTabOrder(edDescricao, cbSistema);
    setTabOrder(cbSistema, cbBases);
    setTabOrder(cbBases, cbProcessoSerpro);
    setTabOrder(cbProcessoSerpro, clbEmpresas);
    // Until companies are first listed.
    definirEmpresasVisiveis(false);

    edicao()->observar({cbSistema, cbProcessoSerpro});
    connect(cbSistema, &QComboBox::activated, this, GuardaUI::envolver([this] {
                const TCursorOcupado cursor;
                cbSistemaChange();
            }));
}

TfrmTarefaDownloadComprArrecadacao::~TfrmTarefaDownloadComprArrecadacao() = default;

void TfrmTarefaDownloadComprArrecadacao::primeiraCarga() {
    // Only systems whose acronym is exactly KORA or LUVE are kept. This runs before the generic
    // first load, which may already show a task that needs the list.
    lerSistemas(fListaSistemas, [](const TSistema& s) { return s.sigla() == "KORA" || s.sigla() == "LUVE"; });
    TfrmTarefaGenerica::primeiraCarga();
    desativarBotoesSalvarCancelar();
}

std::string TfrmTarefaDownloadComprArrecadacao::textoEmpresa(const std::string& codigo,
                                                             const std::string& nome,
                                                             const std::string& baixa) {
    // The comparison is on strings, so an empty value, "0", or anything sorting before "0" shows
    // no closure date.
    if (!(baixa > "0")) return codigo + " - " + nome;
    std::string data = baixa;
    // An 8-character value is taken as year, month, day and rearranged to day/month/year. Values
    // of any other length are shown unchanged. Only here is the name cut to 36 characters.
    if (baixa.size() == 8) data = baixa.substr(6, 2) + "/" + baixa.substr(4, 2) + "/" + baixa.substr(0, 4);
    return codigo + " - " + QString::fromStdString(nome).left(36).toStdString() + " | Baixada: " + data;
}

void TfrmTarefaDownloadComprArrecadacao::carregarComboSistemas() {
    auto carga = edicao()->carregando();
    cbSistema->clear();
    if (!tarefaCorrente()) return;
    // Each accepted entry stores as item data its position among the accepted entries. That
    // position is the index of the system it stands for in `fListaSistemas`.
    int n = 0;
    for (const auto& texto : TCamposTarefa::opcoes(*tarefaCorrente(), "comboSistemas")) {
        if (!kouL(texto)) continue;
        // More entries than systems: the extra ones would stand for no system.
        if (n >= fListaSistemas.Count()) break;
        cbSistema->addItem(QString::fromStdString(texto), n++);
    }
    // Nothing is preselected, so a new task starts with no system.
    cbSistema->setCurrentIndex(-1);
}

const TSistema* TfrmTarefaDownloadComprArrecadacao::sistemaSelecionado() const {
    return sistemaDaEntrada(cbSistema, fListaSistemas);
}

// The bases follow the selected system, and companies listed for the old base no longer apply.
void TfrmTarefaDownloadComprArrecadacao::recarregarBases() {
    lerBases(sistemaSelecionado());
    auto carga = edicao()->carregando();
    clbEmpresas->clear();
}

void TfrmTarefaDownloadComprArrecadacao::descricaoDoSistema() {
    const TSistema* s = sistemaSelecionado();
    // Only a new task with a system chosen gets its description rewritten; an edited task keeps
    // the stored one.
    if (tarefaInserida() && s)
        definirDescricao(s->sigla() + " - Download Comprovantes - Base: " + baseSelecionada());
}

void TfrmTarefaDownloadComprArrecadacao::cbSistemaChange() {
    recarregarBases();
    descricaoDoSistema();
}

void TfrmTarefaDownloadComprArrecadacao::cbBasesChange() {
    // Companies are listed on every base change (the operator sees what the task will cover).
    carregarEmpresas();
    descricaoDoSistema();
}

void TfrmTarefaDownloadComprArrecadacao::carregarEmpresas() {
    {
        auto carga = edicao()->carregando();
        clbEmpresas->clear();
    }
    // The list is shown and its buttons enabled even when the early return below leaves it empty.
    definirEmpresasVisiveis(true);
    btnMarcarTodasEmpresas->setEnabled(true);
    btnDesmarcarTodasEmpresas->setEnabled(true);
    const TSistema* s = sistemaSelecionado();
    const std::string base = baseSelecionada();
    if (!s || base.empty()) return;
    const auto r = empresasDoGrupo(base, s->sigla(), tipoComprovantes);
    {
        auto carga = edicao()->carregando();
        if (r.is_array())
            for (const auto& e : r) {
                // Non-object entries are skipped. A missing field becomes an empty string, so the
                // company is still listed.
                if (!e.is_object()) continue;
                const std::string codigo = e.contains("codigo") ? TClasseBase::textoDoValor(e["codigo"]) : "";
                const std::string nome = e.contains("nome") ? TClasseBase::textoDoValor(e["nome"]) : "";
                const std::string baixa =
                    e.contains("dataBaixa") ? TClasseBase::textoDoValor(e["dataBaixa"]) : "";
                adicionarEmpresa(codigo, textoEmpresa(codigo, nome, baixa));
            }
    }
    // A freshly listed base starts with every company checked.
    btnMarcarTodasEmpresasClick();
}

void TfrmTarefaDownloadComprArrecadacao::carregarOpcoes() {
    if (!tarefaCorrente()) return;
    const TTarefa& t = *tarefaCorrente();
    // Order matters: the combo is built, the stored system selected, its bases read, the stored
    // base selected, and only then are companies listed.
    carregarComboSistemas();
    {
        auto carga = edicao()->carregando();
        selecionarTexto(cbSistema, TCamposTarefa::primeiraLinha(t, "comboSistemas"));
    }
    recarregarBases();
    {
        auto carga = edicao()->carregando();
        definirDescricao(t.descricao());
        selecionarBaseDaTarefa(true);
    }
    // Companies are fetched only when the stored base was found among the system's bases.
    if (cbBases->currentIndex() >= 0) carregarEmpresas();
    {
        auto carga = edicao()->carregando();
        // The stored marks replace the all-checked default that `carregarEmpresas` left.
        marcarEmpresasDaTarefa();
        cbProcessoSerpro->setChecked(TCamposTarefa::marcado(t, "checkProcessoSerpro"));
    }
    desativarBotoesSalvarCancelar();
}

void TfrmTarefaDownloadComprArrecadacao::btnAdicionarClick() {
    TfrmTarefaGenerica::btnAdicionarClick();
    if (!tarefaInserida()) return;
    // A new task gets a fresh system combo with nothing selected, and the bases are read for no
    // system.
    carregarComboSistemas();
    recarregarBases();
    {
        auto carga = edicao()->carregando();
        cbProcessoSerpro->setChecked(false);
    }
    definirDescricao("Download Comprovantes - Base: ");
}

void TfrmTarefaDownloadComprArrecadacao::btnSalvarClick() {
    if (!tarefaCorrente()) return;
    TTarefa& t = *tarefaCorrente();
    // With no entry selected, an empty text is stored.
    TCamposTarefa::definirTexto(t, "comboSistemas",
                                cbSistema->currentIndex() < 0 ? std::string()
                                                              : cbSistema->currentText().toStdString());
    TCamposTarefa::definirMarcado(t, "checkProcessoSerpro", cbProcessoSerpro->isChecked());
    TfrmTarefaGenerica::getDadosTela();
    // Checks run in this order, and the first failure throws, so nothing reaches the server; the
    // fields above are already written to the task by then.
    if (t.descricao().empty()) throw ErroVORA("O campo 'Descrição' deve possuir valor.");
    if (!sistemaSelecionado()) throw ErroVORA("Um sistema deve ser selecionado.");
    if (t.base().empty()) throw ErroVORA("Uma base deve ser selecionada.");
    // `tarefaInserida` decides between inserting and altering.
    if (tarefaInserida())
        CM->getTarefaMetodos()->inserirTarefa(t.toJSON());
    else
        CM->getTarefaMetodos()->alterarTarefa(t.toJSON());
    desativarBotoesSalvarCancelar();
    mostrarGrid(true);
    carregarTarefas();
}
