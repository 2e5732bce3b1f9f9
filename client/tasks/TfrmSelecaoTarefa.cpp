/*
 * Modal dialog that lists the server's non-continuous tasks in a combo, less one excluded id, and
 * copies the picked one into the caller's TTarefa on Save. The constructor reads the tasks once
 * into fTarefasArray; each combo entry carries its position in that array, so skipped entries
 * never shift the mapping. A TControleEdicao watches the combo: a pick calls marcar, while Save
 * and Cancel call concluir before closing. closeEvent asks the same control through
 * verificarFechar whether the title-bar close may go ahead.
 */
#include "client/tasks/TfrmSelecaoTarefa.h"

#include "client/server/TCM.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Janelas.h"
#include "client/widgets/TControleEdicao.h"
#include "model/TClasseBase.h"
#include "model/TTarefa.h"
#include "model/Tipos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The task the schedules window never links (the server runs it on its own).
const std::string idNuncaOferecido = std::to_string(idTarefaAtualizacao);
} // namespace

TfrmSelecaoTarefa::TfrmSelecaoTarefa(QWidget* owner, TTarefa& tarefa) : QDialog(owner), fTarefa(tarefa) {
    setObjectName(QStringLiteral("frmSelecaoTarefa"));
    setWindowTitle(QStringLiteral("Seleção de tarefas"));
    setModal(true);
    setFont(QFont(QStringLiteral("Tahoma")));
    setProperty("contextoAjuda", ContextoAjuda::Agendamento);
    setMinimumWidth(460);

    lbInstrucao = new QLabel(QStringLiteral("Selecione uma tarefa já cadastrada para ser agendada:"), this);
    lbInstrucao->setObjectName(QStringLiteral("lbInstrucao"));
    lbTarefas = new QLabel(QStringLiteral("Tarefas"), this);
    lbTarefas->setObjectName(QStringLiteral("lbTarefas"));
    cbTarefas = new QComboBox(this);
    cbTarefas->setObjectName(QStringLiteral("cbTarefas"));
    cbTarefas->setEditable(false);
    cbTarefas->setAccessibleName(QStringLiteral("Tarefas"));
    lbTarefas->setBuddy(cbTarefas);
    btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSalvar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbInstrucao);
    layout->addSpacing(8);
    layout->addWidget(lbTarefas);
    layout->addWidget(cbTarefas);
    layout->addSpacing(12);
    layout->addLayout(botoes);

    // The dialog's own close rule; Escape is handled by reject() (it means Cancel here).
    fEdicao = new TControleEdicao(nullptr, btnSalvar, btnCancelar);
    // Reparented to the dialog, so Qt deletes it with the dialog.
    fEdicao->setParent(this);
    fEdicao->observar(cbTarefas);

    // A non-array answer leaves the combo empty, and Save then does nothing.
    fTarefasArray = CM->getTarefaMetodos()->getTarefasNaoContinuas();
    if (fTarefasArray.is_array()) {
        for (size_t i = 0; i < fTarefasArray.size(); ++i) {
            const auto& e = fTarefasArray[i];
            const std::string id = e.contains("id") ? TClasseBase::textoDoValor(e["id"]) : std::string();
            // Compared as text; an entry with no "id" gives "" and is still listed.
            if (id == idNuncaOferecido) continue;
            const std::string descricao =
                e.contains("descricao") ? TClasseBase::textoDoValor(e["descricao"]) : "";
            // The stored data is the array position i, not the combo row: once an entry is skipped
            // the two differ.
            cbTarefas->addItem(QString::fromStdString(id + " - " + descricao), static_cast<qulonglong>(i));
        }
    }
    cbTarefas->setCurrentIndex(-1);
    // Called after filling, so loading the combo does not count as the operator's pick.
    fEdicao->concluir();

    connect(fEdicao, &TControleEdicao::alterado, this, GuardaUI::envolver([this] { cbTarefasChange(); }));
    connect(btnSalvar, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnSalvarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnCancelarClick(); }));
}

TfrmSelecaoTarefa::~TfrmSelecaoTarefa() = default;

void TfrmSelecaoTarefa::cbTarefasChange() {
    fEdicao->marcar();
}

void TfrmSelecaoTarefa::btnSalvarClick() {
    const int i = cbTarefas->currentIndex();
    // Save with nothing picked neither fills the task nor closes.
    if (i < 0) return;
    const auto posicao = static_cast<size_t>(cbTarefas->itemData(i).toULongLong());
    // at() throws std::out_of_range for a position beyond the array rather than reading past it.
    fTarefa.fromJSON(fTarefasArray.at(posicao));
    // Concluded before accept, so the close rule does not stand in the way of the dialog closing.
    fEdicao->concluir();
    accept();
}

void TfrmSelecaoTarefa::btnCancelarClick() {
    reject();
}

void TfrmSelecaoTarefa::reject() {
    // Cancel leaves nothing to save, so the close rule lets it through.
    fEdicao->concluir();
    QDialog::reject();
}

void TfrmSelecaoTarefa::closeEvent(QCloseEvent* e) {
    // The title bar is refused after a pick (Save enabled); before one it counts as Cancel.
    if (!GuardaUI::executar([this] { fEdicao->verificarFechar(); })) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
