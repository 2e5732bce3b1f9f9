#pragma once
// Shared by the schedules window tests: the logged-in set-up (AmbienteLogado) with the demo data
// (schedules and tasks), and helpers that act on the window as an operator does.
#ifdef VORA_COM_SERVIDOR

#include "backend/Consulta.h"
#include "backend/Contexto.h"
#include "backend/Transacao.h"
#include "client/tasks/TfrmAgendamento.h"
#include "client/tasks/TfrmSelecaoTarefa.h"
#include "client/widgets/TControleEdicao.h"
#include "model/TListaLogs.h"
#include "tests/gui/AmbienteLogado.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class AgendaAmbiente : public AmbienteLogado {
protected:
    // Demo schedules (ids as the demo data creates them).
    static constexpr int idBackupDiario = 10002;    // daily, task 10101
    static constexpr int idRotinasSemanais = 10003; // weekly, tasks 10102 and 10104, 2 retries
    static constexpr int idTesteFalha = 10004;      // monthly, task 10103, 1 retry

    explicit AgendaAmbiente(bool demo = true) : AmbienteLogado(Opcoes{.demo = demo}) {}

    void TearDown() override {
        delete janela.data();
        AmbienteLogado::TearDown();
    }

    TfrmAgendamento* abrir() {
        janela = new TfrmAgendamento;
        janela->resize(900, 660);
        janela->show();
        return janela.data();
    }

    // A schedule stored through the server's API; returns its id.
    int novaAgenda(const std::string& descricao, const std::vector<int>& tarefas, int periodicidade = 10001,
                   const std::string& hora = "08:00:00", const std::string& data = "02/03/2026",
                   int tentativas = 0) {
        nlohmann::ordered_json a{{"id", 0},
                                 {"descricao", descricao},
                                 {"dataAtual", ""},
                                 {"horaAtual", ""},
                                 {"tentadas", 0},
                                 {"numeroTentativas", tentativas},
                                 {"idAgendamentoTemporario", 0},
                                 {"tarefas", nlohmann::ordered_json::array()},
                                 {"tipoPeriodicidade", periodicidade},
                                 {"hora", hora},
                                 {"data", data},
                                 {"tipoAgendamento", 10001}};
        for (int t : tarefas)
            a["tarefas"].push_back({{"id", t}});
        return ServidorTeste::idDe(servidor->post("TTarefaMetodos", "inserirAgendamento", a));
    }

    // Runs SQL on the server's database (what the API does not let a test set).
    template <class... A> void sql(const std::string& comando, A... args) {
        Transacao t(servidor->ctx().banco());
        Consulta(t.conexao(), comando, args...).executar();
        t.confirmar();
    }
    std::string textoSql(const std::string& comando, int id) {
        auto con = servidor->ctx().banco().ler();
        Consulta c(*con, comando, id);
        return c.proxima() && !c.nulo(0) ? c.texto(0) : std::string();
    }

    // The server's schedules as getAgendamentos lists them.
    static nlohmann::ordered_json agendasServidor() { return CM->getTarefaMetodos()->getAgendamentos(); }
    static nlohmann::ordered_json agendaServidor(int id) {
        for (const auto& a : agendasServidor())
            if (a["id"].get<int>() == id) return a;
        return nullptr;
    }

    static QString celula(const QTableWidget* g, int linha, int coluna) {
        const QTableWidgetItem* i = g->item(linha, coluna);
        return i ? i->text() : QString();
    }
    static int linhaDe(const TfrmAgendamento* j, int id) {
        for (int i = 0; i < j->gridAgendamentos->rowCount(); ++i)
            if (celula(j->gridAgendamentos, i, 0) == QString::number(id)) return i;
        return -1;
    }
    // Selects the schedule `id` in the grid, as a click on its row does.
    static void selecionar(TfrmAgendamento* j, int id) {
        const int linha = linhaDe(j, id);
        ASSERT_GE(linha, 0) << "schedule " << id << " not listed";
        j->gridAgendamentos->setCurrentCell(linha, 1);
        emit j->gridAgendamentos->cellClicked(linha, 1);
    }
    static QRadioButton* periodicidade(TfrmAgendamento* j, int posicao) {
        return j->findChild<QRadioButton*>(QStringLiteral("rgPeriodicidade_%1").arg(posicao));
    }

    // Links task `id` through "+" of the tasks and the selection dialog; `salvar` false picks it
    // and then cancels.
    void vincular(TfrmAgendamento* j, int id, bool salvar = true) {
        bool visto = false;
        QTimer::singleShot(0, [&, id, salvar] {
            auto* d = qobject_cast<TfrmSelecaoTarefa*>(QApplication::activeModalWidget());
            if (!d) return;
            visto = true;
            const int i = d->cbTarefas->findText(QString::number(id) + " - ", Qt::MatchStartsWith);
            d->cbTarefas->setCurrentIndex(i);
            emit d->cbTarefas->activated(i);
            (salvar ? d->btnSalvar : d->btnCancelar)->click();
            // A dialog still open after the click would hang the test.
            if (d->isVisible()) d->done(QDialog::Rejected);
        });
        j->btnAddTarefa->click();
        EXPECT_TRUE(visto) << "selection dialog not shown";
    }

    // Entries of the server's log after `depois` (texts).
    static std::vector<std::string> log() {
        TListaLogs l;
        l.fromJSON(CM->getLogMetodos()->getMensagensDoLog(0));
        std::vector<std::string> textos;
        for (const TLog* e : l.mensagens())
            textos.push_back(e->mensagem());
        return textos;
    }
    static bool logContem(const std::string& trecho) {
        for (const auto& t : log())
            if (t.find(trecho) != std::string::npos) return true;
        return false;
    }

    static bool aguardar(const std::function<bool()>& condicao, int ms = 20000) {
        return aguardarEvento(condicao, ms);
    }

    QPointer<TfrmAgendamento> janela;
};

#endif
