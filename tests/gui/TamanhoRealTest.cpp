// Every window at the size it really opens in: inside the main window's fixed 800×636 client
// area (maximised there), or the dialogs at their own size. No control is cut off by the window's
// edge, squeezed below the room it needs, or drawn over another; the demo data fills the lists.
#include "client/admin/TfrmConfiguracaoSistema.h"
#include "client/admin/TfrmNovoUsuario.h"
#include "client/admin/TfrmSelecaoPermissao.h"
#include "client/app/TdmRecursos.h"
#include "client/app/TfrmPrincipal.h"
#include "client/messages/TPastaPrograma.h"
#include "client/server/TCM.h"
#include "client/tasks/TfrmAgendamento.h"
#include "client/tasks/TfrmSelecaoArquivoServidor.h"
#include "client/tasks/TfrmSelecaoPastaServidor.h"
#include "client/tasks/TfrmSelecaoTarefa.h"
#include "client/widgets/IShellVORA.h"
#include "client/widgets/PromptsRoteirizados.h"
#include "client/widgets/RegistroJanelas.h"
#include "client/widgets/TControleEdicao.h"
#include "client/widgets/TJanelaVORA.h"
#include "model/TPermissao.h"
#include "model/TTarefa.h"
#include "model/TUsuario.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#ifdef VORA_COM_SERVIDOR
#include "tests/backend/ServidorTeste.h"

namespace {

// A control a person reads or uses, not a piece Qt builds inside another control.
bool controle(const QWidget* w) {
    // Children whose object name starts with qt_ are skipped, so pieces Qt creates inside its own
    // widgets are never judged as controls.
    if (w->objectName().startsWith(QLatin1String("qt_"))) return false;
    // A label counts only when it shows text or a picture; an empty label has nothing that could
    // be cut or covered.
    if (const auto* l = qobject_cast<const QLabel*>(w)) return !l->text().isEmpty() || !l->pixmap().isNull();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w);
}

