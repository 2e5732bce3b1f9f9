#pragma once
// Shared set-up of the shell's window tests: a clean settings key, the resources module, the
// connection module, scripted prompts and short waits.

#include "client/app/TThreadAutenticaUsuario.h"
#include "client/app/TdmRecursos.h"
#include "client/app/TfrmMenuPrincipal.h"
#include "client/app/TfrmPrincipal.h"
#include "client/app/TfrmTransicaoLogin.h"
#include "client/platform/ProtecaoSenha.h"
#include "client/server/TCM.h"
#include "client/widgets/PromptsRoteirizados.h"
#include "tests/gui/PortaFechada.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSettings>
#include <gtest/gtest.h>

#include <memory>

class AmbienteShell : public ::testing::Test {
protected:
    void SetUp() override {
        TdmRecursos::abrirChave()->clear();
        recursos = std::make_unique<TdmRecursos>(nullptr, false);
        conexao = std::make_unique<TCM>();
        CM = conexao.get();
        CM->DSRestConnection1().setConnectTimeout(2000);
        TThreadAutenticaUsuario::esperaTentativaMs = 5;
        TThreadAutenticaUsuario::esperaAntesAutenticarMs = 1;
        TThreadAutenticaUsuario::esperaDepoisAutenticarMs = 1;
        TfrmTransicaoLogin::intervaloQuadroMs = 10;
        TfrmMenuPrincipal::esperaSairMs = 0;
        TfrmPrincipal::bandeja = true;
    }

    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CM = nullptr;
        conexao.reset();
        recursos.reset();
        TdmRecursos::abrirChave()->clear();
    }

    // Stored values as an earlier session left them.
    static void gravar(const QString& servidor, const QString& porta, const QString& usuario,
                       const std::string& senha, bool auto_iniciar) {
        auto chave = TdmRecursos::abrirChave();
        chave->setValue("servidor", servidor);
        chave->setValue("porta", porta);
        chave->setValue("usuario", usuario);
        chave->setValue("senha", ProtecaoSenha::criar()->proteger(senha));
        chave->setValue("auto_iniciar", auto_iniciar ? 1 : 0);
    }

    static QVariant lido(const char* nome) { return TdmRecursos::abrirChave()->value(QLatin1String(nome)); }

    static int portaFechada() { return ::portaFechada(); }

    // Closes the client's keep-alive connection first, so a server that stops at the end of the
    // test does not wait for it.
    void desligarAntesDoServidor() {
        CM = nullptr;
        conexao.reset();
    }

    PromptsRoteirizados prompts;
    std::unique_ptr<TdmRecursos> recursos;
    std::unique_ptr<TCM> conexao;
};
