/*
 * Registers the NFS-e import editor under its window name during static initialisation. The editor
 * is the generic task editor built with its own caption, task type and help context.
 */
#include "client/tasks/TfrmTarefaInterligacaoNotaFiscalServico.h"

QPointer<TfrmTarefaInterligacaoNotaFiscalServico> frmTarefaInterligacaoNotaFiscalServico;

namespace {
// The registration runs while this constant is initialised, before any window is opened.
const bool registradoTfrmTarefaInterligacaoNotaFiscalServico =
    TfrmTarefaGenerica::registrarEditor<TfrmTarefaInterligacaoNotaFiscalServico>(
        Janelas::TarefaInterligacaoNotaFiscalServico, frmTarefaInterligacaoNotaFiscalServico);
} // namespace

TfrmTarefaInterligacaoNotaFiscalServico::TfrmTarefaInterligacaoNotaFiscalServico(QWidget* owner)
    : TfrmTarefaGenerica(owner, QStringLiteral("Tarefas - Importação NFS-e"), ttInterligacaoNfse,
                         ContextoAjuda::ImportacaoNfse, Janelas::TarefaInterligacaoNotaFiscalServico) {}

TfrmTarefaInterligacaoNotaFiscalServico::~TfrmTarefaInterligacaoNotaFiscalServico() = default;
