#pragma once

#include "client/tasks/TfrmTarefaGenerica.h"

// Edits the tasks that import NFCom (notas fiscais de comunicação) into KORA through the RUPA module (type
// 10027): the generic editor under its own caption, type and help page.
class TfrmTarefaInterligacaoNfcom : public TfrmTarefaGenerica {
    Q_OBJECT
public:
    explicit TfrmTarefaInterligacaoNfcom(QWidget* owner = nullptr);
    ~TfrmTarefaInterligacaoNfcom() override;
};
