#pragma once

#include "client/tasks/TfrmTarefaGenerica.h"
#include "model/TConfiguracaoTarefa.h"
#include "model/TListaGenerica.h"
#include "model/TSistema.h"

#include <string>

class QCheckBox;
class QPlainTextEdit;
class TRotuloLink;

// Edits the backup tasks (type 10004): which sibling system's data the server copies, from
// which bases, leaving out which companies, to which folder of the server, with which exclusion
// filters and extra folders. The generic base combo gives way to a system combo and a check
// list of bases.
//
// Companies: the list shows checked the companies to be copied, while the task stores the codes
// of those left out; companies can be chosen only with exactly one base checked (otherwise every
// company of every chosen base is copied and the stored list is empty).
class TfrmTarefaBackup : public TfrmTarefaGenerica {
    Q_OBJECT
public:
    explicit TfrmTarefaBackup(QWidget* owner = nullptr);
    ~TfrmTarefaBackup() override;

    // The systems and the server's systems folder are read before the first task is shown,
    // since showing it already needs both.
    void primeiraCarga() override;
    void carregarOpcoes() override;
    void carregarEmpresas() override;
    void setDadosTela() override;
    void getDadosTela() override;
    void btnAdicionarClick() override;
    void btnSalvarClick() override;

    // The system entries offered by the current task's "comboSistemas" definition; its options
    // stand by position for the visible systems read from the server.
    void carregarComboSistemas();
    // The bases of the selected system, none checked (this editor's own check list; the generic
    // combo's loader stays the generic one).
    void carregarBases();
    void cbSistemaChange();
    void lbEditarCaminhoClick();
    void clbBasesClickCheck();
    void btnTodasBasesClick();
    void btnNenhumaBaseClick();

    // The system of the selected entry, null when none is selected.
    const TSistema* sistemaSelecionado() const;
    const TConfiguracaoTarefa& configuracaoTarefa() const { return fConfiguracaoTarefa; }
    int countChecked() const { return fCountChecked; }
    // Whether two server paths are on the same drive (letter case ignored); false when either
    // has no drive.
    static bool mesmaUnidade(const std::string& a, const std::string& b);

    QLabel* lbSistema = nullptr;
    QComboBox* cbSistema = nullptr;
    QLabel* lbFiltros = nullptr;
    QLineEdit* edFiltros = nullptr;
    QLabel* lbCaminho = nullptr;
    QPlainTextEdit* mCaminho = nullptr;
    TRotuloLink* lbEditarCaminho = nullptr;
    QCheckBox* cbNomeComposto = nullptr;
    QLabel* lbCopiaXml = nullptr;
    QFrame* bvCopiaXml = nullptr;
    QCheckBox* cbXmlReinf = nullptr;
    QCheckBox* cbXmlEsocial = nullptr;
    QCheckBox* cbRUPA = nullptr;
    QCheckBox* cbCache = nullptr;
    QFrame* panelBases = nullptr;
    QLabel* lbBases = nullptr;
    QListWidget* clbBases = nullptr;
    QPushButton* btnTodasBases = nullptr;
    QPushButton* btnNenhumaBase = nullptr;

private:
    // KORA's optional folders, as the server sees them: the cache folder under the general
    // data folder, and the RUPA configuration file in it.
    void verificarPastasOpcionais();
    void mostrarCopiaXml(bool mostrar);
    int basesMarcadas() const;
    std::string baseMarcada() const;
    void marcarBases(bool marcar);

    TListaGenerica<TSistema> fListaSistemas;
    TConfiguracaoTarefa fConfiguracaoTarefa;
    int fCountChecked = 0;
};
