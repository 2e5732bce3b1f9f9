#pragma once

#include "model/TiposExecucao.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

// The durations of a schedule's last runs as bars, oldest on the left, coloured by outcome, with
// the median as a dashed line: a run that took three times as long, or failed, stands out. A
// bar's tooltip says when, how long and how it ended; a click on it chooses that run.
class TGraficoDuracoes : public QWidget {
    Q_OBJECT
public:
    struct Barra {
        int32_t id = 0;
        int32_t duracao = 0; // seconds
        ResultadoExecucao resultado = 0;
        QString dica;
    };
    static constexpr int maximoBarras = 30;

    explicit TGraficoDuracoes(QWidget* parent = nullptr);

    // Oldest first; only the last maximoBarras are kept.
    void definir(std::vector<Barra> barras);
    const std::vector<Barra>& barras() const { return fBarras; }
    // The median duration of the bars (0 without bars).
    int32_t mediana() const;
    // The bar drawn at `ponto`, or -1.
    int barraEm(const QPoint& ponto) const;
    // Where bar `i` is drawn.
    QRect retanguloBarra(int i) const;

    static QColor cor(ResultadoExecucao resultado);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void barraEscolhida(int32_t idExecucao);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The rectangle the bars stand in (below the legend, right of the scale).
    QRect areaBarras() const;
    int32_t maior() const;

    std::vector<Barra> fBarras;
};
