/*
 * Keeps a name-keyed table of window factories, together with the window each factory last made.
 * criar calls the factory and stores the result in a QPointer, which becomes null once the widget
 * is destroyed. Because of that, instancia and abrir reuse a window only while it still exists.
 * abrir holds a TCursorOcupado while it finds or creates the window and hands it to the shell.
 */
#include "client/widgets/RegistroJanelas.h"

#include "client/widgets/IShellVORA.h"
#include "client/widgets/TCursorOcupado.h"

#include <map>

namespace {

struct Entrada {
    RegistroJanelas::Fabrica fabrica;
    QPointer<QWidget> janela;
};

// Function-local, so registrations from static initialisers of other files find it built.
std::map<std::string, Entrada>& tabela() {
    static std::map<std::string, Entrada> t;
    return t;
}

} // namespace

bool RegistroJanelas::registrar(const std::string& nome, Fabrica fabrica) {
    // operator[] creates the entry when absent; replacing the factory keeps the entry's current
    // window.
    tabela()[nome].fabrica = std::move(fabrica);
    return true;
}

bool RegistroJanelas::existe(const std::string& nome) {
    const auto it = tabela().find(nome);
    return it != tabela().end() && it->second.fabrica;
}

std::vector<std::string> RegistroJanelas::nomes() {
    std::vector<std::string> n;
    for (const auto& [nome, entrada] : tabela())
        if (entrada.fabrica) n.push_back(nome);
    return n;
}

QWidget* RegistroJanelas::instancia(const std::string& nome) {
    const auto it = tabela().find(nome);
    return it == tabela().end() ? nullptr : it->second.janela.data();
}

QWidget* RegistroJanelas::criar(const std::string& nome, QWidget* dono) {
    const auto it = tabela().find(nome);
    if (it == tabela().end() || !it->second.fabrica) return nullptr;
    QWidget* w = it->second.fabrica(dono);
    it->second.janela = w;
    return w;
}

QWidget* RegistroJanelas::abrir(const std::string& nome, QWidget* dono) {
    // A window reads the server while it is built and first shown.
    const TCursorOcupado ocupado;
    QWidget* w = instancia(nome);
    if (!w) w = criar(nome, dono);
    if (w) shell().mostrarFilha(w);
    return w;
}

void RegistroJanelas::esquecer(const std::string& nome) {
    const auto it = tabela().find(nome);
    if (it != tabela().end()) it->second.janela = nullptr;
}
