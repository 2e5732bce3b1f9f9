/*
 * Draws the last runs of a schedule as a bar chart and lets the pointer pick a bar. definir keeps
 * at most maximoBarras bars in fBarras, refreshes the screen-reader text and asks for a repaint.
 * paintEvent draws the legend, the title, the scale, the bars and the median line. Each bar's
 * rectangle comes from retanguloBarra, which sizes it from areaBarras and the longest duration.
 * barraEm uses that same geometry for clicks and tooltips, so what is drawn and what is hit always
 * agree.
 */
#include "client/tasks/TGraficoDuracoes.h"

#include "client/widgets/TextoQt.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {
// Pixels between the widget's border and anything drawn in it.
constexpr int margem = 6;
// Pixels taken out of each bar's slot; half go on the left. A 20-pixel slot gives a 17-pixel bar
// starting 1 pixel in.
constexpr int folgaBarra = 3;
} // namespace

TGraficoDuracoes::TGraficoDuracoes(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("graficoDuracoes"));
    setAccessibleName(QStringLiteral("Duração das últimas execuções"));
    setMouseTracking(true);
    // paintEvent fills the whole rectangle with white, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGraficoDuracoes::definir(std::vector<Barra> barras) {
    // The input is oldest first, so erasing from the front drops the oldest: 45 bars lose their
    // first 15 and keep the newest 30.
    if (barras.size() > static_cast<size_t>(maximoBarras))
        barras.erase(barras.begin(), barras.end() - maximoBarras);
    fBarras = std::move(barras);
    // What a screen reader says instead of the picture.
    setAccessibleDescription(
        fBarras.empty() ? QStringLiteral("Nenhuma execução.")
                        : QStringLiteral("%1 execuções; mediana %2; maior %3")
                              .arg(fBarras.size())
                              .arg(q(vora::textoDuracao(mediana())), q(vora::textoDuracao(maior()))));
    update();
}

int32_t TGraficoDuracoes::mediana() const {
    if (fBarras.empty()) return 0;
    std::vector<int32_t> d;
    for (const auto& b : fBarras)
        d.push_back(b.duracao);
    std::sort(d.begin(), d.end());
    const size_t n = d.size();
    // An even count averages the two middle values with integer division: 10, 20, 30, 41 gives (20
    // + 30) / 2 = 25. An odd count takes the middle one.
    return n % 2 ? d[n / 2] : (d[n / 2 - 1] + d[n / 2]) / 2;
}

int32_t TGraficoDuracoes::maior() const {
    // Starting at 0 makes an empty list give 0.
    int32_t m = 0;
    for (const auto& b : fBarras)
        m = std::max(m, b.duracao);
    return m;
}

QColor TGraficoDuracoes::cor(ResultadoExecucao resultado) {
    switch (resultado) {
    case reSucesso:
        return QColor(67, 160, 71);
    case reErro:
        return QColor(211, 47, 47);
    case reInterrompida:
        return QColor(245, 124, 0);
    case reEmExecucao:
        return QColor(30, 136, 229);
    default:
        // Any outcome not listed is drawn grey.
        return QColor(158, 158, 158);
    }
}

QSize TGraficoDuracoes::sizeHint() const {
    return QSize(600, 120);
}

QSize TGraficoDuracoes::minimumSizeHint() const {
    return QSize(240, 90);
}

QRect TGraficoDuracoes::areaBarras() const {
    const QFontMetrics fm = fontMetrics();
    // The scale column fits a duration as wide as "000:00:00" in the current font, plus 6 pixels.
    // The top leaves one text line for the title and legend, plus 4 pixels.
    const int esquerda = margem + fm.horizontalAdvance(QStringLiteral("000:00:00")) + 6;
    const int topo = margem + fm.height() + 4;
    return QRect(QPoint(esquerda, topo), QPoint(width() - margem - 1, height() - margem - 1));
}

QRect TGraficoDuracoes::retanguloBarra(int i) const {
    // An index outside the bars gives an empty rectangle.
    if (i < 0 || i >= static_cast<int>(fBarras.size())) return {};
    const QRect area = areaBarras();
    // Slots for the most bars there can be, so a few runs do not make wide bars.
    const int largura = std::max(3, area.width() / maximoBarras);
    // The floor of 1 avoids dividing by zero when every run took 0 seconds.
    const int32_t m = std::max<int32_t>(1, maior());
    // At least 2 pixels: a run of no time is still a run.
    const int altura = std::max(2, static_cast<int>(static_cast<int64_t>(area.height()) *
                                                    fBarras[static_cast<size_t>(i)].duracao / m));
    // With an area 540 wide, each slot is 18: bar 2 starts 36 + 1 pixels in and is 15 wide.
    // Heights scale linearly: 80 pixels high and a longest run of 600 s give a 150-s run 20
    // pixels.
    const int x = area.left() + i * largura + folgaBarra / 2;
    return QRect(x, area.bottom() - altura + 1, std::max(1, largura - folgaBarra), altura);
}

