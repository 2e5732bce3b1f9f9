// The backup task editor against the reference server with the demo data: the round trip of
// every field, the options of each system, the warnings of Save, the company exclusion rule
// and the optional folders of KORA as the server sees them.
#include "client/tasks/TfrmTarefaBackup.h"

#include <gtest/gtest.h>

// mesmaUnidade compares drive letters ignoring case, so "c:\bkp\" against "C:\QZMARK\" is true. A
// UNC path or an empty string never matches a lettered path.
TEST(TarefaBackup, MesmaUnidade) {
    const struct {
        const char* a;
        const char* b;
        bool mesma;
    } casos[] = {
        {"C:\\BKP\\", "C:\\QZMARK\\", true},
        {"c:\\bkp\\", "C:\\QZMARK\\", true},
        {"D:\\BACKUP\\", "C:\\QZMARK\\", false},
        {"\\\\SRV\\X\\", "C:\\QZMARK\\", false},
        {"", "C:\\QZMARK\\", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TfrmTarefaBackup::mesmaUnidade(c.a, c.b), c.mesma) << c.a;
}

#ifdef VORA_COM_SERVIDOR
#include "backend/Consulta.h"
#include "backend/agenda/TAgendador.h"
#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/sistemas/TSistemasIrmaos.h"
#include "backend/tarefas/TAreaTarefas.h"
#include "client/tasks/TCamposTarefa.h"
#include "client/tasks/TfrmSelecaoPastaServidor.h"
#include "client/widgets/TControleEdicao.h"
#include "client/widgets/TRotuloLink.h"
#include "tests/gui/TarefasAmbiente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The flags each same-drive question must carry, OR'ed from three bits. They are compared whole,
// so any extra or missing bit fails the check.
constexpr unsigned avisoPadraoNao = 0x4u | 0x30u | 0x100u;
// The expected texts are compared byte for byte with what Prompts records. Any change of wording,
// accents or line breaks in the editor must be made here too.
const char* const textoMesmaUnidade =
    "ATENÇÃO: O destino de gravação está na mesma unidade da base de dados.\n\n"
    "Se ocorrer uma falha nesta unidade de disco você poderá perder todos os dados, inclusive a cópia.\n\n"
    "É altamente recomendável salvar a cópia em outra unidade de disco.\n\n"
    "Confirma a gravação neste destino?";
// Asked only after a Yes to textoMesmaUnidade, as the answer table below shows.
const char* const textoRepetindo = "Repetindo:\n\n"
                                   "É altamente recomendável salvar a cópia em outra unidade de disco.\n\n"
                                   "Confirma a gravação neste destino?";
// Asked when the filters field holds non-blank text. A field of spaces alone asks nothing.
const char* const textoFiltros = "ATENÇÃO: A Cópia será efetuada com 'Filtros de Exceções'.\n"
                                 "O sistema poderá não copiar alguns arquivos importantes.\n"
                                 "O uso dos filtros é de sua total responsabilidade.\n"
                                 "Confirma mesmo assim?";
// Asked when exactly one base is checked. With two bases it is not asked.
const char* const textoUmaBase = "ATENÇÃO: Apenas uma Base foi selecionada.\n"
                                 "Será realizado o Backup apenas das empresas selecionadas.\n"
                                 "Confirma mesmo assim?";

// Each test owns at most one editor window through janela. abrir and fechar keep it to one, and
// TearDown closes it before the environment goes away.
class TarefaBackupServidor : public TarefasAmbiente {
protected:
    // The base environment's SetUp runs first, since servidor, criarPasta and the demo data come
    // from it. Company 3 gets a non-zero dataBaixa, so the editor lists only companies 1, 2 and 4
    // of TESTE.
    void SetUp() override {
        TarefasAmbiente::SetUp();
        TSistemasIrmaos irmaos(servidor->ctx().raizSistemas());
        irmaos.criarBase("KORA", "TESTE");
        TBaseEmpresas b(irmaos.arquivoBase("KORA", "TESTE"));
        for (auto [codigo, nome, baixa] :
             {std::tuple{1, "Alfa", "0"}, std::tuple{2, "Beta", "0"},
              std::tuple{3, "Gama Encerrada", "20240131"}, std::tuple{4, "Delta", "0"}}) {
            TRegistroEmpresa r;
            r.codigo = codigo;
            r.setValor("nome", nome);
            r.setValor("dataBaixa", baixa);
            b.inserir(r);
        }
        // C:\BKP is on the same drive as the systems path and drives the same-drive warnings.
        // D:\BACKUP\NOVO is the two-level folder that escolherDestino opens.
        criarPasta("C:\\BKP");
        criarPasta("D:\\BACKUP\\NOVO");
    }
    // The window is closed before the environment's own TearDown, so no open edit outlives the
    // fixture.
    void TearDown() override {
        fechar();
        TarefasAmbiente::TearDown();
    }

    // Any previous window is closed first, so each call yields a fresh editor that reads the
    // server's current tasks. criar runs the first load on the finished object.
    TfrmTarefaBackup* abrir() {
        fechar();
        janela = TfrmTarefaGenerica::criar<TfrmTarefaBackup>(nullptr);
        janela->resize(1000, 680);
        janela->show();
        return janela.data();
    }
    // concluir ends any pending edit before the delete. Because janela is a QPointer it becomes
    // null after the delete, so a second fechar does nothing.
    void fechar() {
        if (janela) {
            janela->edicao()->concluir();
            delete janela.data();
        }
    }

    // The raw JSON of every task of type 10004 as the server returns it. It is not the client's
    // cached list.
    nlohmann::ordered_json tarefas() {
        return servidor->get("TTarefaMetodos", "getTarefasPorTipo", {"10004"}).resultado();
    }
    // A field's values as the client reads them (the wire form doubles backslashes).
    static nlohmann::ordered_json valores(const nlohmann::ordered_json& tarefa, const std::string& nome) {
        // Returns null JSON when the field is absent, so a test can tell an absent field from an
        // empty list.
        TTarefa t;
        t.fromJSON(tarefa);
        if (!TCamposTarefa::possui(t, nome)) return nullptr;
        return TCamposTarefa::linhas(t, nome);
    }
    // Returns the first task whose description matches, or null JSON. The removal checks rely on
    // that null through is_null.
    static nlohmann::ordered_json porDescricao(const nlohmann::ordered_json& lista, const std::string& d) {
        for (const auto& t : lista)
            if (t["descricao"] == d) return t;
        return nullptr;
    }

    // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
    // editor's reaction to the operator's choice. A failed ASSERT here returns only from this
    // helper, and the calling test goes on.
    static void escolherSistema(TfrmTarefaBackup* j, const QString& texto) {
        const int i = j->cbSistema->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        j->cbSistema->setCurrentIndex(i);
        emit j->cbSistema->activated(i);
    }
    // Requires exactly one exact match. The check state change reaches the editor as the
    // operator's click on that base would.
    static void marcarBase(TfrmTarefaBackup* j, const QString& base, bool marcar = true) {
        const auto achados = j->clbBases->findItems(base, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1) << base.toStdString();
        achados.first()->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
    }
    // Returns the texts in list order. With soMarcados set, only the checked entries are kept.
    static QStringList itens(const QListWidget* l, bool soMarcados = false) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            if (!soMarcados || l->item(i)->checkState() == Qt::Checked) r << l->item(i)->text();
        return r;
    }
    // Text typed by the operator (an edit, unlike setText alone).
    static void digitar(QLineEdit* e, const QString& texto) {
        // setText alone does not emit textEdited, so the signal is emitted here for the editor to
        // count the change as an edit.
        e->setText(texto);
        emit e->textEdited(texto);
    }
    // The editor is in edit mode exactly when both Save and Cancel are enabled.
    static bool editando(const TfrmTarefaGenerica* j) {
        return j->btnSalvar->isEnabled() && j->btnCancelar->isEnabled();
    }
    // Matches the description in column 1 and selects column 0 of that row. Changing the current
    // cell is what shows the task.
    static void selecionarLinha(TfrmTarefaGenerica* j, const QString& descricao) {
        for (int i = 0; i < j->gridTarefas->rowCount(); ++i)
            if (j->gridTarefas->item(i, 1) && j->gridTarefas->item(i, 1)->text() == descricao) {
                j->gridTarefas->setCurrentCell(i, 0);
                return;
            }
        ADD_FAILURE() << "no row " << descricao.toStdString();
    }
    // Opens `pastas` of drive D: one inside the other through the server folder dialog that
    // "Editar" opens, then Ok.
    void escolherDestino(TfrmTarefaBackup* j, const QStringList& pastas) {
        // The first lambda acts on the dialog once it is shown. The second opens it by emitting
        // clicado on the "Editar" link. Each folder is entered by a double-click on its entry
        // before Ok.
        comDialogo<TfrmSelecaoPastaServidor, int>(
            frmSelecaoPastaServidor,
            [&](TfrmSelecaoPastaServidor* d) {
                d->cbUnidades->setCurrentText("D:");
                d->cbUnidadesChange();
                for (const QString& pasta : pastas) {
                    const auto achados = d->lbPastas->findItems(pasta, Qt::MatchExactly);
                    ASSERT_FALSE(achados.isEmpty()) << pasta.toStdString();
                    d->lbPastas->setCurrentItem(achados.last());
                    d->lbPastasDblClick();
                }
                d->btnOk->click();
            },
            [&] {
                emit j->lbEditarCaminho->clicado();
                return 0;
            });
    }

    // A QPointer, so a window deleted elsewhere reads as null here instead of dangling.
    QPointer<TfrmTarefaBackup> janela;
};

} // namespace

