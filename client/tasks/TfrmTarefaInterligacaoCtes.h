#pragma once

#include "client/tasks/TfrmTarefaGenerica.h"

// Edits the tasks that import CT-e (conhecimentos de transporte) into KORA through the RUPA module (type
// 10023): the generic editor under its own caption, type and help page.
class TfrmTarefaInterligacaoCtes : public TfrmTarefaGenerica {
    Q_OBJECT
public:
    explicit TfrmTarefaInterligacaoCtes(QWidget* owner = nullptr);
    ~TfrmTarefaInterligacaoCtes() override;
};
