#pragma once

#include "client/widgets/Janelas.h"
#include "client/widgets/TBarraPaginas.h"
#include "client/widgets/TJanelaVORA.h"
#include "model/TExecucoesPaginadas.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTableWidget;
class QTimer;
class QToolButton;
class TGraficoDuracoes;

// What a schedule did (or every schedule, the activity view): its runs a page at a time, newest
// first, with when, how long, what started them and how they ended (errors on the log's yellow);
// the selected run's tasks with their summaries; a filter by outcome; the last 30 runs' durations
// as bars above the grid. A run still going shows as such and is refreshed while it is shown.
class TfrmHistoricoAgendamento : public TJanelaVORA, public TBarraPaginas {
    Q_OBJECT
public:
    explicit TfrmHistoricoAgendamento(QWidget* owner = nullptr);
    ~TfrmHistoricoAgendamento() override;

    // While a run shown is still going, the page is read again this often.
    static constexpr int intervaloAtualizacaoMs = 5000;
    enum ColunaExecucao { ceInicio, ceAgendamento, ceDuracao, ceOrigem, ceResultado, ceFalhas };
    enum ColunaTarefa { ctCodigo, ctTarefa, ctTipo, ctInicio, ctDuracao, ctResultado, ctResumo };

    // Shows the one window on the history of `idAgendamento` (0: every schedule's) inside the
    // main window.
    static TfrmHistoricoAgendamento* abrirHistorico(int32_t idAgendamento, const QString& descricao);
    // The schedule whose history the window shows (0: every schedule's); read at once when the
    // window is already showing.
    void definirAgendamento(int32_t idAgendamento, const QString& descricao);

    // Handlers (public so that tests drive them like the window system does).
    void FormShow() override;
    void btnAtualizarClick();
    void cbResultadoChange();
    void cbTodosAgendamentosClick();
    void gridExecucoesClick();
    void gridTarefasClick();
    void timerAtualizacaoTimer();
    // A bar of the chart: its run, when the page shows it.
    void graficoClick(int32_t idExecucao);

    // The schedule asked for (0: all) and the one whose runs are listed (0 while "Todos os
    // agendamentos" is checked).
    int32_t idAgendamento() const { return fIdAgendamento; }
    int32_t agendamentoListado() const;
    // The outcome the grid keeps (ResultadoExecucao), 0 for any.
    int32_t resultadoFiltro() const;
    // The run of the grid's current row, or null.
    const TExecucaoAgendamento* execucaoSelecionada() const;

    // Text of a task type in the tasks grid; never fails.
    static QString textoTipoTarefa(int32_t tipo);
    // "dd/mm/yyyy hh:mm:ss" of a run's time, empty for none.
    static QString textoMomento(TDateTime valor);

    std::unique_ptr<TExecucoesPaginadas> paginaExecucoes;

    QLabel* lbAgendamento = nullptr;
    QCheckBox* cbTodosAgendamentos = nullptr;
    QToolButton* btnAtualizar = nullptr;
    QComboBox* cbResultado = nullptr;
    QLabel* lbQuantidade = nullptr;
    TGraficoDuracoes* graficoDuracoes = nullptr;
    QTableWidget* gridExecucoes = nullptr;
    QTableWidget* gridTarefas = nullptr;
    QPlainTextEdit* memoResumo = nullptr;
    QTimer* timerAtualizacao = nullptr;

protected:
    const TPaginacao& paginaMostrada() const override;
    // A page of the bar: read without the chart.
    void irParaPagina(int32_t pagina) override;

private:
    // Reads page `pagina` (and, with `comGrafico`, the last runs for the chart), then shows it
    // keeping the selected run. A failure leaves the window as it was.
    void carregar(int32_t pagina, bool comGrafico);
    void preencherGrade(int32_t idManter);
    void preencherTarefas();
    void mostrarAgendamento();
    // The refresh runs only while something shown is still running.
    void programarAtualizacao();

    int32_t fIdAgendamento = 0;
    QString fDescricao;
    bool fCarregada = false;
    bool fPreenchendo = false;
    // The chart shows a run still going.
    bool fGraficoEmExecucao = false;
};
