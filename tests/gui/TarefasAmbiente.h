#pragma once
// Shared by the task windows' tests: a reference server in-process with the demo data
// (127.0.0.1, ephemeral port, temporary folder), the client's connection logged in as admin, a
// resources module with that user, scripted prompts, and helpers to make folders and files on
// the server's drives and to run a modal dialog from inside its own event loop.
#ifdef VORA_COM_SERVIDOR

#include "client/app/TdmRecursos.h"
#include "client/server/TCM.h"
#include "client/widgets/PromptsRoteirizados.h"
#include "model/TUsuario.h"
#include "tests/backend/ServidorTeste.h"
#include "tests/gui/Aguardar.h"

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

class TarefasAmbiente : public ::testing::Test {
protected:
    void SetUp() override {
        servidor = std::make_unique<ServidorTeste>(ServidorTeste::Opcoes{}, true);
        cm = std::make_unique<TCM>();
        CM = cm.get();
        cm->DSRestConnection1().setPort(servidor->porta());
        cm->DSRestConnection1().setCommunicationTimeout(30000);
        cm->DSRestConnection1().setCredenciais("admin", ServidorTeste::senhaAdmin);
        recursos = std::make_unique<TdmRecursos>(nullptr, false);
        auto* u = new TUsuario;
        u->setId(10001);
        recursos->setUsuarioCorrente(u);
    }

    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        recursos.reset();
        CM = nullptr;
        cm.reset();
        servidor.reset();
    }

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

    // Lets queued events run until `condicao` holds (at most `ms`).
    static bool aguardar(const std::function<bool()>& condicao, int ms = 5000) {
        return aguardarEvento(condicao, ms);
    }

    std::unique_ptr<ServidorTeste> servidor;
    std::unique_ptr<TCM> cm;
    std::unique_ptr<TdmRecursos> recursos;
    PromptsRoteirizados prompts;
};

#endif
