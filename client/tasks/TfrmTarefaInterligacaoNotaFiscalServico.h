#pragma once

#include "client/tasks/TfrmTarefaGenerica.h"

// Edits the tasks that import NFS-e (notas fiscais de serviço) into KORA through the RUPA module (type
// 10020): the generic editor under its own caption, type and help page.
class TfrmTarefaInterligacaoNotaFiscalServico : public TfrmTarefaGenerica {
    Q_OBJECT
public:
    explicit TfrmTarefaInterligacaoNotaFiscalServico(QWidget* owner = nullptr);
    ~TfrmTarefaInterligacaoNotaFiscalServico() override;
};