// Inside a control (a combo's own line edit) or inside scrolled content: not judged here.
bool dentroDeOutro(const QWidget* w, const QWidget* janela) {
    // Walks up the parents and stops at the window itself; the first ancestor that is a control or
    // a scroll area excludes the widget, so a combo box's inner line edit is judged only through
    // the combo.
    for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (controle(p) || qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

// Failure messages need a readable name: the object name, else the quoted label or button text,
// else the class name.
std::string nome(const QWidget* w) {
    const QString n = w->objectName();
    if (!n.isEmpty()) return n.toStdString();
    if (const auto* l = qobject_cast<const QLabel*>(w)) return "\"" + l->text().toStdString() + "\"";
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return "\"" + b->text().toStdString() + "\"";
    return w->metaObject()->className();
}

// The room a control needs: a push button its text and icon (not the style's usual minimum
// width, which the "+" and "-" buttons do without), a memo two lines, others their minimum.
QSize necessario(const QWidget* w) {
    if (const auto* b = qobject_cast<const QPushButton*>(w)) {
        // The ampersand only marks a mnemonic and is not drawn, so "&Salvar" is measured as
        // "Salvar".
        const QString texto = QString(b->text()).remove(QLatin1Char('&'));
        // An icon adds its width plus a 4-pixel gap; without an icon nothing is added.
        const int icone = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        // A 40-pixel text with a 16-pixel icon needs 40 + 20 + 8 = 68 pixels of width, and one
        // font line plus 4 of height.
        return {b->fontMetrics().horizontalAdvance(texto) + icone + 8, b->fontMetrics().height() + 4};
    }
    if (const auto* m = qobject_cast<const QPlainTextEdit*>(w))
        return {70, 2 * m->fontMetrics().lineSpacing() + 2 * m->frameWidth()};
    if (const auto* m = qobject_cast<const QTextEdit*>(w))
        return {70, 2 * m->fontMetrics().lineSpacing() + 2 * m->frameWidth()};
    return w->minimumSizeHint();
}

// What a person would see wrong at the window's present size.
std::vector<std::string> problemas(QWidget* janela) {
    std::vector<std::string> r;
    std::vector<std::pair<const QWidget*, QRect>> vistos;
    // findChildren returns every descendant; each accepted control is compared against all
    // controls accepted before it.
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        // isVisibleTo checks visibility relative to the window, so controls on hidden pages or
        // collapsed panels are not judged.
        if (!w->isVisibleTo(janela) || !controle(w) || dentroDeOutro(w, janela)) continue;
        // The rectangle is mapped into window coordinates so it can be tested against the window
        // and against other controls.
        const QRect area(w->mapTo(janela, QPoint(0, 0)), w->size());
        // Only a rectangle wholly inside the window passes; a control one pixel past the edge is
        // reported.
        if (!janela->rect().contains(area)) r.push_back("cut by the window's edge: " + nome(w));
        const QSize minimo = necessario(w);
        // Falling short in either direction counts; a 60x30 button that needs 68x20 is reported as
        // squeezed.
        if (w->width() < minimo.width() || w->height() < minimo.height())
            r.push_back("squeezed: " + nome(w) + " " + std::to_string(w->width()) + "x" +
                        std::to_string(w->height()) + " < " + std::to_string(minimo.width()) + "x" +
                        std::to_string(minimo.height()));
        // Each overlapping pair is reported once, when the later control is reached; rectangles
        // that only share an edge do not intersect.
        for (const auto& [outro, areaOutro] : vistos)
            if (area.intersects(areaOutro) && !outro->isAncestorOf(w) && !w->isAncestorOf(outro))
                r.push_back("over each other: " + nome(w) + " / " + nome(outro));
        vistos.emplace_back(w, area);
    }
    return r;
}

class TamanhoReal : public ::testing::Test {
protected:
    void SetUp() override {
        servidor = std::make_unique<ServidorTeste>(ServidorTeste::Opcoes{}, true);
        cm = std::make_unique<TCM>();
        // The global CM is pointed at this connection so forms reach the test server; TearDown
        // clears it before the connection is destroyed.
        CM = cm.get();
        cm->DSRestConnection1().setPort(servidor->porta());
        cm->DSRestConnection1().setCommunicationTimeout(30000);
        recursos = std::make_unique<TdmRecursos>(nullptr, false);
        auto* u = new TUsuario;
        // The admin is authenticated and set as current user before any form opens, since forms
        // load data as that user.
        u->fromJSON(cm->getCadastroMetodos()->autenticaUsuario("admin", ServidorTeste::senhaAdmin));
        recursos->setUsuarioCorrente(u);
        cm->DSRestConnection1().setCredenciais("admin", ServidorTeste::senhaAdmin);
        // The temporary folder must exist before the template and sounds are copied into it.
        ASSERT_TRUE(pasta.isValid());
        const QString fonte = QStringLiteral(VORA_PASTA_RECURSOS);
        QDir().mkpath(pasta.filePath("sons"));
        QDir().mkpath(pasta.filePath("templates"));
        // The program folder set below receives the message template and every wav sound, so forms
        // that read from that folder find their files.
        QFile::copy(fonte + "/templates/mensagem.rtf", pasta.filePath("templates/mensagem.rtf"));
        for (const QString& som : QDir(fonte + "/sons").entryList({"*.wav"}))
            QFile::copy(fonte + "/sons/" + som, pasta.filePath("sons/" + som));
        TPastaPrograma::definir(pasta.path());
        principal = new TfrmPrincipal;
        principal->show();
        // The startup timer is stopped right after showing, so its timeout cannot fire while the
        // tests process events.
        principal->TimerInicio->stop();
    }
    void TearDown() override {
        // Teardown runs in reverse of setup: the main window and any deferred deletions go first,
        // then the program folder, the resources, the global CM and the connection, and the server
        // last.
        delete principal;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TPastaPrograma::definir(QString());
        recursos.reset();
        CM = nullptr;
        cm.reset();
        servidor.reset();
    }

    std::unique_ptr<ServidorTeste> servidor;
    std::unique_ptr<TCM> cm;
    std::unique_ptr<TdmRecursos> recursos;
    // The folder and everything copied into it are removed when the fixture is destroyed.
    QTemporaryDir pasta;
    PromptsRoteirizados prompts;
    TfrmPrincipal* principal = nullptr;
};

} // namespace

