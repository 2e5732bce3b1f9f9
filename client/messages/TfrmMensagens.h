#pragma once

#include "client/messages/TTemplateMensagem.h"
#include "client/widgets/Janelas.h"
#include "client/widgets/TBarraPaginas.h"
#include "client/widgets/TJanelaVORA.h"
#include "model/TMensagensPaginadas.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QToolButton;

// The operator's messages, a page at a time: filters by type or date and always by title,
// marks and deletes, shows the selected message from the rich-text template (marking it as
// viewed) and "prints" it by saving and opening "msg.txt".
class TfrmMensagens : public TJanelaVORA, public TBarraPaginas {
    Q_OBJECT
public:
    explicit TfrmMensagens(QWidget* owner = nullptr);
    ~TfrmMensagens() override;

    static constexpr int larguraMaximaColuna = 274;
    static constexpr int larguraColunaMarca = 20;

    // Handlers (public so that tests drive them like the window system does).
    void FormShow() override;
    void gridClick();    // applies the selection
    void gridDblClick(); // toggles the mark of the current row
    void cbSelecionarTodasClick();
    void btnAtualizarClick();
    void cbFiltroChange();
    void sSpeedButton1Click();
    void btnRemoverClick();
    void lbExcluirTodasClick();
    void btnImprimirClick();

    // The kinds of cbFiltro (its items' data).
    enum TipoFiltro { FiltroTipo = 0, FiltroData = 1 };
    // The types cbTipoFiltro offers after "Todos", in its order; texts from the model's table.
    static constexpr TipoMensagemVORA tiposDoFiltro[] = {tmSucesso,    tmErro,        tmAtualizacao,
                                                         tmInformacao, tmInterrupcao, tmErroCertificado};
    // Type code of a filter text ("Todos" and anything unknown: 0).
    static int32_t tipoDoFiltro(const std::string& texto);
    // Whether the data row `linha` (1 = first message) is marked.
    bool marcada(int linha) const;
    // Opens the printed file; tests replace it.
    static inline std::function<bool(const QUrl&)> abrirArquivo;

    bool mouseDown = false;
    bool filtroAtivo = false;
    QStringList listaCamposGrid;
    QStringList listaCamposMensagem;
    std::unique_ptr<TTemplateMensagem> arquivoTemplate;
    std::unique_ptr<TMensagensPaginadas> paginaMensagens;

    QToolButton* btnAtualizar = nullptr;
    QToolButton* btnRemover = nullptr;
    QLabel* lbExcluirTodas = nullptr;
    QComboBox* cbFiltro = nullptr;
    QComboBox* cbTipoFiltro = nullptr;
    QDateEdit* dtFiltro = nullptr;
    QLineEdit* edtTitulo = nullptr;
    QToolButton* sSpeedButton1 = nullptr;
    QCheckBox* cbSelecionarTodas = nullptr;
    QTableWidget* grid = nullptr;
    QTextEdit* reMensagem = nullptr;
    QPushButton* btnImprimir = nullptr;
    QLabel* imgCheckboxChecked = nullptr;
    QLabel* imgCheckboxUnchecked = nullptr;

protected:
    bool eventFilter(QObject* alvo, QEvent* event) override;
    const TPaginacao& paginaMostrada() const override;
    void irParaPagina(int32_t pagina) override;

private:
    int32_t idUsuario() const;
    std::string titulo() const;
    std::string dataDoFiltro() const;
    int32_t tipoEscolhido() const;
    bool filtroPorData() const;
    std::string caminhoTemplate() const;
    void lerPagina(const nlohmann::ordered_json& documento);
    void carregarPagina(int32_t pagina);
    void carregarPaginaFiltroTipo(int32_t pagina);
    void carregarPaginaFiltroData(int32_t pagina);
    void carregarFiltradaOuSimples(int32_t pagina);
    // Page 1 read by `ler` and shown afresh (lists, grid, template, selection, marks).
    void mostrarPrimeiraPagina(void (TfrmMensagens::*ler)(int32_t));
    void preencherListas();
    void reconstruirGrade();
    void ajustarLarguras();
    void aplicarSelecao();
    void aplicarSelecionarTodas();
    void redefinirFiltro();
    void esconderGrade();
    void mostrarGrade();
    void marcar(int linhaGrade, bool marcar);
    bool perguntar(const std::string& texto) const;

    bool fReconstruindo = false;
};
