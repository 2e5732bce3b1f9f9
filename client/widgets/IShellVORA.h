#pragma once

#include <QString>

#include <string>

class QWidget;

// What the rest of the client may ask of the main window. TfrmPrincipal implements it and
// installs itself; without a main window (tests, the pop-up before login) a plain stand-in shows
// windows on their own.
class IShellVORA {
public:
    virtual ~IShellVORA() = default;

    // The added title text of the main window ("VORA", "VORA - Mensagens").
    virtual void definirTitulo(const QString& texto) = 0;
    // Shows `janela` as a child of the main window (maximised) and activates it.
    virtual void mostrarFilha(QWidget* janela) = 0;
    // Closes the child `janela` (its close rule may refuse); true when it was closed.
    virtual bool fecharFilha(QWidget* janela) = 0;
    // The main menu back, maximised and active.
    virtual void restaurarMenu() = 0;
    // The main window back from the tray or from minimised.
    virtual void restaurar() = 0;
    // Ends the program, past the hide-to-tray rule.
    virtual void sair() = 0;

    // A window of the program became the active one: the title "VORA - <titulo>", and whatever
    // the data module keeps of it (its TelaAtiva, an open task catalogue closed), which it
    // registers with definirRelatorioJanelaAtiva. The window base reports every show of its own.
    static void janelaAtiva(QWidget* janela, const std::string& titulo);
    static void definirRelatorioJanelaAtiva(void (*relatorio)(QWidget* janela, const std::string& titulo));

    // The shell in use (never null).
    static IShellVORA& atual();
    // Installs `s` (not owned; nullptr goes back to the stand-in).
    static void instalar(IShellVORA* s);
};

inline IShellVORA& shell() {
    return IShellVORA::atual();
}
