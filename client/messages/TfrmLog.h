#pragma once

#include "client/widgets/Janelas.h"
#include "client/widgets/TJanelaVORA.h"
#include "model/TListaLogs.h"
#include "model/Tipos.h"

#include <QFontMetrics>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTimer;

// The server's log as it grows: every 5 seconds the entries after the last one received are
// appended to a three-column grid (when, kind, text); errors on yellow, long texts wrapped.
class TfrmLog : public TJanelaVORA {
    Q_OBJECT
public:
    explicit TfrmLog(QWidget* owner = nullptr);
    ~TfrmLog() override;

    // Refresh period of Timer1.
    static constexpr int intervaloAtualizacaoMs = 5000;
    // Above this many rows the grid is cleared before the next entries are appended.
    static constexpr int maximoLinhas = 500;

    // Handlers (public so that tests drive them like the window system does).
    void FormShow() override;
    void Timer1Timer();
    void btnLimpaLogClick();
    void cbExibirMensagensClick();
    void FormResize();

    // Appends the entries of listaLogs (clearing first above 500 rows).
    void acrescentar();

    // Lines of `texto` as MemoLog wraps it at its current width.
    QStringList linhasDoMemo(const QString& texto) const;
    // Width the type column needs for its longest label in the given font.
    static int larguraDosTipos(const QFontMetrics& metricas);
    // The text of column 0 for a log time: time alone below 1, date alone at midnight.
    static std::string textoDataHora(TDateTime valor);
    // Kinds the window does not show (they still advance UltimoLog).
    static bool tipoOculto(TipoLog tipo) { return tipo == tlDepuracao || tipo == tlOculto; }

    int32_t UltimoLog = 0;
    int32_t LarguraDaMensagem = 0;
    bool PrimeiraLinhaLog = true;
    std::unique_ptr<TListaLogs> listaLogs;

    QPushButton* btnLimpaLog = nullptr;
    QCheckBox* cbExibirMensagens = nullptr;
    QTableWidget* sgLog = nullptr;
    QPlainTextEdit* MemoLog = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buscar();
    void limpar();
    void adicionarLinha(const QString& dataHora, TipoLog tipo, const QString& mensagem);
    // What the type column took beyond its 140, given up by the message column.
    int excessoDoTipo() const;
};
