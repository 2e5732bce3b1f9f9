#pragma once

#include <cstdint>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;
class TPaginacao;

// The paging bar of the windows that read a listing a page at a time (messages, run history):
// first and previous page, "p De n", next and last page. The window derives from it beside
// TJanelaVORA, puts the bar at the end of its top row with criarBarraPaginas, shows each page it
// reads with mostrarPagina, and says which page it shows and how to read another:
//
//   class TfrmX : public TJanelaVORA, public TBarraPaginas { ...
//       const TPaginacao& paginaMostrada() const override { return fPagina->infoPaginacao(); }
//       void irParaPagina(int32_t pagina) override { carregar(pagina); }
class TBarraPaginas {
public:
    // Handlers (public so that tests drive them like the window system does).
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();

    QToolButton* btnFirst = nullptr;
    QToolButton* btnPrior = nullptr;
    QToolButton* btnNext = nullptr;
    QToolButton* btnLast = nullptr;
    QLabel* stPaginaAtual = nullptr;
    QLabel* stTotalPaginas = nullptr;

protected:
    ~TBarraPaginas() = default;

    // Makes the bar's controls, children of `janela`, adds them to the end of `barra` and wires
    // the buttons to the handlers through the UI guard.
    void criarBarraPaginas(QWidget* janela, QHBoxLayout* barra);
    // "p De n" of the page read.
    void mostrarPagina(const TPaginacao& info);

    virtual const TPaginacao& paginaMostrada() const = 0;
    virtual void irParaPagina(int32_t pagina) = 0;
};
