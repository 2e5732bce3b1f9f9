#pragma once

#include "client/tasks/TfrmTarefaGenerica.h"

#include <utility>
#include <vector>

class QCheckBox;

// Edits the downloads of fiscal documents from the document vault (type 10017): the generic
// base and companies, plus the kinds of document to download.
class TfrmTarefaDowloadDocumentosCofre : public TfrmTarefaGenerica {
    Q_OBJECT
public:
    explicit TfrmTarefaDowloadDocumentosCofre(QWidget* owner = nullptr);
    ~TfrmTarefaDowloadDocumentosCofre() override;

    void carregarOpcoes() override;
    void getDadosTela() override;
    void btnAdicionarClick() override;

    QLabel* lbTipo = nullptr;
    QCheckBox* cbNFE = nullptr;
    QCheckBox* cbCTE = nullptr;
    QCheckBox* cbNFCE = nullptr;
    QCheckBox* cbNFSE = nullptr;

private:
    // Each box with the task field it stands for.
    std::vector<std::pair<QCheckBox*, const char*>> caixas() const;
};
