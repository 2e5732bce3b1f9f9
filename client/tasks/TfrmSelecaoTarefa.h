#pragma once

#include <QDialog>

#include <nlohmann/json.hpp>

class QComboBox;
class QLabel;
class QPushButton;
class TControleEdicao;
class TTarefa;

// Picks one of the server's tasks (those not run continuously, never id 10002) to link to a
// schedule. The caller owns the task to fill: it is filled on OK only, and the caller releases
// it on any other outcome.
//
//   TTarefa tarefa;
//   TfrmSelecaoTarefa dlg(this, tarefa);
//   if (dlg.exec() == QDialog::Accepted) ...
class TfrmSelecaoTarefa : public QDialog {
    Q_OBJECT
public:
    // Reads the tasks from the server; a failure is raised from here.
    TfrmSelecaoTarefa(QWidget* owner, TTarefa& tarefa);
    ~TfrmSelecaoTarefa() override;

    // Handlers (public so that tests drive them like the window system does).
    void cbTarefasChange();
    void btnSalvarClick();
    void btnCancelarClick();

    TControleEdicao* edicao() const { return fEdicao; }

    QLabel* lbInstrucao = nullptr;
    QLabel* lbTarefas = nullptr;
    QComboBox* cbTarefas = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;

public slots:
    // Escape and "&Cancelar": close with Cancel, even after a pick.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    TTarefa& fTarefa;
    nlohmann::ordered_json fTarefasArray;
    TControleEdicao* fEdicao = nullptr;
};
