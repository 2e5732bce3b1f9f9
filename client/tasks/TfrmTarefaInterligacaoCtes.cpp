/*
 * Registers the CT-e import editor with the task catalogue. It is the generic editor with its own
 * caption, task type ttInterligacaoCte and help context, so loading, editing and saving are all
 * the base class's.
 */
#include "client/tasks/TfrmTarefaInterligacaoCtes.h"

QPointer<TfrmTarefaInterligacaoCtes> frmTarefaInterligacaoCtes;

namespace {
const bool registradoTfrmTarefaInterligacaoCtes =
    TfrmTarefaGenerica::registrarEditor<TfrmTarefaInterligacaoCtes>(Janelas::TarefaInterligacaoCtes,
                                                                    frmTarefaInterligacaoCtes);
} // namespace

TfrmTarefaInterligacaoCtes::TfrmTarefaInterligacaoCtes(QWidget* owner)
    : TfrmTarefaGenerica(owner, QStringLiteral("Tarefas - Importação CT-e"), ttInterligacaoCte,
                         ContextoAjuda::ImportacaoCte, Janelas::TarefaInterligacaoCtes) {}

TfrmTarefaInterligacaoCtes::~TfrmTarefaInterligacaoCtes() = default;
