/*
 * Editor window for external tasks, which are commands the server runs; it registers itself as the
 * editor of Janelas::TarefaExterna at static initialisation. The constructor hides the base and
 * company controls and adds a multi-line command box, plus an "Editar" link that opens the server
 * file picker. Loading fills the description and joins the task's "editComandoExecutavel" value
 * lines into the box. Saving splits the box back into lines, checks them, writes them to the task
 * and stores it through gravarTarefaCorrente. A textChanged connection makes picker writes,
 * outside a load, enable Salvar and Cancelar as typing does.
 */
#include "client/tasks/TfrmTarefaExterna.h"

#include "client/server/TCM.h"
#include "client/tasks/TCamposTarefa.h"
#include "client/tasks/TfrmSelecaoArquivoServidor.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Montagem.h"
#include "client/widgets/TControleEdicao.h"
#include "client/widgets/TRotuloLink.h"
#include "model/ErroVORA.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

QPointer<TfrmTarefaExterna> frmTarefaExterna;

namespace {

// The flag exists only so that the registration call runs when the program starts.
const bool registradoTfrmTarefaExterna =
    TfrmTarefaGenerica::registrarEditor<TfrmTarefaExterna>(Janelas::TarefaExterna, frmTarefaExterna);

constexpr TipoTarefa tipoExterna = ttExterna;

} // namespace

TfrmTarefaExterna::TfrmTarefaExterna(QWidget* owner)
    : TfrmTarefaGenerica(owner, QStringLiteral("Tarefas - Tarefa Externa"), tipoExterna,
                         ContextoAjuda::TarefaExterna, Janelas::TarefaExterna) {
    // External tasks use neither a base nor companies, and this editor's carregarOpcoes never
    // loads them.
    Base->hide();
    cbBases->hide();
    definirEmpresasVisiveis(false);

    mComando = Montagem::rotulado<QPlainTextEdit>(lbComando, QStringLiteral("Comando a ser executado"),
                                                  "mComando", panelOpcoes);
    // With this set, Tab leaves the box for the link instead of inserting a tab character into the
    // command.
    mComando->setTabChangesFocus(true);
    // No wrapping, so each stored value line shows as exactly one line of the box.
    mComando->setLineWrapMode(QPlainTextEdit::NoWrap);
    mComando->setMinimumHeight(110);
    lbEditarCaminho = new TRotuloLink(QStringLiteral("Editar"), panelOpcoes);
    lbEditarCaminho->setObjectName(QStringLiteral("lbEditarCaminho"));
    lbEditarCaminho->setAccessibleName(QStringLiteral("Escolher o programa no servidor"));
    lbEditarCaminho->setToolTip(QStringLiteral("Escolher o programa ou arquivo de lotes no servidor"));
    // adicionarOpcao inserts before the options column's closing stretch, so the label, box and
    // link row stack below the description in this order.
    adicionarOpcao(lbComando);
    adicionarOpcao(mComando);
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    linha->addWidget(lbEditarCaminho);
    adicionarOpcao(linha);
    setTabOrder(edDescricao, mComando);
    setTabOrder(mComando, lbEditarCaminho);
    setTabOrder(lbEditarCaminho, btnSalvar);

    // Typing in the box is watched like the base form's own fields, so it starts an edit of the
    // current task.
    edicao()->observar(mComando);
    // The picker writes the command too: that is an edit as well.
    connect(mComando, &QPlainTextEdit::textChanged, this, [this] {
        if (!edicao()->emCarga()) ativarBotoesSalvarCancelar();
    });
    connect(lbEditarCaminho, &TRotuloLink::clicado, this,
            GuardaUI::envolver([this] { lbEditarCaminhoClick(); }));
}

TfrmTarefaExterna::~TfrmTarefaExterna() = default;

void TfrmTarefaExterna::carregarOpcoes() {
    // With no task selected there is nothing to show, and the box keeps its text.
    if (!tarefaCorrente()) return;
    {
        // The writes inside this scope are a load, so they are not taken as the operator's edits.
        auto carga = edicao()->carregando();
        definirDescricao(tarefaCorrente()->descricao());
        mComando->setPlainText(QString::fromStdString(
            TCamposTarefa::juntarLinhas(TCamposTarefa::linhas(*tarefaCorrente(), "editComandoExecutavel"))));
    }
    // A freshly loaded task starts with Salvar and Cancelar off.
    desativarBotoesSalvarCancelar();
}

void TfrmTarefaExterna::btnAdicionarClick() {
    TfrmTarefaGenerica::btnAdicionarClick();
    // The base handler may refuse to start an insert, for example during an unsaved edit; only a
    // real insert clears the box.
    if (!tarefaInserida()) return;
    {
        auto carga = edicao()->carregando();
        mComando->clear();
    }
    // The automatic description is written outside the load scope, so it counts as an edit, and
    // Salvar and Cancelar then stay on for the insert.
    gerarDescricaoAutomatica();
    ativarBotoesSalvarCancelar();
}

void TfrmTarefaExterna::lbEditarCaminhoClick() {
    const std::string atual = mComando->toPlainText().toStdString();
    const std::string escolhido = selecionarArquivoServidor(atual, true);
    // A result equal to the current text writes nothing, so the box does not report a change and
    // no edit starts.
    if (escolhido != atual) mComando->setPlainText(QString::fromStdString(escolhido));
}

void TfrmTarefaExterna::btnSalvarClick() {
    if (!tarefaCorrente()) return;
    const std::string descricao = edDescricao->text().toStdString();
    const auto linhas = TCamposTarefa::separarLinhas(mComando->toPlainText().toStdString());
    // Both checks run before anything is written to the task, so a rejected save leaves the task
    // as it was.
    if (descricao.empty()) throw ErroVORA("O campo 'Descrição' deve possuir valor.");
    bool vazio = true;
    for (const auto& l : linhas)
        vazio = vazio && l.find_first_not_of(" \t") == std::string::npos;
    if (vazio) throw ErroVORA("O campo 'Comando Executável' deve possuir valor.");
    tarefaCorrente()->setDescricao(descricao);
    TCamposTarefa::definirLinhas(*tarefaCorrente(), "editComandoExecutavel", linhas);
    gravarTarefaCorrente();
}