TEST_F(TamanhoReal, EveryWindowInsideTheMainWindowShowsEveryControlWhole) {
    // Every window below is measured inside this fixed 800x636 main window.
    ASSERT_EQ(principal->size(), QSize(800, 636));
    for (const std::string& n : RegistroJanelas::nomes()) {
        SCOPED_TRACE(n);
        // QPointer becomes null if the window is deleted, so the ASSERT catches a window that
        // failed to open or vanished.
        QPointer<QWidget> janela = RegistroJanelas::abrir(n, nullptr);
        ASSERT_TRUE(janela);
        // Pending events are processed so layouts settle before any measuring.
        QCoreApplication::processEvents();
        EXPECT_LE(janela->width(), 800);
        EXPECT_EQ(problemas(janela), std::vector<std::string>{});
        // The yearly schedule shows the widest date and the repetition.
        if (auto* agenda = qobject_cast<TfrmAgendamento*>(janela.data())) {
            // Each schedule row is selected and each enabled repetition choice clicked, and the
            // window is measured again after each click.
            for (int i = 0; i < agenda->listaAgendamentos.Count(); ++i) {
                agenda->gridAgendamentos->setCurrentCell(i, 0);
                agenda->gridAgendamentosClick();
                for (QRadioButton* b : agenda->rgPeriodicidade->findChildren<QRadioButton*>()) {
                    if (!b->isEnabled()) continue;
                    b->click();
                    QCoreApplication::processEvents();
                    EXPECT_EQ(problemas(janela), std::vector<std::string>{}) << b->text().toStdString();
                }
                agenda->edicao()->concluir();
            }
        }
        if (auto* j = qobject_cast<TJanelaVORA*>(janela.data()))
            if (j->edicao()) j->edicao()->concluir();
        // The window is closed through the shell, its deferred deletion flushed, and its name
        // forgotten in the registry before the next one opens.
        shell().fecharFilha(janela);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RegistroJanelas::esquecer(n);
    }
    // Google Test evaluates the streamed message only on failure, so erros()[0] is read only when
    // the list is not empty.
    EXPECT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
}

TEST_F(TamanhoReal, DialogsShowEveryControlWhole) {
    TUsuario usuario;
    TPermissao permissao;
    TTarefa tarefa;
    // The vector owns every dialog and deletes them all when the test ends, after the loop.
    std::vector<std::unique_ptr<QWidget>> dialogos;
    dialogos.emplace_back(new TfrmNovoUsuario(nullptr, &usuario, true));
    dialogos.emplace_back(new TfrmSelecaoPermissao(nullptr, &permissao));
    dialogos.emplace_back(new TfrmSelecaoTarefa(nullptr, tarefa));
    dialogos.emplace_back(new TfrmConfiguracaoSistema(nullptr));
    auto* pasta = new TfrmSelecaoPastaServidor(nullptr);
    pasta->carregarUnidades(true);
    pasta->carregarPastas("C:\\");
    dialogos.emplace_back(pasta);
    auto* arquivo = new TfrmSelecaoArquivoServidor(nullptr);
    arquivo->carregarUnidades(true);
    dialogos.emplace_back(arquivo);
    for (const auto& d : dialogos) {
        SCOPED_TRACE(d->objectName().toStdString());
        // Each dialog is shown standalone at its own size, not inside the main window.
        d->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(problemas(d.get()), std::vector<std::string>{});
        // Every edit control is concluded before the dialog is hidden.
        for (auto* e : d->findChildren<TControleEdicao*>())
            e->concluir();
        d->hide();
    }
}
#endif