// The demo's first task is shown without entering edit mode and without any prompt. The
// single-base combo is hidden because backup bases are chosen in the checked list clbBases.
TEST_F(TarefaBackupServidor, MostraATarefaDaDemonstracao) {
    TfrmTarefaBackup* j = abrir();
    EXPECT_EQ(j->windowTitle(), "Tarefas - BACKUP Cópias de Segurança");
    EXPECT_EQ(j->contextoAjuda(), 100602);
    EXPECT_EQ(j->objectName(), "frmTarefaBackup");
    EXPECT_TRUE(j->cbBases->isHidden());
    EXPECT_TRUE(j->Base->isHidden());
    // This is the same path the MesmaUnidade cases use as their second argument.
    EXPECT_EQ(j->configuracaoTarefa().caminhoSistemas(), "C:\\QZMARK\\");
    ASSERT_NE(j->tarefaCorrente(), nullptr);
    EXPECT_EQ(j->tarefaCorrente()->descricao(), "Backup KORA Principal");
    // Six visible systems, the options by position; RUPA is never offered.
    EXPECT_EQ(j->cbSistema->count(), 6);
    EXPECT_EQ(j->cbSistema->currentText(), "KORA-Escrita Fiscal");
    EXPECT_EQ(j->sistemaSelecionado()->sigla(), "KORA");
    EXPECT_EQ(itens(j->clbBases), (QStringList{"FILIAL", "PRINCIPAL", "TESTE"}));
    EXPECT_EQ(itens(j->clbBases, true), QStringList{"PRINCIPAL"});
    EXPECT_FALSE(j->PainelEmpresas->isHidden());
    // Every company is checked, which is how a task that excludes none is shown.
    EXPECT_EQ(itens(j->clbEmpresas, true), itens(j->clbEmpresas)) << "nothing left out";
    EXPECT_GT(j->clbEmpresas->count(), 0);
    EXPECT_EQ(j->mCaminho->toPlainText(), "D:\\BACKUP\\");
    EXPECT_TRUE(j->cbNomeComposto->isChecked());
    EXPECT_FALSE(j->cbXmlReinf->isHidden());
    EXPECT_FALSE(j->cbXmlReinf->isChecked()) << "the stored value, not the new-task default";
    EXPECT_TRUE(j->cbXmlEsocial->isHidden());
    EXPECT_FALSE(j->lbCopiaXml->isHidden());
    // The demo's systems folder has the cache folder and the RUPA configuration file.
    EXPECT_FALSE(j->cbCache->isHidden());
    EXPECT_FALSE(j->cbRUPA->isHidden());
    EXPECT_FALSE(j->cbCache->isChecked());
    EXPECT_FALSE(j->cbRUPA->isChecked()) << "the stored value after the folder check";
    EXPECT_FALSE(editando(j));
    // The streamed front() is evaluated only when the check fails, that is only when the list is
    // non-empty, so it never reads an empty vector.
    EXPECT_TRUE(prompts.textos().empty()) << prompts.textos().front();
}

