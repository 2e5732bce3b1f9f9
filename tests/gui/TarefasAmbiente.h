#pragma once
// Shared by the task windows' tests: the logged-in set-up (AmbienteLogado) with the demo data,
// and helpers to make folders and files on
// the server's drives and to run a modal dialog from inside its own event loop.
#ifdef VORA_COM_SERVIDOR

#include "tests/gui/AmbienteLogado.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

class TarefasAmbiente : public AmbienteLogado {
protected:
    TarefasAmbiente() : AmbienteLogado(Opcoes{.demo = true}) {}

    // The real folder of a server path such as "C:\A\B" (drives C and D of the test server).
    std::filesystem::path real(const std::string& caminho) const {
        std::filesystem::path p = servidor->dir() / "drives" / std::string(1, caminho.at(0));
        std::string resto = caminho.size() > 3 ? caminho.substr(3) : "";
        size_t i = 0;
        while (i < resto.size()) {
            size_t j = resto.find('\\', i);
            if (j == std::string::npos) j = resto.size();
            if (j > i) p /= resto.substr(i, j - i);
            i = j + 1;
        }
        return p;
    }
    void criarPasta(const std::string& caminho) const { std::filesystem::create_directories(real(caminho)); }
    void criarArquivo(const std::string& caminho) const {
        std::filesystem::create_directories(real(caminho).parent_path());
        std::ofstream(real(caminho)) << "echo\n";
    }

    // Runs `acao` on the dialog `janela()` once its modal loop runs, then closes it with Cancel
    // if `acao` left it open; `abrir` is what opens the dialog (and waits in its loop).
    template <class D, class R>
    static R comDialogo(const QPointer<D>& referencia, const std::function<void(D*)>& acao,
                        const std::function<R()>& abrir) {
        QTimer::singleShot(0, [&] {
            D* d = referencia.data();
            if (!d) return;
            acao(d);
            if (d->isVisible()) d->reject();
        });
        return abrir();
    }
};

#endif
