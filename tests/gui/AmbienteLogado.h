#pragma once
// The set-up every window test against the reference server shares: the server in-process
// (127.0.0.1, ephemeral port, temporary folder; with its demo data when asked), the client's
// connection to it logged in as admin, a resources module holding that user, and scripted
// prompts. The window tests' own fixtures (AdminAmbiente, TarefasAmbiente, ...) derive from it
// and add their helpers.
#ifdef VORA_COM_SERVIDOR

#include "client/app/TdmRecursos.h"
#include "client/messages/TPastaPrograma.h"
#include "client/server/TCM.h"
#include "client/widgets/PromptsRoteirizados.h"
#include "model/TUsuario.h"
#include "tests/backend/ServidorTeste.h"
#include "tests/gui/Aguardar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

class AmbienteLogado : public ::testing::Test {
protected:
    struct Opcoes {
        // The server starts with its demo data (users, tasks, schedules, companies).
        bool demo = false;
        // Of each call, in ms (the synchronisation's longer listings get more).
        int tempoLimite = 30000;
    };

    explicit AmbienteLogado(Opcoes opcoes) : fOpcoes(opcoes) {}
    AmbienteLogado() : AmbienteLogado(Opcoes{}) {}

    void SetUp() override {
        servidor = std::make_unique<ServidorTeste>(ServidorTeste::Opcoes{}, fOpcoes.demo);
        cm = std::make_unique<TCM>();
        CM = cm.get();
        cm->DSRestConnection1().setPort(servidor->porta());
        cm->DSRestConnection1().setCommunicationTimeout(fOpcoes.tempoLimite);
        cm->DSRestConnection1().setCredenciais("admin", ServidorTeste::senhaAdmin);
        recursos = std::make_unique<TdmRecursos>(nullptr, false);
        auto* u = new TUsuario;
        u->setId(10001);
        recursos->setUsuarioCorrente(u);
    }

    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (fPastaPrograma) TPastaPrograma::definir(QString());
        recursos.reset();
        CM = nullptr;
        cm.reset();
        servidor.reset();
    }

    // A program folder of the test's own holding the sounds (and the message template when
    // asked), in place of the one beside the executable.
    void criarPastaPrograma(bool comTemplate) {
        ASSERT_TRUE(pasta.isValid());
        const QString fonte = QStringLiteral(VORA_PASTA_RECURSOS);
        QDir().mkpath(pasta.filePath("sons"));
        if (comTemplate) {
            QDir().mkpath(pasta.filePath("templates"));
            ASSERT_TRUE(
                QFile::copy(fonte + "/templates/mensagem.rtf", pasta.filePath("templates/mensagem.rtf")));
        }
        for (const QString& som : QDir(fonte + "/sons").entryList({"*.wav"}))
            QFile::copy(fonte + "/sons/" + som, pasta.filePath("sons/" + som));
        TPastaPrograma::definir(pasta.path());
        fPastaPrograma = true;
    }

    // Lets queued events run until `condicao` holds (at most `ms`).
    static bool aguardar(const std::function<bool()>& condicao, int ms = 5000) {
        return aguardarEvento(condicao, ms);
    }

    std::unique_ptr<ServidorTeste> servidor;
    std::unique_ptr<TCM> cm;
    std::unique_ptr<TdmRecursos> recursos;
    QTemporaryDir pasta;
    PromptsRoteirizados prompts;

private:
    Opcoes fOpcoes;
    bool fPastaPrograma = false;
};

#endif
