/*
 * Adds a file list to the server folder picker: each change of unit or opened folder asks the
 * server for that folder's files, and the chosen path is the selected folder followed by the
 * selected file name. selecionarArquivoServidor runs the dialog modally. When the current file's
 * folder can be reached, it opens there with the file selected, and it returns either the new path
 * or, on cancel, the path it was given.
 */
#include "client/tasks/TfrmSelecaoArquivoServidor.h"

#include "client/server/TCM.h"
#include "client/tasks/TCaminhoServidor.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Prompts.h"
#include "model/ErroVORA.h"
#include "model/TClasseBase.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include <memory>

QPointer<TfrmSelecaoArquivoServidor> frmSelecaoArquivoServidor;

std::string selecionarArquivoServidor(const std::string& arquivoAtual, bool todosTipos) {
    // The dialog lives only for this call; the global QPointer points at it meanwhile and turns
    // null when it is destroyed.
    auto dialogo = std::make_unique<TfrmSelecaoArquivoServidor>(nullptr);
    frmSelecaoArquivoServidor = dialogo.get();
    return dialogo->executar(arquivoAtual, todosTipos);
}

TfrmSelecaoArquivoServidor::TfrmSelecaoArquivoServidor(QWidget* owner) : TfrmSelecaoPastaServidor(owner) {
    setObjectName(QLatin1String(Janelas::SelecaoArquivoServidor));
    setWindowTitle(QStringLiteral("Selecionar Arquivo"));
    resize(440, 600);
    lbCaminho->setText(QStringLiteral("Arquivo selecionado:"));
    mCaminho->setAccessibleName(QStringLiteral("Arquivo selecionado"));

    lbArquivoRotulo = new QLabel(QStringLiteral("Arquivo:"), this);
    lbArquivoRotulo->setObjectName(QStringLiteral("lbArquivoRotulo"));
    lbArquivo = new QListWidget(this);
    lbArquivo->setObjectName(QStringLiteral("lbArquivo"));
    lbArquivo->setAccessibleName(QStringLiteral("Arquivos"));
    lbArquivo->setUniformItemSizes(true);
    lbArquivo->setSelectionMode(QAbstractItemView::SingleSelection);
    lbArquivo->setMaximumHeight(160);
    lbArquivoRotulo->setBuddy(lbArquivo);
    inserirAntesDoCaminho(lbArquivoRotulo);
    inserirAntesDoCaminho(lbArquivo);
    // The file list comes before the memo and the buttons in the tab order.
    setTabOrder(lbPastas, lbArquivo);
    setTabOrder(lbArquivo, mCaminho);

    // Selecting a file updates the path memo, and a double click acts as OK.
    connect(lbArquivo, &QListWidget::itemSelectionChanged, this,
            GuardaUI::envolver([this] { lbArquivoClick(); }));
    connect(lbArquivo, &QListWidget::itemDoubleClicked, this, GuardaUI::envolver([this] { btnOkClick(); }));
}

TfrmSelecaoArquivoServidor::~TfrmSelecaoArquivoServidor() = default;

std::vector<std::string> TfrmSelecaoArquivoServidor::lerArquivos(const std::string& pasta) {
    // The request carries the folder and one {"filtro": f} object per filter; a reply without an
    // "arquivos" array gives an empty list, and entries without "arquivos" are skipped.
    nlohmann::ordered_json pedido;
    pedido["caminho"] = pasta;
    pedido["filtro"] = nlohmann::ordered_json::array();
    for (const auto& f : filtros())
        pedido["filtro"].push_back({{"filtro", f}});
    const auto r = CM->getTarefaMetodos()->getArquivos(pedido);
    std::vector<std::string> nomes;
    if (!r.is_object() || !r.contains("arquivos") || !r["arquivos"].is_array()) return nomes;
    for (const auto& e : r["arquivos"])
        if (e.is_object() && e.contains("arquivos"))
            nomes.push_back(TClasseBase::textoDoValor(e["arquivos"]));
    return nomes;
}

void TfrmSelecaoArquivoServidor::mostrarArquivos(const std::vector<std::string>& arquivos) {
    // Blocking signals keeps the refill from calling lbArquivoClick; the list ends with no
    // selection.
    const QSignalBlocker bloqueio(lbArquivo);
    lbArquivo->clear();
    for (const auto& a : arquivos) {
        auto* item = new QListWidgetItem(QString::fromStdString(a));
        item->setSizeHint(QSize(0, TDesenhoPastas::alturaItem));
        lbArquivo->addItem(item);
    }
    lbArquivo->setCurrentRow(-1);
    lbArquivo->clearSelection();
}