// Builds a new KORA task on base TESTE, saves it, reads it back from the server and on screen,
// then moves between one and two bases. The description starts as "Backup Sistema " with a
// trailing space, and choosing a system appends its first four characters.
TEST_F(TarefaBackupServidor, IdaEVoltaDeTodosOsCamposEExclusaoDeEmpresas) {
    TfrmTarefaBackup* j = abrir();
    j->btnAdicionar->click();
    EXPECT_TRUE(j->tarefaInserida());
    EXPECT_EQ(j->cbSistema->currentIndex(), -1);
    EXPECT_EQ(j->clbBases->count(), 0);
    EXPECT_EQ(j->edDescricao->text(), "Backup Sistema ");
    EXPECT_EQ(j->mCaminho->toPlainText(), "");
    EXPECT_TRUE(j->cbRUPA->isHidden());
    EXPECT_TRUE(editando(j));

    escolherSistema(j, "KORA-Escrita Fiscal");
    EXPECT_EQ(j->edDescricao->text(), "Backup Sistema KORA");
    EXPECT_TRUE(j->cbXmlReinf->isChecked()) << "KORA on a new task";
    EXPECT_TRUE(j->btnTodasBases->isEnabled());
    EXPECT_TRUE(j->PainelEmpresas->isHidden()) << "no base checked yet";
    // Only after a base is checked does the company panel appear, listing TESTE's active
    // companies, all checked.
    marcarBase(j, "TESTE");
    EXPECT_FALSE(j->PainelEmpresas->isHidden());
    EXPECT_EQ(itens(j->clbEmpresas), (QStringList{"1 - Alfa", "2 - Beta", "4 - Delta"}));
    EXPECT_EQ(itens(j->clbEmpresas, true).size(), 3) << "every company copied at first";
    // Unchecks "2 - Beta". The stored listaCodigosEmpresas then holds this excluded company, not
    // the copied ones.
    j->clbEmpresas->item(1)->setCheckState(Qt::Unchecked);
    escolherDestino(j, {"BACKUP", "NOVO"});
    EXPECT_EQ(j->mCaminho->toPlainText(), "D:\\BACKUP\\NOVO\\");
    j->edFiltros->setText("*.tmp");
    j->cbNomeComposto->setChecked(true);
    j->cbCache->setChecked(true);
    j->edDescricao->setText("Cópia da base de teste");
    // No answers are queued, yet the task is saved after both confirmations, which come in this
    // order: filters first, then single base.
    j->btnSalvar->click();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros().front();
    EXPECT_EQ(prompts.textos(), (std::vector<std::string>{textoFiltros, textoUmaBase}));

    auto t = porDescricao(tarefas(), "Cópia da base de teste");
    ASSERT_TRUE(t.is_object());
    // Each field comes back as a list of lines. Check boxes are stored as the strings "TRUE" and
    // "FALSE".
    EXPECT_EQ(valores(t, "comboSistemas"), nlohmann::ordered_json({"KORA-Escrita Fiscal"}));
    EXPECT_EQ(valores(t, "listaBases"), nlohmann::ordered_json({"TESTE"}));
    EXPECT_EQ(valores(t, "editCaminhoFinalBackup"), nlohmann::ordered_json({"D:\\BACKUP\\NOVO\\"}));
    EXPECT_EQ(valores(t, "editFiltros"), nlohmann::ordered_json({"*.tmp"}));
    EXPECT_EQ(valores(t, "checkNomeComposto"), nlohmann::ordered_json({"TRUE"}));
    EXPECT_EQ(valores(t, "checkCopiarRUPA"), nlohmann::ordered_json({"TRUE"})) << "CONFINT.PD is there";
    EXPECT_EQ(valores(t, "checkCopiarCache"), nlohmann::ordered_json({"TRUE"}));
    EXPECT_EQ(valores(t, "checkXmlEsocial"), nlohmann::ordered_json({"FALSE"}));
    EXPECT_EQ(valores(t, "checkXmlReinf"), nlohmann::ordered_json({"TRUE"}));
    EXPECT_EQ(t["listaCodigosEmpresas"], nlohmann::ordered_json({"2"})) << "the company left out";
    EXPECT_FALSE(editando(j));

    // Reopened: every field back on screen.
    j = abrir();
    selecionarLinha(j, "Cópia da base de teste");
    EXPECT_EQ(j->tarefaCorrente()->descricao(), "Cópia da base de teste");
    EXPECT_EQ(j->edDescricao->text(), "Cópia da base de teste");
    EXPECT_EQ(j->cbSistema->currentText(), "KORA-Escrita Fiscal");
    EXPECT_EQ(itens(j->clbBases, true), QStringList{"TESTE"});
    EXPECT_EQ(itens(j->clbEmpresas, true), (QStringList{"1 - Alfa", "4 - Delta"}));
    EXPECT_EQ(j->mCaminho->toPlainText(), "D:\\BACKUP\\NOVO\\");
    EXPECT_EQ(j->edFiltros->text(), "*.tmp");
    EXPECT_TRUE(j->cbNomeComposto->isChecked());
    EXPECT_TRUE(j->cbRUPA->isChecked());
    EXPECT_TRUE(j->cbCache->isChecked());
    EXPECT_TRUE(j->cbXmlReinf->isChecked());
    EXPECT_FALSE(j->cbXmlEsocial->isChecked());
    EXPECT_FALSE(editando(j));

    // A second base: companies can no longer be chosen, and none is left out.
    prompts.limpar();
    // Checking a second base counts as an edit and hides the company panel, since exclusions apply
    // to one base only.
    marcarBase(j, "PRINCIPAL");
    EXPECT_TRUE(editando(j));
    EXPECT_EQ(j->countChecked(), 2);
    EXPECT_TRUE(j->PainelEmpresas->isHidden());
    // Back to one base: that base's companies, all checked.
    marcarBase(j, "PRINCIPAL", false);
    EXPECT_FALSE(j->PainelEmpresas->isHidden());
    // The stored exclusion of Beta is not restored: the three TESTE companies are all checked
    // again.
    EXPECT_EQ(itens(j->clbEmpresas, true).size(), 3);
    marcarBase(j, "PRINCIPAL");
    // Spaces alone count as blank filters. Together with two checked bases, this Save asks
    // nothing.
    j->edFiltros->setText("   ");
    j->btnSalvar->click();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros().front();
    EXPECT_TRUE(prompts.textos().empty()) << "blank filters and two bases ask nothing";
    t = porDescricao(tarefas(), "Cópia da base de teste");
    EXPECT_EQ(valores(t, "listaBases"), nlohmann::ordered_json({"PRINCIPAL", "TESTE"}));
    // With two bases the stored exclusion list is empty.
    EXPECT_EQ(t["listaCodigosEmpresas"], nlohmann::ordered_json::array());

    // "-" removes it.
    const size_t antes = tarefas().size();
    selecionarLinha(j, "Cópia da base de teste");
    // No answer is queued here, and the task is still removed, one fewer than before.
    j->btnRemover->click();
    EXPECT_EQ(tarefas().size(), antes - 1);
    EXPECT_TRUE(porDescricao(tarefas(), "Cópia da base de teste").is_null());
}

