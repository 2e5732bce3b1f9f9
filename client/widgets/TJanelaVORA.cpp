#include "client/widgets/TJanelaVORA.h"

#include "client/widgets/GuardaUI.h"
#include "client/widgets/IShellVORA.h"
#include "client/widgets/TControleEdicao.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>

TJanelaVORA::TJanelaVORA(QWidget* owner, const char* nome, const QString& titulo, int contexto,
                         const QString& fonte)
    : QWidget(owner) {
    setObjectName(QLatin1String(nome));
    setWindowTitle(titulo);
    setAttribute(Qt::WA_DeleteOnClose);
    setContextoAjuda(contexto);
    if (!fonte.isEmpty()) setFont(QFont(fonte));
}

TJanelaVORA::~TJanelaVORA() = default;

int TJanelaVORA::contextoAjuda() const {
    return property("contextoAjuda").toInt();
}

void TJanelaVORA::setContextoAjuda(int contexto) {
    setProperty("contextoAjuda", contexto);
}

TControleEdicao* TJanelaVORA::criarControleEdicao(QAbstractButton* btnSalvar, QAbstractButton* btnCancelar) {
    // The window's own closeEvent asks the rule; no event filter of the rule is needed on top.
    fEdicao = new TControleEdicao(nullptr, btnSalvar, btnCancelar);
    fEdicao->setParent(this);
    return fEdicao;
}

bool TJanelaVORA::podeFechar() {
    return GuardaUI::executar([this] {
        if (fEdicao) fEdicao->verificarFechar();
        FormCloseQuery();
    });
}

void TJanelaVORA::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The MDI area and the tray hide and show children with their parent; those shows are
    // not the window's own.
    if (event->spontaneous() || fMostrada) return;
    fMostrada = true;
    GuardaUI::executar([this] {
        IShellVORA::janelaAtiva(this, windowTitle().toStdString());
        FormShow();
    });
}

void TJanelaVORA::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (isHidden()) fMostrada = false; // hidden itself, not with its parent
}

void TJanelaVORA::closeEvent(QCloseEvent* event) {
    if (!podeFechar()) {
        event->ignore();
        return;
    }
    GuardaUI::executar([this] { FormClose(); });
    event->accept();
}
