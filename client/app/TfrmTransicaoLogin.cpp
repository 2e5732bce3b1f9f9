/*
 * Runs the authentication worker behind a modal, animated dialog. The constructor builds the
 * widgets, pre-renders 18 frames into hidden labels named Image1 to Image18, creates the worker
 * without starting it and arms a 100 ms one-shot timer. The timer's handler starts the worker and
 * cycles the frames until the worker ends or a cancel is asked for. While that loop runs,
 * Cancelar, the title-bar close and reject only raise Cancelado. The destructor cancels and waits
 * for any worker still held.
 */
#include "client/app/TfrmTransicaoLogin.h"

#include "client/app/TThreadAutenticaUsuario.h"
#include "client/app/TdmRecursos.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Janelas.h"
#include "model/ErroVORA.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>

QPixmap TfrmTransicaoLogin::quadro(int n) {
    QPixmap pm(100, 100);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centro(50, 50);
    // Twelve dots around a ring; the head moves 20 degrees a frame, the tail fades behind it.
    const double cabeca = (n - 1) * 20.0;
    // Frame n puts the brightest dot at (n - 1) * 20 degrees, turning anticlockwise from the right
    // because y is subtracted, and the 18 dots at 20-degree steps close the ring. Example: for n =
    // 1 the head is at (86, 50), the dot at k = 7 has alpha 59 and radius 3.35, and every dot from
    // k = 8 on has alpha 30 and radius 3.
    for (int k = 0; k < 18; ++k) {
        const double angulo = (cabeca - k * 20.0) * M_PI / 180.0;
        const QPointF pos(centro.x() + 36 * std::cos(angulo), centro.y() - 36 * std::sin(angulo));
        const int alfa = k < 8 ? 255 - k * 28 : 30;
        const double raio = k < 8 ? 6.5 - k * 0.45 : 3.0;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 128, 128, alfa));
        p.drawEllipse(pos, raio, raio);
    }
    // A chevron in the main window's title-band colour is drawn over the ring in every frame.
    p.setPen(QPen(QColor(0x3C, 0x3F, 0x41), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(38, 38), QPointF(50, 64), QPointF(62, 38)}));
    return pm;
}

