#pragma once

#include "client/widgets/Janelas.h"
#include "client/widgets/TJanelaVORA.h"
#include "model/Tipos.h"

#include <QPointer>

#include <vector>

class QFrame;
class QPushButton;

// The menu of every kind of task an operator can define, grouped by the sibling system it
// serves (an accordion with at most one group open). Each entry opens a new editor of its task
// type; the editor reporting itself active closes the catalogue. It holds no data and makes no
// remote call of its own.
class TfrmListaTarefas : public TJanelaVORA {
    Q_OBJECT
public:
    explicit TfrmListaTarefas(QWidget* owner = nullptr);
    ~TfrmListaTarefas() override;

    // In the order of TTiposTarefa::Grupo.
    enum Grupo { Kora, Luve, Miro, Outros };

    // One entry of the catalogue.
    struct Entrada {
        Grupo grupo;
        const char* botao;   // the entry button's object name
        const char* legenda; // its caption
        const char* editor;  // nullptr: the generic editor; else the registered editor's name
        TipoTarefa tipo;
        const char* tituloEditor;
        int contextoAjuda;
    };
    static const std::vector<Entrada>& entradas();

    // Registers the catalogue for the main menu (done once at start-up).
    static bool registrar();

    // Handlers (public so that tests drive them like the window system does).
    void FormShow() override;
    void sbtnKoraClick();
    void sbtnLuveClick();
    void sbtnMiroClick();
    void sbtnOutrosClick();
    // Opens the editor of `entrada` and keeps it in its global reference.
    void abrirEditor(const Entrada& entrada);

    // The group that is open, or null.
    QFrame* PainelSelecionado = nullptr;

    QPushButton* sbtnKora = nullptr;
    QPushButton* sbtnLuve = nullptr;
    QPushButton* sbtnMiro = nullptr;
    QPushButton* sbtnOutros = nullptr;
    QFrame* pnlKora = nullptr;
    QFrame* pnlLuve = nullptr;
    QFrame* pnlMiro = nullptr;
    QFrame* pnlOutros = nullptr;

protected:
    // Enter presses the focused button, as Space does.
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void alternar(QFrame* painel);
    void esconderPaineis();
    void atualizarSetas();
};
