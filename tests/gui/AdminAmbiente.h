#pragma once
// Shared by the administration window tests: the logged-in set-up (AmbienteLogado), but logged
// in through autenticaUsuario like the login does (the resources module holds the user the
// server answered), a clean settings key and a program folder of its own with the sounds.
#ifdef VORA_COM_SERVIDOR

#include "tests/gui/AmbienteLogado.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class AdminAmbiente : public AmbienteLogado {
protected:
    void SetUp() override {
        TdmRecursos::abrirChave()->clear();
        AmbienteLogado::SetUp();
        criarPastaPrograma(false);
        entrar("admin", ServidorTeste::senhaAdmin);
    }

    void TearDown() override {
        AmbienteLogado::TearDown();
        TdmRecursos::abrirChave()->clear();
    }

    // Logs in as the login window does: the answer becomes the current user and the
    // connection carries the credentials.
    TUsuario* entrar(const std::string& login, const std::string& senha) {
        auto& conexao = cm->DSRestConnection1();
        conexao.limparCredenciais();
        const auto resposta = cm->getCadastroMetodos()->autenticaUsuario(login, senha);
        EXPECT_FALSE(resposta.is_null()) << login;
        if (resposta.is_null()) return nullptr;
        auto* u = new TUsuario;
        u->fromJSON(resposta);
        recursos->setUsuarioCorrente(u);
        conexao.setCredenciais(login, senha);
        return u;
    }

    // Whether `login`/`senha` still opens a session on the server.
    bool autentica(const std::string& login, const std::string& senha) {
        return !servidor->get("TCadastroMetodos", "autenticaUsuario", {login, senha}, "", "")
                    .resultado()
                    .is_null();
    }

    // The server's document of a call as admin ({"result":[V]} → V).
    nlohmann::ordered_json doServidor(const std::string& classe, const std::string& metodo,
                                      const std::vector<std::string>& params = {}) {
        auto r = servidor->get(classe, metodo, params);
        EXPECT_EQ(r.status, 200) << r.corpo;
        return r.status == 200 ? r.resultado() : nlohmann::ordered_json();
    }

    // Runs `acao` on the modal dialog of class T as soon as it is shown (the caller then runs
    // the code that opens it). A dialog that `acao` leaves open is cancelled afterwards.
    template <class T> static void aoAbrir(std::function<void(T*)> acao) {
        auto tentar = std::make_shared<std::function<void(int)>>();
        *tentar = [acao, tentar](int restantes) {
            if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
                QPointer<T> guarda(d);
                acao(d);
                if (guarda && guarda->isVisible()) {
                    ADD_FAILURE() << "dialog left open";
                    guarda->done(QDialog::Rejected);
                }
                return;
            }
            if (restantes > 0)
                QTimer::singleShot(10, [tentar, restantes] { (*tentar)(restantes - 1); });
            else
                ADD_FAILURE() << "dialog never shown";
        };
        QTimer::singleShot(0, [tentar] { (*tentar)(500); });
    }
};

#endif
