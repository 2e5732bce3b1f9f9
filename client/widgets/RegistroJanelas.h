#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

// Windows that other parts of the client open by name (the main menu's buttons, the pop-up,
// the task catalogue). A window registers its factory from its own source file:
//
//   const bool registradoTfrmLog = RegistroJanelas::registrarUnica<TfrmLog>(Janelas::Log, frmLog);
//
// so the menu needs no header of it, and a button stays disabled while its window does not
// exist in the build.
class RegistroJanelas {
public:
    using Fabrica = std::function<QWidget*(QWidget* dono)>;

    // Registers (or replaces) the factory of `nome`. Returns true, for static initialisers.
    static bool registrar(const std::string& nome, Fabrica fabrica);
    static bool existe(const std::string& nome);
    // The names with a factory, in alphabetical order (tests walk every window with it).
    static std::vector<std::string> nomes();

    // The window of `nome` created through the registry, while it exists.
    static QWidget* instancia(const std::string& nome);
    // Creates the window of `nome` with `dono` and keeps it; does not show it.
    // Returns nullptr when no factory is registered.
    static QWidget* criar(const std::string& nome, QWidget* dono);
    // Shows the existing window of `nome`, or creates it with `dono`, as a child of the main
    // window. Returns nullptr when no factory is registered.
    static QWidget* abrir(const std::string& nome, QWidget* dono);
    // Forgets the window of `nome` (it stays open).
    static void esquecer(const std::string& nome);

    // The usual factory: one instance, kept in the window's global reference.
    //   const bool registradoTfrmLog = RegistroJanelas::registrarUnica<TfrmLog>(Janelas::Log, frmLog);
    template <class T> static bool registrarUnica(const std::string& nome, QPointer<T>& referencia) {
        return registrar(nome, [&referencia](QWidget* dono) -> QWidget* {
            if (!referencia) referencia = new T(dono);
            return referencia.data();
        });
    }
};
