/*
 * Builds and drives a paging bar. criarBarraPaginas creates four buttons and two number labels as
 * children of the window. It lays them out as first, previous, current, "De", total, next, last,
 * and connects each button to its handler through GuardaUI::envolver. The handlers read the shown
 * page from paginaMostrada and request another through irParaPagina. The window calls
 * mostrarPagina after each read to refresh both labels.
 */
#include "client/widgets/TBarraPaginas.h"

#include "client/widgets/GuardaUI.h"
#include "client/widgets/Montagem.h"
#include "model/TPaginacao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>
#include <utility>

void TBarraPaginas::criarBarraPaginas(QWidget* janela, QHBoxLayout* barra) {
    btnFirst = Montagem::botaoImagem(janela, "btnFirst", QStyle::SP_MediaSkipBackward,
                                     QStringLiteral("Primeira página"));
    btnPrior = Montagem::botaoImagem(janela, "btnPrior", QStyle::SP_MediaSeekBackward,
                                     QStringLiteral("Página anterior"));
    btnNext = Montagem::botaoImagem(janela, "btnNext", QStyle::SP_MediaSeekForward,
                                    QStringLiteral("Próxima página"));
    btnLast = Montagem::botaoImagem(janela, "btnLast", QStyle::SP_MediaSkipForward,
                                    QStringLiteral("Última página"));
    stPaginaAtual = new QLabel(QStringLiteral("1"), janela);
    stPaginaAtual->setObjectName(QStringLiteral("stPaginaAtual"));
    stTotalPaginas = new QLabel(QStringLiteral("1"), janela);
    stTotalPaginas->setObjectName(QStringLiteral("stTotalPaginas"));

    barra->addWidget(btnFirst);
    barra->addWidget(btnPrior);
    barra->addWidget(stPaginaAtual);
    barra->addWidget(new QLabel(QStringLiteral("De"), janela));
    barra->addWidget(stTotalPaginas);
    barra->addWidget(btnNext);
    barra->addWidget(btnLast);

    // The lambda captures this; the connection's context is janela, so Qt removes the connection
    // when janela is destroyed.
    for (auto [botao, tratador] :
         {std::pair{btnFirst, &TBarraPaginas::btnFirstClick},
          std::pair{btnPrior, &TBarraPaginas::btnPriorClick},
          std::pair{btnNext, &TBarraPaginas::btnNextClick}, std::pair{btnLast, &TBarraPaginas::btnLastClick}})
        QObject::connect(botao, &QToolButton::clicked, janela,
                         GuardaUI::envolver([this, tratador] { (this->*tratador)(); }));
}

void TBarraPaginas::mostrarPagina(const TPaginacao& info) {
    stTotalPaginas->setText(QString::number(info.maximoPaginas()));
    stPaginaAtual->setText(QString::number(info.paginaAtual()));
}

void TBarraPaginas::btnFirstClick() {
    irParaPagina(1);
}

void TBarraPaginas::btnPriorClick() {
    // Clamped at 1: on page 1 it asks for page 1 again rather than page 0.
    irParaPagina(std::max(1, paginaMostrada().paginaAtual() - 1));
}

void TBarraPaginas::btnNextClick() {
    const TPaginacao& info = paginaMostrada();
    // Example: on page 5 of 5, min(5, 6) asks for page 5 again.
    irParaPagina(std::min(info.maximoPaginas(), info.paginaAtual() + 1));
}

void TBarraPaginas::btnLastClick() {
    irParaPagina(paginaMostrada().maximoPaginas());
}