// Each row gives, for a new task of that system, what is shown and what starts checked. On a new
// task Reinf and eSocial are checked exactly when shown, RUPA is checked when shown, and cache
// never is.
TEST_F(TarefaBackupServidor, OpcoesEspeciaisPorSistema) {
    const struct {
        const char* sistema;
        bool bases, filtros, copiaXml, reinf, esocial, opcionaisKora;
    } casos[] = {
        {"WEXO-Correção/Depreciação", true, true, false, false, false, false},
        {"LUVE-Folha de Pagamento", true, true, true, false, true, false},
        {"KORA-Escrita Fiscal", true, true, true, true, false, true},
        {"TANE-Contabilidade", true, true, false, false, false, false},
        {"MIRO-Gerenciador de Escritórios", true, true, false, false, false, false},
        {"VORA-Robô", false, false, false, false, false, false},
    };
    TfrmTarefaBackup* j = abrir();
    // Each row adds a task and cancels it at the end, so the next Adicionar starts from a clean
    // insert.
    for (const auto& c : casos) {
        j->btnAdicionar->click();
        escolherSistema(j, QString::fromUtf8(c.sistema));
        const std::string n = c.sistema;
        EXPECT_EQ(!j->panelBases->isHidden(), c.bases) << n;
        EXPECT_EQ(j->edFiltros->isEnabled(), c.filtros) << n;
        EXPECT_EQ(!j->lbCopiaXml->isHidden(), c.copiaXml) << n;
        EXPECT_EQ(!j->cbXmlReinf->isHidden(), c.reinf) << n;
        EXPECT_EQ(j->cbXmlReinf->isChecked(), c.reinf) << n;
        EXPECT_EQ(!j->cbXmlEsocial->isHidden(), c.esocial) << n;
        EXPECT_EQ(j->cbXmlEsocial->isChecked(), c.esocial) << n;
        EXPECT_EQ(!j->cbCache->isHidden(), c.opcionaisKora) << n;
        EXPECT_EQ(!j->cbRUPA->isHidden(), c.opcionaisKora) << n;
        EXPECT_EQ(j->cbRUPA->isChecked(), c.opcionaisKora) << n;
        EXPECT_FALSE(j->cbCache->isChecked()) << n;
        EXPECT_EQ(j->clbBases->count() > 0, c.bases) << n;
        EXPECT_TRUE(j->PainelEmpresas->isHidden()) << n;
        // For example "KORA-Escrita Fiscal" gives "Backup Sistema KORA". substr counts bytes, and
        // the first four characters of every row are ASCII.
        EXPECT_EQ(j->edDescricao->text().toStdString(), "Backup Sistema " + n.substr(0, 4));
        j->btnCancelar->click();
    }
    EXPECT_TRUE(prompts.erros().empty()) << prompts.erros().front();

    // The product's own data need no base: saved with none.
    j->btnAdicionar->click();
    escolherSistema(j, "KORA-Escrita Fiscal");
    // A base is checked under KORA, then the system changes to VORA. The saved task must keep no
    // base of the previous system.
    marcarBase(j, "FILIAL");
    escolherSistema(j, "VORA-Robô");
    escolherDestino(j, {"BACKUP"});
    // The save goes through without the base error, since this system needs no base.
    j->btnSalvar->click();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros().front();
    auto t = porDescricao(tarefas(), "Backup Sistema VORA");
    ASSERT_TRUE(t.is_object());
    EXPECT_EQ(valores(t, "listaBases"), nlohmann::ordered_json::array()) << "no base of another system kept";
    EXPECT_EQ(t["listaCodigosEmpresas"], nlohmann::ordered_json::array());
    // Shown again: no base at all.
    selecionarLinha(j, "Backup Sistema VORA");
    EXPECT_EQ(j->clbBases->count(), 0);
    EXPECT_TRUE(j->panelBases->isHidden());

    // Changing the system of a stored task leaves the XML boxes as they were.
    selecionarLinha(j, "Backup KORA Principal");
    // The demo task stores Reinf unchecked. Switching to LUVE and back does not apply the new-task
    // defaults to either XML box.
    EXPECT_FALSE(j->cbXmlReinf->isChecked());
    escolherSistema(j, "LUVE-Folha de Pagamento");
    EXPECT_FALSE(j->cbXmlEsocial->isChecked());
    EXPECT_EQ(j->edDescricao->text(), "Backup KORA Principal") << "the description stays";
    escolherSistema(j, "KORA-Escrita Fiscal");
    EXPECT_FALSE(j->cbXmlReinf->isChecked());
    // Cancel discards the system changes made on the stored task.
    j->btnCancelar->click();
}