int TGraficoDuracoes::barraEm(const QPoint& ponto) const {
    const QRect area = areaBarras();
    // The first bar whose span holds the x wins. The gaps between bars and everything outside the
    // area give -1.
    for (int i = 0; i < static_cast<int>(fBarras.size()); ++i) {
        // The whole height of the slot counts, so a short bar is easy to point at.
        const QRect r = retanguloBarra(i);
        if (ponto.x() >= r.left() && ponto.x() <= r.right() && ponto.y() >= area.top() &&
            ponto.y() <= area.bottom())
            return i;
    }
    return -1;
}

void TGraficoDuracoes::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(200, 200, 200));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QFontMetrics fm = fontMetrics();
    const QRect area = areaBarras();

    // Legend, top right.
    int x = width() - margem;
    // Entries are laid from the right edge leftwards: text, then a 10x10 swatch 14 pixels before
    // it, then 12 pixels of gap. On screen they read in the reverse of this list.
    for (ResultadoExecucao r : {reEmExecucao, reInterrompida, reErro, reSucesso}) {
        const QString texto = q(vora::textoResultadoExecucao(r));
        x -= fm.horizontalAdvance(texto);
        p.setPen(Qt::black);
        p.drawText(QPoint(x, margem + fm.ascent()), texto);
        x -= 14;
        p.fillRect(QRect(x, margem + (fm.height() - 10) / 2, 10, 10), cor(r));
        x -= 12;
    }
    p.setPen(Qt::black);
    // The title gives the most bars the chart keeps, not how many there are.
    p.drawText(QPoint(margem, margem + fm.ascent()),
               QStringLiteral("Duração das últimas %1 execuções").arg(maximoBarras));

    // Scale: the longest run at the top, 0 at the bottom.
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRect(margem, area.top(), area.left() - margem - 4, fm.height()), Qt::AlignRight,
               q(vora::textoDuracao(maior())));
    p.drawText(QRect(margem, area.bottom() - fm.height() + 1, area.left() - margem - 4, fm.height()),
               Qt::AlignRight, q(vora::textoDuracao(0)));
    p.setPen(QColor(160, 160, 160));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.topLeft() + QPoint(-2, 0), area.bottomLeft());

    if (fBarras.empty()) {
        p.setPen(QColor(90, 90, 90));
        p.drawText(area, Qt::AlignCenter, QStringLiteral("Nenhuma execução."));
        return;
    }
    for (int i = 0; i < static_cast<int>(fBarras.size()); ++i)
        p.fillRect(retanguloBarra(i), cor(fBarras[static_cast<size_t>(i)].resultado));

    // The median, so what is far above it shows.
    const int32_t m = std::max<int32_t>(1, maior());
    // The line uses the bars' scale: 80 pixels high, a longest run of 600 and a median of 150 put
    // it 20 pixels above the bottom.
    const int y = area.bottom() - static_cast<int>(static_cast<int64_t>(area.height()) * mediana() / m);
    QPen tracejado(QColor(60, 60, 60));
    tracejado.setStyle(Qt::DashLine);
    p.setPen(tracejado);
    p.drawLine(QPoint(area.left(), y), QPoint(area.right(), y));
    const QString rotulo = QStringLiteral("mediana %1").arg(q(vora::textoDuracao(mediana())));
    // On white, so the bars under it do not hide it.
    const QPoint base(area.right() - fm.horizontalAdvance(rotulo) - 2,
                      std::max(area.top() + fm.ascent(), y - 3));
    p.fillRect(QRect(base.x() - 2, base.y() - fm.ascent(), fm.horizontalAdvance(rotulo) + 4, fm.height()),
               Qt::white);
    p.setPen(QColor(60, 60, 60));
    p.drawText(base, rotulo);
}

void TGraficoDuracoes::mousePressEvent(QMouseEvent* event) {
    const int i = barraEm(event->position().toPoint());
    // Only a left click on a bar emits its run id; the press still goes on to QWidget.
    if (event->button() == Qt::LeftButton && i >= 0) emit barraEscolhida(fBarras[static_cast<size_t>(i)].id);
    QWidget::mousePressEvent(event);
}

bool TGraficoDuracoes::event(QEvent* event) {
    // Returning true in both branches keeps QWidget from showing its own tooltip. A point off
    // every bar hides any tooltip already showing.
    if (event->type() == QEvent::ToolTip) {
        auto* ajuda = static_cast<QHelpEvent*>(event);
        const int i = barraEm(ajuda->pos());
        if (i >= 0)
            QToolTip::showText(ajuda->globalPos(), fBarras[static_cast<size_t>(i)].dica, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
