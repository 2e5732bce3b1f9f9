#pragma once

#include "client/widgets/Janelas.h"
#include "client/widgets/TControleCadastro.h"
#include "client/widgets/TJanelaVORA.h"
#include "model/TAgenda.h"
#include "model/TDateTime.h"
#include "model/TListaGenerica.h"
#include "model/TMensagemAgendamento.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimeEdit;
class QTimer;

// The server's schedules: a grid of every schedule (failed ones being retried on a pale yellow),
// one schedule edited at a time below it (description, periodicity, time, reference date,
// retries, the linked tasks), "+" and "-" of schedules and of tasks, and "Executar", the
// question-and-answer exchange that runs a schedule at once. Schedules the server made for its
// own purposes are shown but protected. "Próxima execução" shows when the server will run the
// schedule, computed by the scheduler's own calculation on the server's clock. The list, the
// schedule shown, the mode, storing, removing and the refusal to leave an unsaved schedule are a
// list-and-record controller's (fCadastro); the window shows them.
class TfrmAgendamento : public TJanelaVORA {
    Q_OBJECT
    // Declared first: listaAgendamentos is its list.
    TControleCadastro<TAgenda> fCadastro;

public:
    explicit TfrmAgendamento(QWidget* owner = nullptr);
    ~TfrmAgendamento() override;

    // The four kinds of protected schedule: for each, the last listed schedule holding a
    // matching task.
    enum Protecao { prLGPD, prFgtsDigital, prTarefa10002, prEConsignado };

    // Description of the schedule the server keeps for itself and the window never lists.
    static inline const char* descricaoOculta = "Preservação dos Logs LGPD";
    // How often the next runs are recomputed while the window is open.
    static constexpr int intervaloProximaExecucaoMs = 60000;
    // Characters the operator may type into the description.
    static constexpr int tamanhoDescricao = 50;

    // Handlers (public so that tests drive them like the window system does).
    void FormShow() override;
    void gridAgendamentosClick();
    void rgPeriodicidadeClick();
    void btnAdicionarClick();
    void btnRemoverClick();
    void btnAddTarefaClick();
    void btnRemTarefaClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExecutarClick();
    // The run history of the selected schedule (of every schedule when none is saved).
    void btnHistoricoClick();
    void timerProximaExecucaoTimer();

    void carregarPeriodicidades();
    void carregarAgendamentos();
    // Acts on the server's answer of the run-now exchange: raises an error, asks the question
    // (storing the pressed button's Win32 id) or shows the information.
    void tratarMensagemAgendamento(TMensagemAgendamento& mensagem);

    // The protected schedule of `regra`, or null.
    TAgenda* agendaProtegida(Protecao regra) const;
    bool protegida(const TAgenda* agenda, Protecao regra) const {
        return agenda && agendaProtegida(regra) == agenda;
    }

    // "Próxima execução" of `agenda` at `agora`: date and time, "contínuo", or empty.
    static QString textoProximaExecucao(const TAgenda& agenda, TDateTime agora);
    // The server's clock as last reported, carried forward by this workstation's.
    TDateTime agoraServidor() const;
    // Text of a task type in the task grid; never fails.
    static QString textoTipoTarefa(int32_t tipo);

    bool agendamentoInserido = false;
    TAgenda* agendaCorrente = nullptr;
    // Names of the periodicities as the server lists them, with their codes.
    std::vector<std::pair<QString, int32_t>> listaPeriodicidade;
    // The controller's list; a new schedule stands at its end while it is inserted.
    TListaGenerica<TAgenda>& listaAgendamentos;
    std::array<int32_t, 6> arrayConvRepeticao{};
    bool descAutomatica = false;

    QFrame* pAgendamentos = nullptr;
    QLabel* lbAgendamentos = nullptr;
    QLabel* lbInserindo = nullptr;
    QPushButton* btnAdicionar = nullptr;
    QPushButton* btnRemover = nullptr;
    QPushButton* btnExecutar = nullptr;
    QPushButton* btnHistorico = nullptr;
    QTableWidget* gridAgendamentos = nullptr;
    QFrame* pCampos = nullptr;
    QLineEdit* edDescricao = nullptr;
    QFrame* panelDadosAgenda = nullptr;
    QGroupBox* rgPeriodicidade = nullptr;
    QButtonGroup* grupoPeriodicidade = nullptr;
    QFrame* panelHora = nullptr;
    QTimeEdit* tpHora = nullptr;
    QFrame* panelSemanal = nullptr;
    QDateEdit* tpSemanal = nullptr;
    QFrame* panelMensal = nullptr;
    QDateEdit* tpMensal = nullptr;
    QFrame* panelAnual = nullptr;
    QDateEdit* tpAnual = nullptr;
    QFrame* panelRepeticao = nullptr;
    QComboBox* cbRepeticao = nullptr;
    QLineEdit* edProximaExecucao = nullptr;
    QFrame* panelBotoesTarefa = nullptr;
    QPushButton* btnAddTarefa = nullptr;
    QPushButton* btnRemTarefa = nullptr;
    QTableWidget* gridTarefas = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QTimer* timerProximaExecucao = nullptr;

protected:
    // While a schedule is edited, the schedules grid refuses to move to another record.
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    TFonteRegistros<TAgenda> fonte();
    // The server's schedules but the one it keeps for itself; the server's clock is read on the way.
    std::unique_ptr<TListaGenerica<TAgenda>> listarAgendamentos();
    // The operator changed the schedule: a copy is kept for Cancelar, Salvar and Cancelar go on.
    void registrarAlteracao();
    // The schedule shown as stored: nothing to save.
    void concluirEdicao();
    // Whether the schedule shown has changes not saved (the controller follows "Salvar").
    bool comAlteracoes();
    // A description written by the program stays whole; typing stops at tamanhoDescricao.
    void definirDescricao(const QString& texto);
    void setDadosTela();
    void getDadosTela();
    // The screen's periodicity, time and date into `agenda` (what saving would store).
    void lerTela(TAgenda& agenda) const;
    void preencherGridTarefas();
    void preencherGridAgendamentos();
    void mostrarPainelPeriodicidade();
    void mostrarGrade(bool mostrar);
    void atualizarProximaExecucao();
    void atualizarColunaProxima();
    void atualizarBotaoRemTarefa();

    // Periodicity buttons.
    void redefinirBotoesPeriodicidade();
    void adicionarBotaoPeriodicidade(const QString& nome);
    void removerContinuamente();
    void selecionarPeriodicidade(int posicao);
    int periodicidadeSelecionada() const;

    // Selects the grid row of `agenda` (by id), or keeps the current row.
    void selecionarLinha(int32_t id);
    void selecaoDaGrade();

    QList<QRadioButton*> fBotoesPeriodicidade;
    QGridLayout* fLayoutPeriodicidade = nullptr;
    // Server time minus this workstation's, in days, as of the last listing.
    TDateTime fDiferencaRelogio = 0;
    bool fSelecionando = false;
    // Tasks may be linked and unlinked (a normal, unprotected schedule, or one being inserted).
    bool fTarefasEditaveis = false;
};
