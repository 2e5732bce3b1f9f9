/*
 * Tests TdmRecursos: the components it is built with, its two permission checks, and what
 * carregarFormularios does with the current user. Each test builds its own TdmRecursos with no
 * parent and no tray, and that instance becomes the global dmRecursos. Users come from
 * usuarioDoGrupo, and permissions are added with concederAoGrupo before the check under test runs.
 * The last test registers a static notification factory, which carregarFormularios uses to make
 * the thread it starts and keeps, and then resets the factory so later tests see none.
 */
#include "client/app/TdmRecursos.h"

#include "model/TUsuario.h"

#include <atomic>

#include <QAction>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Builds a heap user with only a login name and a group id, and no permissions, for handing to
// setUsuarioCorrente.
TUsuario* usuarioDoGrupo(int32_t grupo) {
    auto* u = new TUsuario;
    u->setUsuario("operador");
    u->grupo().setId(grupo);
    return u;
}

// Each call appends one new permission to the user's group, and that permission holds one system
// attribute pairing the attribute kind with a system sigla.
void concederAoGrupo(TUsuario& u, TipoAtributo atributo, const std::string& sigla) {
    auto* p = new TPermissao;
    auto* a = new TAtributoSistema;
    a->Setsigla(sigla);
    a->setAtributo(atributo);
    p->sistemas().Add(a);
    u.grupo().permissoes().Add(p);
}

} // namespace

TEST(TdmRecursos, ComponentsAsDesigned) {
    TdmRecursos dm(nullptr, false);
    EXPECT_EQ(dmRecursos, &dm);
    EXPECT_EQ(dm.chaveRegistro(), "Software\\VA Redovizud\\ZeradovVORA\\");
    EXPECT_EQ(dm.trayIcon->toolTip(), "Zeradov - VORA");
    EXPECT_FALSE(dm.trayIcon->isVisible());
    EXPECT_EQ(dm.Abrir1->text(), "&Exibir");
    EXPECT_EQ(dm.Fechar1->text(), "&Fechar");
    EXPECT_FALSE(dm.Timer->isActive());
    EXPECT_EQ(dm.listaImagens.size(), 3u);
    EXPECT_EQ(dm.usuarioCorrente(), nullptr);
    EXPECT_EQ(dm.balloonTitle, "VORA");
    EXPECT_EQ(dm.balloonHint, "Mensagem de Erro");
}

// Full permission depends only on the group id: group 10001 passes with an empty list, and each of
// the other ids fails even when granted taPermitirTudo on VORA.
TEST(TdmRecursos, FullPermissionIsGroup10001Only) {
    TdmRecursos dm(nullptr, false);
    EXPECT_FALSE(dm.possuiPermissaoTotal());
    dm.setUsuarioCorrente(usuarioDoGrupo(10001)); // empty permission list
    EXPECT_TRUE(dm.possuiPermissaoTotal());
    for (int32_t outro : {0, 10000, 10002, 11001}) {
        dm.setUsuarioCorrente(usuarioDoGrupo(outro));
        concederAoGrupo(*dm.usuarioCorrente(), taPermitirTudo, "VORA");
        EXPECT_FALSE(dm.possuiPermissaoTotal()) << outro;
    }
}

// Only taVizualizar on sigla VORA grants the log permission; another attribute on VORA, or the
// same attribute on KORA, leaves it false.
TEST(TdmRecursos, LogPermissionNeedsAttribute10003OnVORA) {
    TdmRecursos dm(nullptr, false);
    EXPECT_FALSE(dm.possuiPermissaoLog());

    dm.setUsuarioCorrente(usuarioDoGrupo(10002));
    concederAoGrupo(*dm.usuarioCorrente(), taReceberMensagens, "VORA");
    concederAoGrupo(*dm.usuarioCorrente(), taVizualizar, "KORA");
    EXPECT_FALSE(dm.possuiPermissaoLog());

    concederAoGrupo(*dm.usuarioCorrente(), taVizualizar, "VORA");
    EXPECT_TRUE(dm.possuiPermissaoLog());
}

TEST(TdmRecursos, CarregarFormulariosSetsTheTimerFromTheUsersPeriod) {
    TdmRecursos dm(nullptr, false);
    dm.setUsuarioCorrente(usuarioDoGrupo(10001));
    dm.usuarioCorrente()->configuracao().setTempoVerificacaoNotificacao(5);
    dm.carregarFormularios();
    // A period of 5 gives 300000 ms, so the period is read as minutes: 5 × 60 × 1000.
    EXPECT_EQ(dm.Timer->interval(), 300000);
    EXPECT_TRUE(dm.Abrir1->isEnabled());
    EXPECT_TRUE(dm.Fechar1->isEnabled());
}

TEST(TdmRecursos, CarregarFormulariosStartsTheRegisteredPollerAndOwnsIt) {
    int destruidos = 0;
    std::atomic<bool> rodou{false};
    class Poller : public QThread {
    public:
        Poller(QSystemTrayIcon* t, int& d, std::atomic<bool>& r) : bandeja(t), destruidos(d), rodou(r) {}
        QSystemTrayIcon* bandeja;
        int& destruidos;
        std::atomic<bool>& rodou;
        ~Poller() override { ++destruidos; }

    protected:
        void run() override { rodou = true; }
    };
    QSystemTrayIcon* recebido = nullptr;
    // The factory is static and receives the tray icon that the poller should use; it is cleared
    // at the end so that no other test starts a poller.
    TdmRecursos::registrarFabricaNotificacoes([&](QSystemTrayIcon* t) -> QThread* {
        recebido = t;
        return new Poller(t, destruidos, rodou);
    });
    {
        TdmRecursos dm(nullptr, false);
        dm.carregarFormularios(); // no user yet: no poller
        EXPECT_EQ(dm.notificacoes(), nullptr);
        dm.setUsuarioCorrente(usuarioDoGrupo(10002));
        dm.carregarFormularios();
        ASSERT_NE(dm.notificacoes(), nullptr);
        EXPECT_EQ(recebido, dm.trayIcon);
        // wait() is true for a thread never started too: what tells is that run() ran.
        dm.notificacoes()->wait();
        EXPECT_TRUE(rodou);
        EXPECT_EQ(dm.Timer->interval(), 0); // a period of 0: the poller sets its own
    }
    // Leaving the scope destroys dm, which must delete the poller exactly once.
    EXPECT_EQ(destruidos, 1);
    TdmRecursos::registrarFabricaNotificacoes(nullptr);
}
