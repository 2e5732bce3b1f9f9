#pragma once

#include "client/tasks/TfrmTarefaGenerica.h"

class QPlainTextEdit;
class TRotuloLink;

// Edits the external tasks (type 10010): a command the server runs, usually a program or batch
// file chosen on the server with the file picker. A command of several lines is stored as
// several value lines. No base and no company.
class TfrmTarefaExterna : public TfrmTarefaGenerica {
    Q_OBJECT
public:
    explicit TfrmTarefaExterna(QWidget* owner = nullptr);
    ~TfrmTarefaExterna() override;

    void carregarOpcoes() override;
    void btnAdicionarClick() override;
    void btnSalvarClick() override;
    void lbEditarCaminhoClick();

    QLabel* lbComando = nullptr;
    QPlainTextEdit* mComando = nullptr;
    TRotuloLink* lbEditarCaminho = nullptr;
};
