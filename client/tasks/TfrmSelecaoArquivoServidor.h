#pragma once

#include "client/tasks/TfrmSelecaoPastaServidor.h"

#include <string>
#include <vector>

// Lets the operator browse the server's folders and pick a program (".bat" or ".exe"); returns
// its full path ("C:\SCRIPTS\teste.bat"). Cancel returns `arquivoAtual` exactly as given. When
// `arquivoAtual` is not empty and the server does not list it, the operator is told so and the
// dialog still opens. Throws ErroVORA when the server cannot be asked before the dialog opens.
std::string selecionarArquivoServidor(const std::string& arquivoAtual, bool todosTipos);

// The file dialog: the folder dialog with the files of the selected folder under the folders.
// A file counts only when the server lists it (the workstation's own file system is another
// machine's); "Ok" refuses while no file is chosen.
class TfrmSelecaoArquivoServidor : public TfrmSelecaoPastaServidor {
    Q_OBJECT
public:
    explicit TfrmSelecaoArquivoServidor(QWidget* owner = nullptr);
    ~TfrmSelecaoArquivoServidor() override;

    // The only kinds of file offered.
    static std::vector<std::string> filtros() { return {".bat", ".exe"}; }

    // The names the server lists in `pasta` (a folder path ending in a backslash).
    static std::vector<std::string> lerArquivos(const std::string& pasta);
    // Reads and shows the files of `pasta`; on a failure the list is emptied.
    void carregarArquivos(const std::string& pasta);
    // The folder path followed by the chosen file's name; "" while no file is chosen.
    std::string caminhoArquivoEscolhido() const;

    std::string executar(const std::string& arquivoAtual, bool todosTipos);

    // Handlers.
    void cbUnidadesChange() override;
    void lbPastasDblClick() override;
    void lbArquivoClick();
    void btnOkClick() override;

    QLabel* lbArquivoRotulo = nullptr;
    QListWidget* lbArquivo = nullptr;

private:
    void mostrarArquivos(const std::vector<std::string>& arquivos);
};