TfrmTransicaoLogin::TfrmTransicaoLogin(QWidget* owner, const std::string& usuario, const std::string& senha)
    : QDialog(owner), fUsuario(usuario), fSenha(senha) {
    setObjectName(QLatin1String(Janelas::TransicaoLogin));
    setWindowTitle(QStringLiteral("VORA"));
    setModal(true);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(320, 230);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF7, 0xF7, 0xF7));
    setPalette(pal);

    imgTransicao = new QLabel(this);
    imgTransicao->setObjectName(QStringLiteral("imgTransicao"));
    imgTransicao->setGeometry(110, 12, 100, 100);
    imgTransicao->setAlignment(Qt::AlignCenter);

    lbStatusTitulo = new QLabel(this);
    lbStatusTitulo->setObjectName(QStringLiteral("lbStatusTitulo"));
    lbStatusTitulo->setGeometry(10, 120, 300, 22);
    lbStatusTitulo->setAlignment(Qt::AlignCenter);
    QFont ft = lbStatusTitulo->font();
    ft.setPixelSize(14);
    ft.setBold(true);
    lbStatusTitulo->setFont(ft);
    lbStatusDetalhe = new QLabel(this);
    lbStatusDetalhe->setObjectName(QStringLiteral("lbStatusDetalhe"));
    lbStatusDetalhe->setGeometry(10, 144, 300, 20);
    lbStatusDetalhe->setAlignment(Qt::AlignCenter);
    lbStatusDetalhe->setStyleSheet(QStringLiteral("color:#505050;"));

    // timerIniciarTimer looks these frames up by object name. If a lookup fails, the previous
    // picture stays on screen.
    for (int i = 1; i <= 18; ++i) {
        auto* img = new QLabel(this);
        img->setObjectName(QStringLiteral("Image%1").arg(i));
        img->setPixmap(quadro(i));
        img->setScaledContents(true);
        img->setVisible(false);
    }

    SpeedButton1 = new QPushButton(QStringLiteral("Cancelar"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(110, 180, 100, 32);
    SpeedButton1->setAutoDefault(false);
    connect(SpeedButton1, &QPushButton::clicked, this, GuardaUI::envolver([this] { SpeedButton1Click(); }));

    timerIniciar = new QTimer(this);
    timerIniciar->setObjectName(QStringLiteral("timerIniciar"));
    timerIniciar->setInterval(100);
    timerIniciar->setSingleShot(true);
    connect(timerIniciar, &QTimer::timeout, this, GuardaUI::envolver([this] { timerIniciarTimer(); }));
    // The worker and the animation begin from the event loop, 100 ms later, rather than inside the
    // constructor.
    timerIniciar->start();

    Cancelado = false;
    lbStatusTitulo->clear();
    lbStatusDetalhe->clear();
    fAutenticacao =
        std::make_unique<TThreadAutenticaUsuario>(fUsuario, fSenha, lbStatusTitulo, lbStatusDetalhe);
    connect(fAutenticacao.get(), &TThreadAutenticaUsuario::status, this,
            [this](const QString& a, const QString& b) { historicoStatus.emplace_back(a, b); });
    // The user read by the worker becomes the current user here, on the user-interface thread.
    connect(fAutenticacao.get(), &TThreadAutenticaUsuario::usuarioLido, this,
            [](std::shared_ptr<TUsuario> u) {
                if (dmRecursos) dmRecursos->adotarUsuario(std::move(u));
            });

    // Centres the dialog on the owner's screen. With no owner, placement is left to the window
    // system.
    if (owner && owner->screen()) move(owner->screen()->geometry().center() - rect().center());
}

TfrmTransicaoLogin::~TfrmTransicaoLogin() {
    // FormClose cancels and waits for a worker that is still held, then drops it. After that,
    // later calls do nothing.
    FormClose();
}

void TfrmTransicaoLogin::timerIniciarTimer() {
    timerIniciar->stop();
    fAnimando = true;
    fAutenticacao->start();
    int i = 1;
    for (;;) {
        if (auto* img = findChild<QLabel*>(QStringLiteral("Image%1").arg(i))) {
            imgTransicao->setPixmap(img->pixmap());
            historicoQuadros.push_back(i);
        }
        esperarProcessando(intervaloQuadroMs);
        // The finish check comes before the cancel check, so a worker that has just ended is never
        // flagged as cancelled. A click takes effect only at the next frame boundary.
        if (fAutenticacao->isFinished()) break;
        // Cycles 1 to 18: after i = 18 comes 18 % 18 + 1 = 1.
        i = i % 18 + 1;
        if (Cancelado) {
            if (!fAutenticacao->isFinished()) fAutenticacao->setCancelado(true);
            break;
        }
    }
    // fAnimando is cleared before done, so close and reject are no longer turned into cancels. The
    // result is always Rejected, and the outcome is read from the worker and from
    // certificadoDesconhecido.
    fAnimando = false;
    done(QDialog::Rejected);
    fAutenticacao->wait();
    // Deliver the last status lines and the user before the window goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    // An unknown certificate on an interactive login returns without raising, even if the worker
    // also reports errors, and leaves the trust question to the login.
    if (perguntarConfianca && fAutenticacao->motivoCertificado() == ErroCertificado::Motivo::Desconhecido) {
        fCertificadoDesconhecido = true;
        return;
    }
    // Any other failure leaves this handler as an ErroVORA carrying the worker's message.
    if (fAutenticacao->possuiErros()) throw ErroVORA(fAutenticacao->mensagemErro());
}

void TfrmTransicaoLogin::SpeedButton1Click() {
    // Only sets the flag. The frame loop polls it after each wait.
    Cancelado = true;
}

void TfrmTransicaoLogin::FormClose() {
    if (fAutenticacao) {
        fAutenticacao->setCancelado(true);
        fAutenticacao->wait();
        fAutenticacao.reset();
    }
}

void TfrmTransicaoLogin::closeEvent(QCloseEvent* e) {
    // Closing by the title bar while the thread works is a cancel; the window closes when the
    // thread has ended.
    if (fAnimando) {
        Cancelado = true;
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TfrmTransicaoLogin::reject() {
    // Esc and other rejects are handled like the close button while the animation runs.
    if (fAnimando) {
        Cancelado = true;
        return;
    }
    QDialog::reject();
}
