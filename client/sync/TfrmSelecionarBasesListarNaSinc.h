#pragma once

#include "client/widgets/TDialogoVORA.h"
#include "model/TListaGenerica.h"
#include "model/TSistema.h"
#include "model/Tipos.h"

class QLabel;
class QListWidget;
class QPushButton;

// The bases the synchronisation scans: every base of the synchronised systems as a check list,
// with the previous selection checked; "Salvar" sends every base, checked or not.
//
//   TfrmSelecionarBasesListarNaSinc d(this);   // reads the systems and bases (may raise)
//   d.exec();
//   if (d.getClicouNoSalvar()) ...             // the server must process the bases again
class TfrmSelecionarBasesListarNaSinc : public TDialogoVORA {
    Q_OBJECT
public:
    explicit TfrmSelecionarBasesListarNaSinc(QWidget* owner = nullptr);
    ~TfrmSelecionarBasesListarNaSinc() override;

    // How many of the kept systems have their bases listed.
    static constexpr int sistemasListados = 5;
    // Item data roles: the item's system code and base name.
    static constexpr int papelSistema = Qt::UserRole;
    static constexpr int papelBase = Qt::UserRole + 1;

    bool getClicouNoSalvar() const { return Salvou; }

    // Handlers (public so that tests drive them like the window system does).
    void FormShow() override;
    void btnTodasClick();
    void btnNenhumaClick();
    void btnSalvarClick();
    void btnOkClick();

    TListaGenerica<TSistema> fListaSistemas;
    TipoTarefa fTipoTarefa = ttSincronizacao;
    bool Salvou = false;

    QLabel* ldescricao = nullptr;
    QListWidget* clbBases = nullptr;
    QPushButton* btnTodas = nullptr;
    QPushButton* btnNenhuma = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnOk = nullptr;
};
