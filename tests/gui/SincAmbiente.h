#pragma once
// Shared by the synchronisation window tests: the reference server in-process with its demo
// companies (KORA, LUVE, TANE, WEXO and MIRO bases), the client's connection logged in as admin,
// scripted prompts, an answerer for the modal dialogs the windows open, and helpers that act on
// the grid as an operator does.
#ifdef VORA_COM_SERVIDOR

#include "client/sync/FormatosSinc.h"
#include "client/sync/TComboCelula.h"
#include "client/sync/TModeloSincronizacao.h"
#include "client/sync/TfrmSelecionarBasesListarNaSinc.h"
#include "client/sync/TfrmSelecionarSistema.h"
#include "client/sync/TfrmSincInicial.h"
#include "client/sync/TfrmTarefaSincronizacao.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/TControleEdicao.h"
#include "model/Texto.h"
#include "tests/gui/AmbienteLogado.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Acts on each modal dialog as it opens, with the queued actions in order. A dialog nobody
// expected is recorded and closed (the system question answered with KORA, as it cannot be
// skipped), so a test never hangs; the fixture's TearDown then fails the test.
class RespostasModais {
public:
    using Acao = std::function<void(QWidget*)>;

    RespostasModais() {
        fTimer.setInterval(5);
        QObject::connect(&fTimer, &QTimer::timeout, [this] { verificar(); });
        fTimer.start();
    }

    void depois(Acao a) { fAcoes.push_back(std::move(a)); }
    // A dialog the test shows and drives itself.
    void ignorar(QWidget* w) { fIgnorados.push_back(w); }
    // Object names of the dialogs seen, in order.
    const std::vector<std::string>& vistos() const { return fVistos; }
    const std::vector<std::string>& inesperados() const { return fInesperados; }
    bool pendentes() const { return !fAcoes.empty(); }
    void limpar() {
        fAcoes.clear();
        fVistos.clear();
        fInesperados.clear();
    }

private:
    void verificar() {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || m == fAtual) return;
        for (const QPointer<QWidget>& i : fIgnorados)
            if (i == m) return;
        fAtual = m;
        fVistos.push_back(m->objectName().toStdString());
        const QPointer<QWidget> vivo(m);
        if (!fAcoes.empty()) {
            Acao a = std::move(fAcoes.front());
            fAcoes.pop_front();
            a(m);
        } else {
            fInesperados.push_back(m->objectName().toStdString());
            if (auto* s = qobject_cast<TfrmSelecionarSistema*>(m))
                s->btnKORA->click();
            else if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
        }
        // A dialog closed by its action may come back (the system question): look again.
        if (!vivo || !vivo->isVisible()) fAtual = nullptr;
    }

    QTimer fTimer;
    QPointer<QWidget> fAtual;
    std::vector<QPointer<QWidget>> fIgnorados;
    std::deque<Acao> fAcoes;
    std::vector<std::string> fVistos;
    std::vector<std::string> fInesperados;
};

class SincAmbiente : public AmbienteLogado {
protected:
    // The demo's bases, all of them.
    static nlohmann::ordered_json todasAsBases(const char* sincronizar = "TRUE") {
        nlohmann::ordered_json sel = nlohmann::ordered_json::array();
        for (auto [sis, base] : {std::pair{"KORA", "PRINCIPAL"},
                                 {"KORA", "FILIAL"},
                                 {"LUVE", "PRINCIPAL"},
                                 {"LUVE", "DEPARTAMENTO_PESSOAL"},
                                 {"TANE", "PRINCIPAL"},
                                 {"TANE", "CONTABIL2"},
                                 {"WEXO", "PRINCIPAL"},
                                 {"MIRO", "ESCRITORIO"}})
            sel.push_back({{"sistema", sis}, {"base", base}, {"sincronizar", sincronizar}});
        return sel;
    }

    SincAmbiente() : AmbienteLogado(Opcoes{.demo = true, .tempoLimite = 60000}) {}

    void TearDown() override {
        // A dialog closed for the test, or an answer it queued for a dialog that never came, is a failure.
        EXPECT_TRUE(modais.inesperados().empty())
            << "dialogs nobody expected: " << juntar(modais.inesperados());
        EXPECT_FALSE(modais.pendentes()) << "an answer queued for a dialog that never opened";
        EXPECT_EQ(prompts.naoUsadas(), 0u) << "answers queued for boxes that never opened";
        modais.limpar();
        delete janela.data();
        AmbienteLogado::TearDown();
    }

    // Every demo base selected and processed, as an earlier session left them.
    void prepararServidor() {
        CM->getTarefaMetodos()->inserirBasesSincronizacao(todasAsBases());
        CM->getTarefaMetodos()->processarSincronizacao();
    }

    // Opens the window and waits for its first load (the system question answered with
    // `sistema`).
    TfrmTarefaSincronizacao* abrir(const char* sistema = "KORA") {
        modais.depois([sistema](QWidget* w) {
            auto* s = qobject_cast<TfrmSelecionarSistema*>(w);
            ASSERT_TRUE(s) << w->objectName().toStdString();
            s->findChild<QPushButton*>(QStringLiteral("btn") + QLatin1String(sistema))->click();
        });
        janela = new TfrmTarefaSincronizacao;
        janela->resize(1200, 700);
        janela->show();
        EXPECT_TRUE(aguardar([this] { return !janela->lbSisBase->text().isEmpty(); }));
        return janela.data();
    }

