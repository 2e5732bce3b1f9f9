#pragma once

#include "client/tasks/TDesenhoPastas.h"
#include "client/widgets/Janelas.h"

#include <QDialog>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// Lets the operator browse the server's drives and folders and returns the chosen folder as
// text ("D:\BACKUP\"). Cancel returns `caminhoAtual` exactly as given; so does "Ok" while no
// drive is selected. Throws ErroVORA when the server cannot be asked before the dialog opens.
// `todosTipos` also offers the server's network and removable drives.
std::string selecionarPastaServidor(const std::string& caminhoAtual, bool todosTipos);

// The folder dialog. The folder list is a flattened tree: for a path the server returns the
// chain of its folders from depth 1 down to the path's own folder, then that folder's
// sub-folders one level deeper. The selected path is read back from the list by walking from
// the selected entry up to the first one, keeping each entry shallower than the last kept.
class TfrmSelecaoPastaServidor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelecaoPastaServidor(QWidget* owner = nullptr);
    ~TfrmSelecaoPastaServidor() override;

    // One entry of the folder list as the server sends it.
    struct Pasta {
        int nivel = 0;
        std::string nome;
    };

    // Pixels per depth level, and from an entry's indentation to its text.
    int larguraNivel = 10;
    int deslocamentoTexto = 20;
    // The folder last opened (double-clicked): drawn open and selected, its ancestors open and
    // deeper entries closed. On opening, the given folder (or its nearest existing ancestor);
    // -1 when that is a drive root and after a drive change.
    int indicePastaAberta = 0;

    // Fills the drives (cleared first).
    void carregarUnidades(bool todosTipos);
    // The drive root or folder path of the selection, always ending with a backslash.
    std::string caminhoSelecionado() const;
    // Reads the folders of `caminho` from the server and shows them; on a failure the list
    // stays as it was.
    void carregarPastas(const std::string& caminho);
    // The server's answer for `caminho`, entries of depth 0 or less left out.
    static std::vector<Pasta> lerPastas(const std::string& caminho);
    void mostrarPastas(const std::vector<Pasta>& pastas);
    // Whether `pastas` (the answer for `pasta`) holds `pasta` itself: the server answers the
    // nearest existing ancestor of a missing folder, so an answer alone proves nothing.
    static bool contemCadeia(const std::vector<Pasta>& pastas, const std::string& pasta);
    // How many folders of `caminho`, from depth 1 down, `pastas` (the answer for it) holds.
    static int profundidadeAberta(const std::vector<Pasta>& pastas, const std::string& caminho);
    // Selects the drive `unidade` ("C:", any letter case); none when the server lacks it.
    void selecionarUnidade(const std::string& unidade);
    bool possuiUnidade(const std::string& unidade) const;

    // Depth and picture of the entry at `indice`.
    int nivelDe(int indice) const;
    TDesenhoPastas::Figura figuraDe(int indice) const;

    // The run: prepares hidden, shows modally, returns the choice.
    std::string executar(const std::string& caminhoAtual, bool todosTipos);
    // The memo's text without line breaks.
    std::string textoCaminho() const;

    // Handlers (public so that tests drive them like the window system does).
    virtual void cbUnidadesChange();
    virtual void lbPastasDblClick();
    virtual void btnOkClick();

    QLabel* lbTitulo = nullptr;
    QLabel* lbUnidade = nullptr;
    QComboBox* cbUnidades = nullptr;
    QLabel* lbPasta = nullptr;
    QListWidget* lbPastas = nullptr;
    QLabel* lbCaminho = nullptr;
    QPlainTextEdit* mCaminho = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancelar = nullptr;

protected:
    // Puts `w` between the folder list and the selected path (the file dialog's file list).
    void inserirAntesDoCaminho(QWidget* w);
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void definirCaminho(const std::string& texto);

private:
    QVBoxLayout* fLayout = nullptr;
    // The drive whose folders are listed (restored when a drive change fails).
    std::string fUnidade;
};
