#pragma once

#include "client/tasks/TfrmTarefaGenerica.h"

// Edits the tasks that import NF-e (notas fiscais eletrônicas) into KORA through the RUPA module (type
// 10015): the generic editor under its own caption, type and help page.
class TfrmTarefaInterligacaoDocumentos : public TfrmTarefaGenerica {
    Q_OBJECT
public:
    explicit TfrmTarefaInterligacaoDocumentos(QWidget* owner = nullptr);
    ~TfrmTarefaInterligacaoDocumentos() override;
};