void TfrmSelecaoArquivoServidor::carregarArquivos(const std::string& pasta) {
    try {
        mostrarArquivos(lerArquivos(pasta));
    } catch (...) {
        mostrarArquivos({});
        throw;
    }
}

std::string TfrmSelecaoArquivoServidor::caminhoArquivoEscolhido() const {
    const auto selecionados = lbArquivo->selectedItems();
    const std::string pasta = caminhoSelecionado();
    if (selecionados.isEmpty() || pasta.empty()) return "";
    // Plain concatenation: the separator between folder and name must already end
    // caminhoSelecionado().
    return pasta + selecionados.first()->text().toStdString();
}

std::string TfrmSelecaoArquivoServidor::executar(const std::string& arquivoAtual, bool todosTipos) {
    larguraNivel = 10;
    deslocamentoTexto = 20;
    indicePastaAberta = 0;
    carregarUnidades(todosTipos);
    const std::string arquivo = TCaminhoServidor::semQuebras(arquivoAtual);
    const std::string pasta = TCaminhoServidor::pastaDe(arquivo);
    const std::string unidade = TCaminhoServidor::unidade(pasta);
    const bool naUnidade = !unidade.empty() && possuiUnidade(unidade);

    // The file counts when the server lists it in its folder (ignoring case).
    std::vector<std::string> arquivos;
    bool lidos = false;
    int listado = -1;
    // Files are read only when the path's unit is known and the path names a file; listado keeps
    // the first match.
    if (naUnidade && !TCaminhoServidor::nomeDe(arquivo).empty()) {
        arquivos = lerArquivos(pasta);
        lidos = true;
        for (size_t i = 0; i < arquivos.size() && listado < 0; ++i)
            if (TCaminhoServidor::iguais(arquivos[i], TCaminhoServidor::nomeDe(arquivo)))
                listado = static_cast<int>(i);
    }
    // A non-empty path whose file is not listed, including one on an unknown unit, gets the
    // message; an empty path gets none.
    if (!arquivo.empty() && listado < 0) prompts().mensagem("O arquivo não foi encontrado!");

    // The folder part exists when the server's chain reaches it; the dialog then opens there.
    if (naUnidade) {
        const auto pastas = lerPastas(pasta);
        if (contemCadeia(pastas, pasta)) {
            mostrarPastas(pastas);
            selecionarUnidade(unidade);
            // For a folder with two levels, profundidade is 2, so row 1 is selected and
            // indicePastaAberta becomes 1.
            const int profundidade = static_cast<int>(TCaminhoServidor::pastas(pasta).size());
            indicePastaAberta = profundidade - 1;
            if (profundidade > 0) lbPastas->setCurrentRow(profundidade - 1);
            // Files read above are reused, so the server is asked only once.
            if (lidos)
                mostrarArquivos(arquivos);
            else
                carregarArquivos(caminhoSelecionado());
            if (listado >= 0) {
                // Selecting the file without signals leaves the memo to the single definirCaminho
                // call that follows.
                const QSignalBlocker bloqueio(lbArquivo);
                lbArquivo->setCurrentRow(listado);
            }
        }
    }
    definirCaminho(caminhoArquivoEscolhido());
    // A cancel returns the argument as given, not the line-break-stripped form.
    if (exec() != QDialog::Accepted) return arquivoAtual;
    return textoCaminho();
}

void TfrmSelecaoArquivoServidor::cbUnidadesChange() {
    // The base class changes the unit first; the file list then follows the new unit's folder.
    TfrmSelecaoPastaServidor::cbUnidadesChange();
    carregarArquivos(caminhoSelecionado());
    definirCaminho(caminhoArquivoEscolhido());
}

void TfrmSelecaoArquivoServidor::lbPastasDblClick() {
    // With no folder selected, nothing happens, neither the base handler nor a file reload.
    if (lbPastas->selectedItems().isEmpty()) return;
    TfrmSelecaoPastaServidor::lbPastasDblClick();
    carregarArquivos(caminhoSelecionado());
    definirCaminho(caminhoArquivoEscolhido());
}

void TfrmSelecaoArquivoServidor::lbArquivoClick() {
    definirCaminho(caminhoArquivoEscolhido());
}

void TfrmSelecaoArquivoServidor::btnOkClick() {
    // The throw means accept is never reached, so the dialog stays open without a file.
    if (textoCaminho().empty()) throw ErroVORA("Um arquivo deve ser selecionado.");
    accept();
}