// Each failed Save records one error and stops there. The answer table then drives the two
// same-drive questions case by case.
TEST_F(TarefaBackupServidor, AvisosDeSalvarERespostas) {
    TfrmTarefaBackup* j = abrir();
    j->btnAdicionar->click();
    escolherSistema(j, "KORA-Escrita Fiscal");
    j->btnSalvar->click();
    EXPECT_EQ(prompts.erros(), std::vector<std::string>{"No mínimo, uma base deve ser selecionada."});
    marcarBase(j, "FILIAL");
    marcarBase(j, "PRINCIPAL");
    prompts.limpar();
    j->btnSalvar->click();
    EXPECT_EQ(prompts.erros(),
              std::vector<std::string>{"Um caminho deve ser informado, para salvar o Backup"});
    // The path is still empty here, so the error shows that the description check comes before the
    // path check.
    j->edDescricao->clear();
    prompts.limpar();
    j->btnSalvar->click();
    EXPECT_EQ(prompts.erros(), std::vector<std::string>{"O campo 'Descrição' deve possuir valor."});
    j->edDescricao->setText("Na mesma unidade");

    // A destination on the systems' drive (lower-case letter): two questions, No the default.
    {
        // The path is written while the guard returned by carregando() lives, which ends at the
        // closing brace. This is the way the editor fills fields on load rather than as an
        // operator edit.
        auto carga = j->edicao()->carregando();
        j->mCaminho->setPlainText("c:\\BKP\\");
    }
    // Counted once before the loop. Only the last case saves, so only it adds one task.
    const size_t antes = tarefas().size();
    // A No to the first question stops after one question. Yes then No asks both and saves
    // nothing. Two Yes answers ask both and save.
    const struct {
        std::vector<Prompts::Resposta> respostas;
        size_t perguntas;
        bool grava;
    } casos[] = {
        {{Prompts::Nao}, 1, false},
        {{Prompts::Sim, Prompts::Nao}, 2, false},
        {{Prompts::Sim, Prompts::Sim}, 2, true},
    };
    for (const auto& c : casos) {
        prompts.limpar();
        for (auto r : c.respostas)
            prompts.proximaResposta(r);
        j->btnSalvar->click();
        ASSERT_TRUE(prompts.erros().empty()) << prompts.erros().front();
        // The size is asserted before indexing, so registros()[1] is read only when a second
        // question was recorded.
        ASSERT_EQ(prompts.registros().size(), c.perguntas);
        EXPECT_EQ(prompts.registros()[0].texto, textoMesmaUnidade);
        EXPECT_EQ(prompts.registros()[0].flags, avisoPadraoNao);
        if (c.perguntas > 1) {
            EXPECT_EQ(prompts.registros()[1].texto, textoRepetindo);
            EXPECT_EQ(prompts.registros()[1].flags, avisoPadraoNao);
        }
        EXPECT_EQ(tarefas().size(), antes + (c.grava ? 1 : 0));
        // Declining leaves the insert open.
        EXPECT_EQ(editando(j), !c.grava);
        // After a refusal the task stays an insert. After the saving case it no longer is.
        EXPECT_EQ(j->tarefaInserida(), !c.grava);
    }

    // Filters and a single base: declining either leaves the edit open.
    selecionarLinha(j, "Backup KORA Principal");
    digitar(j->edFiltros, "*.log");
    prompts.limpar();
    prompts.proximaResposta(Prompts::Nao);
    // A No to the filters question ends the Save, and the single-base question is never asked.
    j->btnSalvar->click();
    EXPECT_EQ(prompts.textos(), std::vector<std::string>{textoFiltros});
    EXPECT_TRUE(editando(j));
    prompts.limpar();
    prompts.proximaResposta(Prompts::Sim);
    prompts.proximaResposta(Prompts::Nao);
    // Yes to filters then No to single base asks both questions. The server's stored filters stay
    // empty.
    j->btnSalvar->click();
    EXPECT_EQ(prompts.textos(), (std::vector<std::string>{textoFiltros, textoUmaBase}));
    EXPECT_TRUE(editando(j));
    EXPECT_EQ(valores(porDescricao(tarefas(), "Backup KORA Principal"), "editFiltros"),
              nlohmann::ordered_json::array());
    // Cancel discards the typed filter.
    j->btnCancelar->click();
}

