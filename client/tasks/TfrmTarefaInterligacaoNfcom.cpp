/*
 * Registers the NFCom import editor under its window name during static initialisation. The editor
 * is the generic task editor built with its own caption, task type and help context.
 */
#include "client/tasks/TfrmTarefaInterligacaoNfcom.h"

QPointer<TfrmTarefaInterligacaoNfcom> frmTarefaInterligacaoNfcom;

namespace {
// The registration runs while this constant is initialised, before any window is opened.
const bool registradoTfrmTarefaInterligacaoNfcom =
    TfrmTarefaGenerica::registrarEditor<TfrmTarefaInterligacaoNfcom>(Janelas::TarefaInterligacaoNfcom,
                                                                     frmTarefaInterligacaoNfcom);
} // namespace

TfrmTarefaInterligacaoNfcom::TfrmTarefaInterligacaoNfcom(QWidget* owner)
    : TfrmTarefaGenerica(owner, QStringLiteral("Tarefas - Importação NFCom"), ttInterligacaoNfcom,
                         ContextoAjuda::ImportacaoNfcom, Janelas::TarefaInterligacaoNfcom) {}

TfrmTarefaInterligacaoNfcom::~TfrmTarefaInterligacaoNfcom() = default;
