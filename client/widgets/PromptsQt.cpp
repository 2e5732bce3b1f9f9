/*
 * Shows the client's prompts as modal Qt boxes. Each method builds a QMessageBox or QInputDialog,
 * parents it to the active window, titles it with the application's display name and runs it with
 * exec(). The pressed Qt button is mapped back to a Prompts::Resposta. A TCursorOcupado::Pausa is
 * held for as long as the box is open. caixaWin32 decodes Win32-style flag bits into buttons, an
 * icon and a default button. Prompts::padrao hands out one function-local PromptsQt that every
 * caller shares.
 */
#include "client/widgets/PromptsQt.h"

#include "client/widgets/TCursorOcupado.h"
#include "client/widgets/TextoQt.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Null when no window of the application is active; the box then opens without a parent.
QWidget* pai() {
    return QApplication::activeWindow();
}

QString tituloAplicacao() {
    const QString t = QApplication::applicationDisplayName();
    // Falls back to a fixed name when the application sets no display name.
    return t.isEmpty() ? QStringLiteral("VORA") : t;
}

// The reverse of respostaDe, used for the default button of confirmar; a value outside the switch
// gives NoButton.
QMessageBox::StandardButton botaoQt(Prompts::Resposta r) {
    switch (r) {
    case Prompts::Ok:
        return QMessageBox::Ok;
    case Prompts::Cancelar:
        return QMessageBox::Cancel;
    case Prompts::Abortar:
        return QMessageBox::Abort;
    case Prompts::Repetir:
        return QMessageBox::Retry;
    case Prompts::Ignorar:
        return QMessageBox::Ignore;
    case Prompts::Sim:
        return QMessageBox::Yes;
    case Prompts::Nao:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

// Any value not listed, Cancel included, maps to Cancelar.
Prompts::Resposta respostaDe(int botao) {
    switch (botao) {
    case QMessageBox::Ok:
        return Prompts::Ok;
    case QMessageBox::Abort:
        return Prompts::Abortar;
    case QMessageBox::Retry:
        return Prompts::Repetir;
    case QMessageBox::Ignore:
        return Prompts::Ignorar;
    case QMessageBox::Yes:
        return Prompts::Sim;
    case QMessageBox::No:
        return Prompts::Nao;
    default:
        return Prompts::Cancelar;
    }
}

} // namespace

void PromptsQt::mensagem(const std::string& texto) {
    QMessageBox caixa(QMessageBox::NoIcon, tituloAplicacao(), q(texto), QMessageBox::Ok, pai());
    const TCursorOcupado::Pausa pausa;
    caixa.exec();
}

void PromptsQt::informacao(const std::string& texto) {
    QMessageBox caixa(QMessageBox::Information, tituloAplicacao(), q(texto), QMessageBox::Ok, pai());
    const TCursorOcupado::Pausa pausa;
    caixa.exec();
}

void PromptsQt::erro(const std::string& texto) {
    QMessageBox caixa(QMessageBox::Critical, tituloAplicacao(), q(texto), QMessageBox::Ok, pai());
    const TCursorOcupado::Pausa pausa;
    caixa.exec();
}

Prompts::Resposta PromptsQt::confirmar(const std::string& texto, bool comCancelar, Resposta padrao) {
    QMessageBox::StandardButtons botoes = QMessageBox::Yes | QMessageBox::No;
    if (comCancelar) botoes |= QMessageBox::Cancel;
    QMessageBox caixa(QMessageBox::Question, tituloAplicacao(), q(texto), botoes, pai());
    caixa.setDefaultButton(botaoQt(padrao));
    // Escape, and closing the box, answer Cancel when that button is shown, otherwise No, so the
    // result is always one of the shown buttons.
    caixa.setEscapeButton(comCancelar ? QMessageBox::Cancel : QMessageBox::No);
    const TCursorOcupado::Pausa pausa;
    return respostaDe(caixa.exec());
}

bool PromptsQt::entrada(const std::string& titulo, const std::string& rotulo, std::string& valor) {
    bool ok = false;
    // The pause is taken before getText because that static call both builds and runs the dialog.
    const TCursorOcupado::Pausa pausa;
    const QString r = QInputDialog::getText(pai(), q(titulo), q(rotulo), QLineEdit::Normal, q(valor), &ok);
    // valor changes only on OK; a cancelled box leaves the caller's value as it was.
    if (ok) valor = r.toStdString();
    return ok;
}

int PromptsQt::caixaWin32(const std::string& texto, const std::string& titulo, unsigned flags) {
    // Win32 MB_* values: low nibble = buttons, next = icon, next = default button.
    QMessageBox::StandardButtons botoes;
    // Example: flags 0x24 gives low nibble 4, so Yes and No, and 0x20 in the next nibble, so the
    // Question icon.
    switch (flags & 0x0Fu) {
    case 1:
        botoes = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case 2:
        botoes = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        break;
    case 3:
        botoes = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case 4:
        botoes = QMessageBox::Yes | QMessageBox::No;
        break;
    case 5:
        botoes = QMessageBox::Retry | QMessageBox::Cancel;
        break;
    default:
        botoes = QMessageBox::Ok;
        break;
    }
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    switch (flags & 0xF0u) {
    case 0x10:
        icone = QMessageBox::Critical;
        break;
    case 0x20:
        icone = QMessageBox::Question;
        break;
    case 0x30:
        icone = QMessageBox::Warning;
        break;
    case 0x40:
        icone = QMessageBox::Information;
        break;
    default:
        break;
    }
    QMessageBox caixa(icone, q(titulo), q(texto), botoes, pai());
    // Default button: MB_DEFBUTTON1..3 pick the n-th button in Win32 order.
    const int n = static_cast<int>((flags & 0xF00u) >> 8);
    QList<QMessageBox::StandardButton> ordem;
    for (auto b : {QMessageBox::Ok, QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore,
                   QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        if (botoes.testFlag(b)) ordem.append(b);
    if (n < ordem.size()) caixa.setDefaultButton(ordem.at(n));
    const TCursorOcupado::Pausa pausa;
    const int r = caixa.exec();
    // The answer goes back as the integer value of its Resposta enumerator.
    return static_cast<int>(respostaDe(r));
}

Prompts& Prompts::padrao() {
    // Built on the first call and destroyed at program exit.
    static PromptsQt padrao;
    return padrao;
}
