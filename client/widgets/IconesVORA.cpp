/*
 * Makes the client's pictures. imagem asks the desktop theme for the name from nomeTema; when the
 * theme lacks that name, it paints desenho in the colour corDe picks, lightened for the hot
 * variant. icone collects imagem at five sizes into one QIcon. Every drawing is laid out on a
 * 64-unit grid that is scaled to the requested size.
 */
#include "client/widgets/IconesVORA.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Each figure's stroke colour. The three tray figures, Mensagens, Agendamentos and Logo fall to
// the white default.
QColor corDe(IconesVORA::Figura f) {
    switch (f) {
    case IconesVORA::Tarefas:
        return QColor(0x2E, 0x7D, 0x32);
    case IconesVORA::Usuarios:
        return QColor(0x15, 0x65, 0xC0);
    case IconesVORA::Grupos:
        return QColor(0x00, 0x83, 0x8F);
    case IconesVORA::Permissoes:
        return QColor(0xC6, 0x28, 0x28);
    case IconesVORA::Perfil:
        return QColor(0x6A, 0x1B, 0x9A);
    case IconesVORA::Log:
        return QColor(0x45, 0x5A, 0x64);
    case IconesVORA::Sair:
        return QColor(0xBF, 0x36, 0x0C);
    case IconesVORA::Porta:
        return QColor(0x2E, 0x7D, 0x32);
    case IconesVORA::SetaBaixo:
        return QColor(0x45, 0x5A, 0x64);
    default:
        return QColor(Qt::white);
    }
}

// Draws a head and a shoulder arch: cx is the centre line, top is the head's top and escala
// multiplies every size. At escala 1 the head has radius 8 and is centred 9 below top, and the
// body is 30 wide and ends 38 below top.
void pessoa(QPainter& p, double cx, double top, double escala) {
    p.drawEllipse(QPointF(cx, top + 9 * escala), 8 * escala, 8 * escala);
    QPainterPath corpo;
    corpo.moveTo(cx - 15 * escala, top + 38 * escala);
    corpo.cubicTo(cx - 15 * escala, top + 20 * escala, cx + 15 * escala, top + 20 * escala, cx + 15 * escala,
                  top + 38 * escala);
    // Closing the path joins the two shoulder ends with a straight base.
    corpo.closeSubpath();
    p.drawPath(corpo);
}

} // namespace

// Names from the freedesktop icon naming. The tray figures and Logo give the empty name, so imagem
// always paints them itself.
QString IconesVORA::nomeTema(Figura f) {
    switch (f) {
    case Tarefas:
        return QStringLiteral("system-run");
    case Usuarios:
        return QStringLiteral("system-users");
    case Grupos:
        // Grupos shares the theme name of Usuarios, so with a theme the two pictures are the same.
        return QStringLiteral("system-users");
    case Permissoes:
        return QStringLiteral("dialog-password");
    case Perfil:
        return QStringLiteral("preferences-desktop-personal");
    case Log:
        return QStringLiteral("text-x-generic");
    case Sair:
        return QStringLiteral("system-log-out");
    case Mensagens:
        return QStringLiteral("mail-unread");
    case Agendamentos:
        return QStringLiteral("x-office-calendar");
    case Porta:
        return QStringLiteral("go-next");
    case SetaBaixo:
        return QStringLiteral("go-down");
    default:
        return {};
    }
}