    // The server's listing, as getEmpresasSincronizacao returns it.
    static nlohmann::ordered_json listagem() {
        return CM->getTarefaMetodos()->getEmpresasSincronizacao(nlohmann::ordered_json{{"ordem", "cnpj"}});
    }
    static nlohmann::ordered_json linhaServidor(const std::string& cnpj) {
        for (const auto& e : listagem())
            if (e["cnpj"] == cnpj) return e;
        return nullptr;
    }

    // First grid row whose cells satisfy `condicao` (-1 when none).
    static int linhaOnde(TfrmTarefaSincronizacao* j, const std::function<bool(int)>& condicao) {
        for (int l = TModeloSincronizacao::linhasCabecalho; l < j->modelo()->rowCount(); ++l)
            if (condicao(l)) return l;
        return -1;
    }
    // First row whose LUVE base has several matches (-1 when none).
    static int linhaAmbigua(TfrmTarefaSincronizacao* j) {
        return linhaOnde(j,
                         [j](int l) { return j->modelo()->texto(l, 6) == TModeloSincronizacao::maisDeUm; });
    }
    // Number of base cells of row `l` showing a base.
    static int basesEncontradas(TfrmTarefaSincronizacao* j, int l) {
        int n = 0;
        for (int c = 2; c < 12; c += 2) {
            const QString t = j->modelo()->texto(l, c);
            n += t != TModeloSincronizacao::nenhumResultado && t != TModeloSincronizacao::nenhumSelecionado &&
                 t != TModeloSincronizacao::maisDeUm;
        }
        return n;
    }
    static std::string digitos(TfrmTarefaSincronizacao* j, int l) {
        return FormatosSinc::semSeparadores(j->modelo()->texto(l, 0).toStdString());
    }

    // Selects a cell as a click does.
    static void selecionar(TfrmTarefaSincronizacao* j, int linha, int coluna) {
        j->GridSincronizacao->setCurrentIndex(j->modelo()->index(linha, coluna));
    }
    // Double click on a cell: selects it, then the double click handler.
    static void duploClique(TfrmTarefaSincronizacao* j, int linha, int coluna) {
        selecionar(j, linha, coluna);
        j->GridSincronizacaoDblClick();
    }
    // Picks item `item` of the open cell editor and closes its list, as the operator does.
    static void escolher(TfrmTarefaSincronizacao* j, int item) {
        j->cbOpcoes->setCurrentIndex(item);
        j->cbOpcoes->hidePopup();
        QApplication::processEvents();
    }
    static void escolherTexto(TfrmTarefaSincronizacao* j, const QString& texto) {
        const int i = j->cbOpcoes->findText(texto, Qt::MatchExactly);
        ASSERT_GE(i, 0) << texto.toStdString();
        escolher(j, i);
    }

    // Whether a screen reader that walks `janela`'s accessible objects reaches `alvo`. A table's
    // cells are not walked: a table lists its cells only, so what lies over a cell must be
    // reachable elsewhere.
    static bool alcancado(QWidget* janela, QWidget* alvo) {
        const std::function<bool(QAccessibleInterface*)> procurar = [&](QAccessibleInterface* i) {
            if (!i) return false;
            if (i->object() == alvo) return true;
            if (i->role() == QAccessible::Table) return false;
            for (int k = 0; k < i->childCount(); ++k)
                if (procurar(i->child(k))) return true;
            return false;
        };
        return procurar(QAccessible::queryAccessibleInterface(janela));
    }
    // Where `w` is on the screen, and where the cell (`linha`, `coluna`) of `grade` is.
    static QRect naTela(const QWidget* w) { return {w->mapToGlobal(QPoint(0, 0)), w->size()}; }
    static QRect naTela(const QAbstractItemView* grade, int linha, int coluna) {
        const QRect r = grade->visualRect(grade->model()->index(linha, coluna));
        return {grade->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }
    // The tooltip a pause of the mouse over the cell (`linha`, `coluna`) of `grade` shows
    // (empty: none).
    static QString dicaDaCelula(QAbstractItemView* grade, int linha, int coluna) {
        QToolTip::hideText();
        // The last tip fades out on a timer.
        aguardar([] { return !QToolTip::isVisible(); }, 5000);
        const QRect r = grade->visualRect(grade->model()->index(linha, coluna));
        QHelpEvent e(QEvent::ToolTip, r.center(), grade->viewport()->mapToGlobal(r.center()));
        QApplication::sendEvent(grade->viewport(), &e);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    static std::string juntar(const std::vector<std::string>& nomes) {
        std::string r;
        for (const auto& n : nomes)
            r += (r.empty() ? "" : ", ") + n;
        return r;
    }

    static bool aguardar(const std::function<bool()>& condicao, int ms = 60000) {
        return aguardarEvento(condicao, ms);
    }

    RespostasModais modais;
    QPointer<TfrmTarefaSincronizacao> janela;
};

#endif