TEST_F(TarefaBackupServidor, PastasOpcionaisDoKoraSaoAsDoServidor) {
    // Without them on the server, the boxes stay hidden, whatever the workstation holds.
    std::filesystem::remove_all(real("C:\\QZMARK\\DADOSGERAIS\\KORA\\SAT\\NFE\\CACHE"));
    std::filesystem::remove(real("C:\\QZMARK\\DADOSGERAIS\\CONFINT.PD"));
    TfrmTarefaBackup* j = abrir();
    j->btnAdicionar->click();
    escolherSistema(j, "KORA-Escrita Fiscal");
    EXPECT_TRUE(j->cbCache->isHidden());
    EXPECT_TRUE(j->cbRUPA->isHidden());
    j->btnCancelar->click();

    // A file named like the folder is no folder; names compare ignoring case.
    criarArquivo("C:\\QZMARK\\DADOSGERAIS\\KORA\\SAT\\NFE\\CACHE");
    criarArquivo("C:\\QZMARK\\DADOSGERAIS\\confint.pd");
    j->btnAdicionar->click();
    escolherSistema(j, "KORA-Escrita Fiscal");
    EXPECT_TRUE(j->cbCache->isHidden());
    EXPECT_FALSE(j->cbRUPA->isHidden());
    EXPECT_TRUE(j->cbRUPA->isChecked());
    j->btnCancelar->click();

    // The file is replaced by a lower-case folder, so the cache box appears, unchecked by default.
    std::filesystem::remove(real("C:\\QZMARK\\DADOSGERAIS\\KORA\\SAT\\NFE\\CACHE"));
    criarPasta("C:\\QZMARK\\DADOSGERAIS\\KORA\\SAT\\NFE\\cache");
    j->btnAdicionar->click();
    escolherSistema(j, "KORA-Escrita Fiscal");
    EXPECT_FALSE(j->cbCache->isHidden());
    EXPECT_FALSE(j->cbCache->isChecked());
    j->btnCancelar->click();
    EXPECT_TRUE(prompts.erros().empty()) << prompts.erros().front();
}