QPixmap IconesVORA::desenho(Figura f, int tamanho, const QColor& cor) {
    QPixmap pm(tamanho, tamanho);
    // The pixmap starts transparent, so only what is painted covers the background.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling by tamanho/64 lets every coordinate below be written on the 64-unit grid. At tamanho
    // 16 the factor is 0.25, so the 4-unit pen is 1 pixel wide.
    p.scale(tamanho / 64.0, tamanho / 64.0);
    QPen traco(cor, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(traco);
    p.setBrush(Qt::NoBrush);

    switch (f) {
    // The three tray states share a filled circle with a white V and ignore cor. The message and
    // error states add a badge at the top right that differs only in its fill.
    case BandejaNormal:
    case BandejaMensagens:
    case BandejaErros: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x00, 0x80, 0x80));
        p.drawEllipse(QRectF(2, 2, 60, 60));
        p.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(17, 17), QPointF(32, 47), QPointF(47, 17)}));
        if (f != BandejaNormal) {
            p.setPen(QPen(Qt::white, 3));
            p.setBrush(f == BandejaErros ? QColor(0xD3, 0x2F, 0x2F) : QColor(0xF9, 0xA8, 0x25));
            p.drawEllipse(QRectF(38, 0, 26, 26));
        }
        break;
    }
    case Logo: {
        // The logo fills a rounded square with cor and strokes the V over it in white.
        p.setPen(Qt::NoPen);
        p.setBrush(cor);
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 14, 14);
        p.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(16, 16), QPointF(32, 48), QPointF(48, 16)}));
        break;
    }
    case Porta: {
        // A door outline from x 22 to 54 with a filled knob, then an arrow from the left whose
        // head at x 30 reaches inside the door.
        p.drawRect(QRectF(22, 6, 32, 52));
        p.setBrush(cor);
        p.drawEllipse(QPointF(46, 33), 2.5, 2.5);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(4, 32), QPointF(30, 32));
        p.drawPolyline(QPolygonF({QPointF(21, 23), QPointF(30, 32), QPointF(21, 41)}));
        break;
    }
    case SetaBaixo: {
        // The chevron is stroked with a 6-unit pen instead of the default 4.
        p.setPen(QPen(cor, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(14, 22), QPointF(32, 42), QPointF(50, 22)}));
        break;
    }
    case Tarefas: {
        // A board outline with a filled clip across its top edge.
        p.drawRoundedRect(QRectF(12, 10, 40, 48), 5, 5);
        p.setBrush(cor);
        p.drawRoundedRect(QRectF(23, 5, 18, 9), 3, 3);
        p.setBrush(Qt::NoBrush);
        // Three rows 11 units apart, at y 25, 36 and 47, each with a tick from x 18 to 26 and a
        // line from 31 to 46.
        for (int i = 0; i < 3; ++i) {
            const double y = 25 + i * 11;
            p.drawPolyline(QPolygonF({QPointF(18, y), QPointF(21, y + 3), QPointF(26, y - 3)}));
            p.drawLine(QPointF(31, y), QPointF(46, y));
        }
        break;
    }
    case Usuarios: {
        p.setBrush(cor);
        p.setPen(Qt::NoPen);
        // One person scaled 1.3 from top 8: the head centre is at 8 + 9 × 1.3 = 19.7 and the body
        // ends at 8 + 38 × 1.3 = 57.4.
        pessoa(p, 32, 8, 1.3);
        break;
    }
    case Grupos: {
        // The two paler people are drawn first, so the larger one in full colour at the centre
        // covers them.
        p.setPen(Qt::NoPen);
        p.setBrush(cor.lighter(140));
        pessoa(p, 20, 10, 1.0);
        pessoa(p, 44, 10, 1.0);
        p.setBrush(cor);
        pessoa(p, 32, 14, 1.2);
        break;
    }
    case Permissoes: {
        // The shackle is the upper half of an ellipse, with angles in sixteenths of a degree so
        // 180 × 16 is a half turn. Two short legs join it to the body at y 28.
        p.drawArc(QRectF(19, 6, 26, 30), 0, 180 * 16);
        p.drawLine(QPointF(19, 21), QPointF(19, 28));
        p.drawLine(QPointF(45, 21), QPointF(45, 28));
        p.setBrush(cor);
        p.drawRoundedRect(QRectF(12, 28, 40, 30), 5, 5);
        // The keyhole is a white slot over the filled body.
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(32, 38), QPointF(32, 47));
        break;
    }
    case Perfil: {
        // A card outline with a filled head and a half-disc bust on its left.
        p.drawRoundedRect(QRectF(5, 12, 54, 40), 6, 6);
        p.setBrush(cor);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(21, 27), 6, 6);
        p.drawPie(QRectF(11, 33, 20, 18), 0, 180 * 16);
        // The stroke pen comes back for the three text lines on the right, the last one shorter.
        p.setPen(traco);
        p.drawLine(QPointF(36, 25), QPointF(51, 25));
        p.drawLine(QPointF(36, 34), QPointF(51, 34));
        p.drawLine(QPointF(36, 43), QPointF(46, 43));
        break;
    }
    case Log: {
        // A page with its top-right corner cut 12 units in, then the fold drawn as two edges.
        p.drawPolygon(
            QPolygonF({QPointF(14, 6), QPointF(40, 6), QPointF(52, 18), QPointF(52, 58), QPointF(14, 58)}));
        p.drawPolyline(QPolygonF({QPointF(40, 6), QPointF(40, 18), QPointF(52, 18)}));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(21, 26 + i * 8), QPointF(i % 2 ? 38 : 45, 26 + i * 8));
        break;
    }
    case Sair: {
        // A frame open on its right side between y 14 and 50, with an arrow leaving through that
        // gap to x 58.
        p.drawPolyline(QPolygonF({QPointF(34, 14), QPointF(34, 6), QPointF(8, 6), QPointF(8, 58),
                                  QPointF(34, 58), QPointF(34, 50)}));
        p.drawLine(QPointF(22, 32), QPointF(58, 32));
        p.drawPolyline(QPolygonF({QPointF(48, 22), QPointF(58, 32), QPointF(48, 42)}));
        break;
    }
    case Mensagens: {
        p.drawRoundedRect(QRectF(6, 14, 52, 38), 4, 4);
        // The flap runs from near the top corners down to the centre at y 36.
        p.drawPolyline(QPolygonF({QPointF(8, 17), QPointF(32, 36), QPointF(56, 17)}));
        break;
    }
    case Agendamentos: {
        p.drawRoundedRect(QRectF(8, 12, 48, 44), 5, 5);
        p.setBrush(cor);
        // A filled header band over the top 10 units, and two rings rising above it at x 20 and
        // 44.
        p.drawRect(QRectF(8, 12, 48, 10));
        p.drawLine(QPointF(20, 6), QPointF(20, 16));
        p.drawLine(QPointF(44, 6), QPointF(44, 16));
        // The day grid has no outline: 3 rows by 4 columns of 5-unit squares, 10 apart across and
        // 8 down, starting at (15, 28).
        p.setPen(Qt::NoPen);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawRect(QRectF(15 + c * 10, 28 + r * 8, 5, 5));
        break;
    }
    }
    return pm;
}

QPixmap IconesVORA::imagem(Figura f, int tamanho, bool quente) {
    const QString nome = nomeTema(f);
    // The theme icon is used only when the name is non-empty and the current theme has it. The hot
    // variant asks the theme for its Active mode.
    if (!nome.isEmpty() && QIcon::hasThemeIcon(nome)) {
        const QIcon i = QIcon::fromTheme(nome);
        return i.pixmap(tamanho, tamanho, quente ? QIcon::Active : QIcon::Normal);
    }
    QColor cor = corDe(f);
    // For the hot variant, white (corDe's default) is replaced by one fixed colour, and any other
    // colour is lightened to 135 percent.
    if (quente) cor = (cor == QColor(Qt::white)) ? QColor(0xFF, 0xE0, 0x82) : cor.lighter(135);
    return desenho(f, tamanho, cor);
}

QIcon IconesVORA::icone(Figura f) {
    QIcon i;
    // Five sizes from 16 to 64 let QIcon choose the closest one wherever it is shown. All of them
    // are the normal variant, never the hot one.
    for (int t : {16, 22, 32, 48, 64})
        i.addPixmap(imagem(f, t));
    return i;
}
