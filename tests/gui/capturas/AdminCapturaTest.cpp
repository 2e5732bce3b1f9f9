// Screenshots of the administration windows, written into docs/screenshots (or the folder
// VORA_CAPTURAS names): `scripts/test -L capturas`.
#ifdef VORA_COM_SERVIDOR
#include "client/admin/TfrmCadastroGrupos.h"
#include "client/admin/TfrmCadastroPermissoes.h"
#include "client/admin/TfrmCadastroUsuarios.h"
#include "client/admin/TfrmConfiguracoesGerais.h"
#include "client/admin/TfrmNovoUsuario.h"
#include "tests/gui/AdminAmbiente.h"
#include "tests/gui/capturas/PastaCapturas.h"
#include "tests/gui/capturas/PrincipalCaptura.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace {
// A fixture of its own on top of the administration environment, so the screenshot test gets its
// own name.
class AdminCaptura : public AdminAmbiente {};
} // namespace

TEST_F(AdminCaptura, CapturasAdministracao) {
    const QString destino = pastaCapturas();
    // mkpath creates the folder and its parents, and also succeeds when the folder already exists.
    ASSERT_TRUE(QDir().mkpath(destino)) << destino.toStdString();
    auto gravar = [&](QWidget* w, const char* nome) {
        // Pending events are processed first so layout and painting are finished before the widget
        // is grabbed; the file format follows the .png name.
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(QDir(destino).filePath(nome))) << nome;
    };

    // Permissions, groups and users are created first, so each window opens on a populated list.
    const int mensagens =
        servidor->criarPermissao("Mensagens Fiscal e Folha", {{10003, 10002}, {10002, 10002}});
    const int log = servidor->criarPermissao("Log do servidor", {{10007, 10003}});
    servidor->criarPermissao(
        "Mensagens de todos os sistemas",
        {{10001, 10002}, {10002, 10002}, {10003, 10002}, {10004, 10002}, {10005, 10002}});
    const int operadores = servidor->criarGrupo("Operadores", {mensagens});
    const int auditoria = servidor->criarGrupo("Auditoria", {mensagens, log});
    servidor->criarUsuario("operador", "senha-operador-1", operadores);
    servidor->criarUsuario("auditor", "senha-auditor-1", auditoria);
    servidor->criarUsuario("maria", "senha-maria-1", operadores);

    PrincipalCaptura principal;
    {
        auto* janela = principal.mostrar(new TfrmCadastroUsuarios);
        janela->gridUsuarios->setCurrentCell(3, 0);
        gravar(janela, "usuarios.png");
        // The handler is set before the click that opens the dialog; it grabs the dialog and
        // closes it with Cancel.
        aoAbrir<TfrmNovoUsuario>([&](TfrmNovoUsuario* d) {
            gravar(d, "usuario.png");
            d->btnCancelar->click();
        });
        janela->btnEditarUsuario->click();
    }
    {
        auto* janela = principal.mostrar(new TfrmCadastroGrupos);
        janela->gridGrupos->setCurrentCell(2, 0);
        gravar(janela, "grupos.png");
    }
    {
        auto* janela = principal.mostrar(new TfrmCadastroPermissoes);
        janela->gridPermissao->setCurrentCell(2, 0);
        gravar(janela, "permissoes.png");
    }
    {
        // Settings are written before the configuration window is opened, so it shows these
        // values.
        auto chave = TdmRecursos::abrirChave();
        chave->setValue("servidor", "127.0.0.1");
        chave->setValue("porta", "50000");
        chave->setValue("auto_iniciar", 1);
        // Closed by its own Cancel (deleted later).
        QPointer<TfrmConfiguracoesGerais> janela = principal.mostrar(new TfrmConfiguracoesGerais);
        janela->cbSom->click();
        // Selects the first sound only when the list has any.
        if (janela->lbSons->count() > 0) janela->lbSons->setCurrentRow(0);
        gravar(janela, "configuracoes.png");
        janela->btnCancelar->click();
        // The window is destroyed through deleteLater, so deferred deletes are delivered before
        // the QPointer is checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(janela.isNull());
    }
    EXPECT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
}
#endif
