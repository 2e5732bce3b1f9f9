/*
 * Edits the tasks that download documents from the document vault: the generic base and company
 * controls plus a row of four check boxes for the kinds of document. The constructor puts the
 * boxes under the "Tipo" label, runs the tab order from the base combo through the boxes to the
 * company list, and has the edit controller watch them. `caixas()` pairs each box with its task
 * field, so loading, saving and the defaults for a new task all walk the same list.
 */
#include "client/tasks/TfrmTarefaDowloadDocumentosCofre.h"

#include "client/tasks/TCamposTarefa.h"
#include "client/widgets/TControleEdicao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>

QPointer<TfrmTarefaDowloadDocumentosCofre> frmTarefaDowloadDocumentosCofre;

namespace {
// Registration happens during static initialisation, tying the window id to the global pointer
// above.
const bool registradoTfrmTarefaDowloadDocumentosCofre =
    TfrmTarefaGenerica::registrarEditor<TfrmTarefaDowloadDocumentosCofre>(
        Janelas::TarefaDowloadDocumentosCofre, frmTarefaDowloadDocumentosCofre);
} // namespace

TfrmTarefaDowloadDocumentosCofre::TfrmTarefaDowloadDocumentosCofre(QWidget* owner)
    : TfrmTarefaGenerica(owner, QStringLiteral("Tarefas - Download Documentos Cofre"), ttDocumentosCofre,
                         ContextoAjuda::DownloadDocumentosCofre, Janelas::TarefaDowloadDocumentosCofre) {
    lbTipo = new QLabel(QStringLiteral("Tipo"), panelOpcoes);
    // Builds one box in the options panel with an object name and an accessible name that differs
    // from its short caption.
    auto caixa = [this](const char* nome, const QString& texto, const QString& acessivel) {
        auto* c = new QCheckBox(texto, panelOpcoes);
        c->setObjectName(QLatin1String(nome));
        c->setAccessibleName(acessivel);
        return c;
    };
    cbNFE = caixa("cbNFE", QStringLiteral("NFE"), QStringLiteral("Baixar NF-e"));
    cbCTE = caixa("cbCTE", QStringLiteral("CTE"), QStringLiteral("Baixar CT-e"));
    cbNFCE = caixa("cbNFCE", QStringLiteral("NFCE"), QStringLiteral("Baixar NFC-e"));
    cbNFSE = caixa("cbNFSE", QStringLiteral("NFSE"), QStringLiteral("Baixar NFS-e"));
    adicionarOpcao(lbTipo);
    auto* linha = new QHBoxLayout;
    for (QCheckBox* c : {cbNFE, cbCTE, cbNFCE, cbNFSE})
        linha->addWidget(c);
    linha->addStretch();
    adicionarOpcao(linha);
    setTabOrder(cbBases, cbNFE);
    setTabOrder(cbNFE, cbCTE);
    setTabOrder(cbCTE, cbNFCE);
    setTabOrder(cbNFCE, cbNFSE);
    setTabOrder(cbNFSE, clbEmpresas);
    edicao()->observar({cbNFE, cbCTE, cbNFCE, cbNFSE});
}

TfrmTarefaDowloadDocumentosCofre::~TfrmTarefaDowloadDocumentosCofre() = default;

std::vector<std::pair<QCheckBox*, const char*>> TfrmTarefaDowloadDocumentosCofre::caixas() const {
    return {{cbNFE, "checkNFE"}, {cbCTE, "checkCTE"}, {cbNFCE, "checkNFCE"}, {cbNFSE, "checkNFSE"}};
}

void TfrmTarefaDowloadDocumentosCofre::carregarOpcoes() {
    if (!tarefaCorrente()) return;
    TfrmTarefaGenerica::carregarOpcoes();
    {
        // The boxes are set while `carregando()` is held, and its scope closes before the buttons
        // are disabled.
        auto carga = edicao()->carregando();
        for (auto [caixa, campo] : caixas())
            caixa->setChecked(TCamposTarefa::marcado(*tarefaCorrente(), campo));
    }
    // A freshly loaded task starts with Save and Cancel disabled.
    desativarBotoesSalvarCancelar();
}

void TfrmTarefaDowloadDocumentosCofre::getDadosTela() {
    // The generic fields are gathered before the null check, so they are still collected when
    // there is no current task.
    TfrmTarefaGenerica::getDadosTela();
    if (!tarefaCorrente()) return;
    for (auto [caixa, campo] : caixas())
        TCamposTarefa::definirMarcado(*tarefaCorrente(), campo, caixa->isChecked());
}

void TfrmTarefaDowloadDocumentosCofre::btnAdicionarClick() {
    TfrmTarefaGenerica::btnAdicionarClick();
    // The rest runs only when the generic add actually inserted a new task.
    if (!tarefaInserida()) return;
    {
        auto carga = edicao()->carregando();
        for (auto [caixa, campo] : caixas())
            caixa->setChecked(true);
    }
    // A new task asks for every kind of document; the description keeps its trailing space.
    definirDescricao("Download Documentos Cofre ");
}