// The task is saved from the editor, run through executarTarefa, and then checked on disk and in
// the log. Exactly one end line for this id must report success.
TEST_F(TarefaBackupServidor, BackupDefinidoNaJanelaRodaNoServidor) {
    // A KORA backup to a folder of another drive, defined on screen, then run by the server.
    TfrmTarefaBackup* j = abrir();
    j->btnAdicionar->click();
    escolherSistema(j, "KORA-Escrita Fiscal");
    marcarBase(j, "TESTE");
    escolherDestino(j, {"BACKUP", "NOVO"});
    j->edDescricao->setText("Backup KORA teste");
    j->btnSalvar->click();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros().front();
    const auto t = porDescricao(tarefas(), "Backup KORA teste");
    ASSERT_TRUE(t.is_object());
    const int id = t["id"];

    ASSERT_EQ(servidor->post("TTarefaMetodos", "executarTarefa", nlohmann::ordered_json{{"id", id}}).status,
              200);
    // Blocks until the scheduler is idle, so the archive and the end log line exist before they
    // are checked.
    TAreaTarefas::de(servidor->ctx()).agendador().aguardarOcioso();
    int arquivos = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(real("D:\\BACKUP\\NOVO")))
        if (e.is_regular_file()) ++arquivos;
    EXPECT_GT(arquivos, 0) << "the archive in the chosen folder";
    std::vector<std::string> fins;
    auto con = servidor->ctx().banco().ler();
    // The log is read in id order. rfind with position 0 tests only whether the text starts with
    // the end line of this task.
    Consulta q(*con, "SELECT text FROM log_entries ORDER BY id");
    while (q.proxima())
        if (q.texto(0).rfind("Fim da tarefa " + std::to_string(id), 0) == 0) fins.push_back(q.texto(0));
    ASSERT_EQ(fins.size(), 1u);
    EXPECT_NE(fins[0].find("sucesso"), std::string::npos) << fins[0];
}
#endif
