/*
 * Registers the NF-e import editor with the task catalogue. It is the generic editor with its own
 * caption, task type ttInterligacaoNfe and help context, so loading, editing and saving are all
 * the base class's.
 */
#include "client/tasks/TfrmTarefaInterligacaoDocumentos.h"

QPointer<TfrmTarefaInterligacaoDocumentos> frmTarefaInterligacaoDocumentos;

namespace {
const bool registradoTfrmTarefaInterligacaoDocumentos =
    TfrmTarefaGenerica::registrarEditor<TfrmTarefaInterligacaoDocumentos>(
        Janelas::TarefaInterligacaoDocumentos, frmTarefaInterligacaoDocumentos);
} // namespace

TfrmTarefaInterligacaoDocumentos::TfrmTarefaInterligacaoDocumentos(QWidget* owner)
    : TfrmTarefaGenerica(owner, QStringLiteral("Tarefas - Importação NF-e"), ttInterligacaoNfe,
                         ContextoAjuda::ImportacaoNfe, Janelas::TarefaInterligacaoDocumentos) {}

TfrmTarefaInterligacaoDocumentos::~TfrmTarefaInterligacaoDocumentos() = default;
