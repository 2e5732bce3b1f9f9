#pragma once
// Shared by the messages, notification and log window tests: the logged-in set-up
// (AmbienteLogado) and a program folder of its own holding the template and the sounds.
#ifdef VORA_COM_SERVIDOR

#include "backend/BancoDados.h"
#include "backend/Consulta.h"
#include "backend/Contexto.h"
#include "backend/RegistroLog.h"
#include "backend/Transacao.h"
#include "backend/mensagens/TRepositorioMensagens.h"
#include "tests/gui/AmbienteLogado.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class MensagensAmbiente : public AmbienteLogado {
protected:
    void SetUp() override {
        AmbienteLogado::SetUp();
        criarPastaPrograma(true);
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
};

#endif
