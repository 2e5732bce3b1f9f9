#pragma once
// Shared by the messages, notification and log window tests: a reference server in-process
// (127.0.0.1, ephemeral port, temporary folder), the client's connection logged in as admin,
// a resources module with that user, scripted prompts and a program folder of its own holding
// the template and the sounds.
#ifdef VORA_COM_SERVIDOR

#include "backend/BancoDados.h"
#include "backend/Consulta.h"
#include "backend/Contexto.h"
#include "backend/RegistroLog.h"
#include "backend/Transacao.h"
#include "backend/mensagens/TRepositorioMensagens.h"
#include "client/app/TdmRecursos.h"
#include "client/messages/TPastaPrograma.h"
#include "client/server/TCM.h"
#include "client/widgets/PromptsRoteirizados.h"
#include "model/TUsuario.h"
#include "tests/backend/ServidorTeste.h"
#include "tests/gui/Aguardar.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class MensagensAmbiente : public ::testing::Test {
protected:
    void SetUp() override {
        servidor = std::make_unique<ServidorTeste>();
        cm = std::make_unique<TCM>();
        CM = cm.get();
        cm->DSRestConnection1().setPort(servidor->porta());
        cm->DSRestConnection1().setCommunicationTimeout(30000);
        cm->DSRestConnection1().setCredenciais("admin", ServidorTeste::senhaAdmin);
        recursos = std::make_unique<TdmRecursos>(nullptr, false);
        auto* u = new TUsuario;
        u->setId(10001);
        recursos->setUsuarioCorrente(u);
        ASSERT_TRUE(pasta.isValid());
        const QString recursosFonte = QStringLiteral(VORA_PASTA_RECURSOS);
        QDir().mkpath(pasta.filePath("templates"));
        QDir().mkpath(pasta.filePath("sons"));
        ASSERT_TRUE(
            QFile::copy(recursosFonte + "/templates/mensagem.rtf", pasta.filePath("templates/mensagem.rtf")));
        for (const QString& som : QDir(recursosFonte + "/sons").entryList({"*.wav"}))
            QFile::copy(recursosFonte + "/sons/" + som, pasta.filePath("sons/" + som));
        TPastaPrograma::definir(pasta.path());
    }

    void TearDown() override {
        TPastaPrograma::definir(QString());
        recursos.reset();
        CM = nullptr;
        cm.reset();
        servidor.reset();
    }

    // One message for `usuario`; returns its id.
    int64_t novaMensagem(const NovaMensagem& m, int32_t usuario = 10001) {
        Transacao t(servidor->ctx().banco());
        const int64_t id = TRepositorioMensagens(t.conexao()).entregar(servidor->ctx().relogio(), usuario, m);
        t.confirmar();
        return id;
    }
    int64_t novaMensagem(const std::string& titulo, int32_t tipo = 10004, bool visualizada = false) {
        NovaMensagem m;
        m.titulo = titulo;
        m.tipo = tipo;
        m.mensagem = "Corpo de " + titulo;
        m.visualizada = visualizada;
        m.notificada = visualizada;
        return novaMensagem(m);
    }
    int64_t novoLog(int32_t tipo, const std::string& texto) {
        return servidor->ctx().log().escrever(tipo, texto);
    }
    // 0/1 of the message's `viewed`, -1 when it no longer exists.
    int visualizada(int64_t id) {
        auto con = servidor->ctx().banco().ler();
        Consulta q(*con, "SELECT viewed FROM messages WHERE id = ?", id);
        return q.proxima() ? q.inteiro(0) : -1;
    }
    bool existe(int64_t id) { return visualizada(id) >= 0; }
    int quantidadeMensagens() {
        auto con = servidor->ctx().banco().ler();
        Consulta q(*con, "SELECT COUNT(*) FROM messages WHERE user_id = 10001");
        return q.proxima() ? q.inteiro(0) : -1;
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
};

#endif
