/*
 * Shows every company of the synchronisation with its base and company code in each of five
 * systems, read from the server into a TModeloSincronizacao and drawn by a QTableView. Once the
 * window is shown, Timer1 runs the first load: it processes the synchronisation if the server says
 * it is needed, asks for the bases if none were chosen, fills the grid and then asks for the base
 * system. A double-click or action key on a cell lays cbOpcoes over it, and closing it writes the
 * pick into the model. Turning a row's "Sincronizar" to "Sim" can run that company's initial
 * synchronisation in TfrmSincInicial, while other edits mark the edit control and are recorded in
 * fLinhasAlteradas. Actions that reload the grid are refused while edits are pending, and Save
 * sends every row, reloads, and creates the synchronisation task when one is needed.
 */
#include "client/sync/TfrmTarefaSincronizacao.h"

#include "client/server/TCM.h"
#include "client/sync/CelulaSinc.h"
#include "client/sync/FormatosSinc.h"
#include "client/sync/TComboCelula.h"
#include "client/sync/TDesenhoCelulaSinc.h"
#include "client/sync/TLeitorEmpresasSinc.h"
#include "client/sync/TListaOpcoesCelula.h"
#include "client/sync/TModeloSincronizacao.h"
#include "client/sync/TTrabalhoSemCongelar.h"
#include "client/sync/TfrmSelecionarBasesListarNaSinc.h"
#include "client/sync/TfrmSelecionarSistema.h"
#include "client/sync/TfrmSincInicial.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Prompts.h"
#include "client/widgets/RegistroJanelas.h"
#include "client/widgets/TControleEdicao.h"
#include "client/widgets/TextoQt.h"
#include "model/ErroVORA.h"
#include "model/TClasseBase.h"
#include "model/TTarefa.h"
#include "model/Texto.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>
#include <unordered_map>

// Handed to the registration below; as a QPointer it reads null once the window it points to is
// destroyed.
QPointer<TfrmTarefaSincronizacao> frmTarefaSincronizacao;

namespace {
// The bool only gives the registration a place to run during this file's static initialisation.
const bool registradoTfrmTarefaSincronizacao = RegistroJanelas::registrarUnica<TfrmTarefaSincronizacao>(
    Janelas::TarefaSincronizacao, frmTarefaSincronizacao);

// Markers the server uses for a cell with no base and with several bases; baseMostrada and
// baseEnviada translate them to and from the model's texts.
constexpr const char* nenhumEnviado = "NENHUM*RESULTADO";
constexpr const char* variosEnviado = "MAIS*DE*1*RESULTADO";
// Suffix of each system's members in a synchronisation row, in column order.
constexpr std::array<const char*, 5> sufixos = {"KO", "LU", "TA", "WE", "MI"};
// One width per grid column, in the same order as nomeSistema: CNPJ, "Sincronizar", then a base
// column and a code column for each system.
constexpr std::array<int, 12> largurasGrade = {120, 64, 150, 64, 150, 64, 150, 64, 150, 64, 150, 64};

// The object name lets the button be found with findChild.
QPushButton* botao(const QString& texto, const char* nome, QWidget* dono) {
    auto* b = new QPushButton(texto, dono);
    b->setObjectName(QLatin1String(nome));
    return b;
}

QLabel* rotulo(const QString& texto, const char* nome, QWidget* dono) {
    auto* l = new QLabel(texto, dono);
    l->setObjectName(QLatin1String(nome));
    return l;
}

// "TRUE" in any case.
bool verdadeiro(const std::string& t) {
    // Case-insensitive through maiusculas: "true" and "True" count, while "1" or " TRUE" with a
    // space do not.
    return vora::maiusculas(t) == "TRUE";
}
} // namespace

// Indexed by grid column: columns 0 and 1 belong to no system, and both columns of a system carry
// its name, so column 5 (a code) gives "LUVE" and column 2 + 2*s gives system s.
const std::array<const char*, 12> TfrmTarefaSincronizacao::nomeSistema = {
    "", "", "KORA", "KORA", "LUVE", "LUVE", "TANE", "TANE", "WEXO", "WEXO", "MIRO", "MIRO"};

TfrmTarefaSincronizacao::TfrmTarefaSincronizacao(QWidget* owner)
    : TJanelaVORA(owner, Janelas::TarefaSincronizacao,
                  QStringLiteral("Tarefa Sincronização dos Cadastros - Sistemas QZ"),
                  ContextoAjuda::Sincronizacao) {
    resize(1180, 640);

    bntSelecaoBases = botao(QStringLiteral("Selecionar Bases"), "bntSelecaoBases", this);
    btnSincIni = botao(QStringLiteral("Sincronização Inicial"), "btnSincIni", this);
    btnCarregarNovasEmpresas =
        botao(QStringLiteral("Carregar Novas Empresas"), "btnCarregarNovasEmpresas", this);
    lb1 = rotulo(QStringLiteral("Sistema base:"), "lb1", this);
    lbSisBase = rotulo(QString(), "lbSisBase", this);
    // The same bold font serves lbCarregando below.
    QFont negrito = lbSisBase->font();
    negrito.setBold(true);
    lbSisBase->setFont(negrito);
    // Named again with the system once chosen: read out of context it still says what it is.
    lbSisBase->setAccessibleName(QStringLiteral("Sistema base"));
    // Hidden until mostrarProgresso sets its text and shows it.
    lbCarregando = rotulo(QString::fromUtf8(textoCarregando), "lbCarregando", this);
    {
        QPalette p = lbCarregando->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        lbCarregando->setPalette(p);
        lbCarregando->setFont(negrito);
        lbCarregando->hide();
    }

    fModelo = new TModeloSincronizacao(this);
    GridSincronizacao = new QTableView(this);
    GridSincronizacao->setObjectName(QStringLiteral("GridSincronizacao"));
    GridSincronizacao->setAccessibleName(QStringLiteral("Empresas da sincronização"));
    GridSincronizacao->setModel(fModelo);
    GridSincronizacao->setItemDelegate(new TDesenhoCelulaSinc(GridSincronizacao));
    GridSincronizacao->horizontalHeader()->hide();
    GridSincronizacao->verticalHeader()->hide();
    // Every row the same height: scrolling tens of thousands of rows measures nothing.
    GridSincronizacao->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridSincronizacao->verticalHeader()->setDefaultSectionSize(22);
    GridSincronizacao->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    GridSincronizacao->setSelectionMode(QAbstractItemView::SingleSelection);
    GridSincronizacao->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The table never edits a cell itself: every change goes through cbOpcoes and then into
    // fModelo.
    GridSincronizacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridSincronizacao->setWordWrap(false);
    // Tab leaves the grid, following the tab order set below, instead of walking its cells.
    GridSincronizacao->setTabKeyNavigation(false);
    // eventFilter turns the action key on the grid into a double-click.
    GridSincronizacao->installEventFilter(this);

    // The window's own child, laid over a cell when needed: a table offers a screen reader its
    // cells only, so a child of the grid would never be reached.
    cbOpcoes = new TComboCelula(this);
    cbOpcoes->setObjectName(QStringLiteral("cbOpcoes"));
    cbOpcoes->setAccessibleName(QStringLiteral("Opções da célula"));
    // Cleared and refilled by abrirEditor every time the editor opens.
    cbOpcoes->setModel(new QStandardItemModel(cbOpcoes));
    // Options in two columns: base and code.
    cbOpcoes->setView(new TListaOpcoesCelula(cbOpcoes));
    cbOpcoes->hide();

    Label1 = rotulo(QStringLiteral("Inscrição Federal:"), "Label1", this);
    edCnpj = new QLineEdit(this);
    edCnpj->setObjectName(QStringLiteral("edCnpj"));
    // A CNPJ has 14 digits, and the validator accepts only digits, the empty text included.
    edCnpj->setMaxLength(14);
    edCnpj->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edCnpj));
    edCnpj->setMaximumWidth(160);
    Label1->setBuddy(edCnpj);
    btnBuscarCnpj = botao(QStringLiteral("Buscar"), "btnBuscarCnpj", this);
    btnSalvar = botao(QStringLiteral("Salvar"), "btnSalvar", this);
    btnCancelar = botao(QStringLiteral("Cancelar"), "btnCancelar", this);

    auto* topo = new QHBoxLayout;
    topo->addWidget(bntSelecaoBases);
    topo->addWidget(btnSincIni);
    topo->addWidget(btnCarregarNovasEmpresas);
    topo->addSpacing(16);
    topo->addWidget(lb1);
    topo->addWidget(lbSisBase);
    topo->addSpacing(16);
    topo->addWidget(lbCarregando);
    topo->addStretch();
    auto* base = new QHBoxLayout;
    base->addWidget(Label1);
    base->addWidget(edCnpj);
    base->addWidget(btnBuscarCnpj);
    base->addStretch();
    base->addWidget(btnSalvar);
    base->addWidget(btnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(GridSincronizacao, 1);
    layout->addLayout(base);

    setTabOrder(bntSelecaoBases, btnSincIni);
    setTabOrder(btnSincIni, btnCarregarNovasEmpresas);
    setTabOrder(btnCarregarNovasEmpresas, GridSincronizacao);
    setTabOrder(GridSincronizacao, edCnpj);
    setTabOrder(edCnpj, btnBuscarCnpj);
    setTabOrder(btnBuscarCnpj, btnSalvar);
    setTabOrder(btnSalvar, btnCancelar);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // FormShow starts the timer and Timer1Timer stops it at once, so the first load runs a single
    // time per start, after the interval.
    Timer1->setInterval(intervaloPrimeiraCargaMs);

    criarControleEdicao(btnSalvar, btnCancelar);
    // The window opens with nothing pending; btnSincIniClick tests for pending edits through
    // btnSalvar's enabled state.
    edicao()->concluir();
    escreverCabecalho();

    // Handlers that throw ErroVORA, as btnBuscarCnpjClick does, run inside GuardaUI::envolver.
    connect(Timer1, &QTimer::timeout, this, GuardaUI::envolver([this] { Timer1Timer(); }));
    connect(GridSincronizacao->selectionModel(), &QItemSelectionModel::currentChanged, this,
            GuardaUI::envolver([this](const QModelIndex& atual) {
                // The searched number is highlighted until the operator moves on.
                fModelo->setCnpjBuscado(TModeloSincronizacao::semBusca);
                if (atual.isValid()) GridSincronizacaoSelectCell(atual.column(), atual.row());
            }));
    connect(GridSincronizacao, &QTableView::doubleClicked, this,
            GuardaUI::envolver([this] { GridSincronizacaoDblClick(); }));
    // Not wrapped, because cbOpcoesFechado wraps each of its own two calls in GuardaUI::executar.
    connect(cbOpcoes, &TComboCelula::fechado, this, [this] { cbOpcoesFechado(); });
    connect(bntSelecaoBases, &QPushButton::clicked, this,
            GuardaUI::envolver([this] { bntSelecaoBasesClick(); }));
    connect(btnSincIni, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnSincIniClick(); }));
    connect(btnCarregarNovasEmpresas, &QPushButton::clicked, this,
            GuardaUI::envolver([this] { btnCarregarNovasEmpresasClick(); }));
    connect(btnBuscarCnpj, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnBuscarCnpjClick(); }));
    // Enter in the CNPJ field searches like the Buscar button.
    connect(edCnpj, &QLineEdit::returnPressed, this, GuardaUI::envolver([this] { btnBuscarCnpjClick(); }));
    connect(btnSalvar, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnSalvarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnCancelarClick(); }));
}

TfrmTarefaSincronizacao::~TfrmTarefaSincronizacao() = default;

// --- texts -----------------------------------------------------------------------------------

QString TfrmTarefaSincronizacao::baseMostrada(const std::string& recebida, int opcoes) {
    // With more than one option the operator has something to choose, so the marker reads "none
    // selected"; with 0 or 1 options it reads "no result". For example, 3 options give
    // nenhumSelecionado.
    if (recebida == nenhumEnviado)
        return opcoes > 1 ? TModeloSincronizacao::nenhumSelecionado : TModeloSincronizacao::nenhumResultado;
    if (recebida == variosEnviado) return TModeloSincronizacao::maisDeUm;
    return q(recebida);
}

// Both no-result texts collapse into the one marker, so which of them was shown is worked out
// again from the option count at the next load.
std::string TfrmTarefaSincronizacao::baseEnviada(const QString& mostrada) {
    if (mostrada == TModeloSincronizacao::nenhumResultado ||
        mostrada == TModeloSincronizacao::nenhumSelecionado)
        return nenhumEnviado;
    if (mostrada == TModeloSincronizacao::maisDeUm) return variosEnviado;
    return mostrada.toStdString();
}

bool TfrmTarefaSincronizacao::perguntar(const std::string& texto, const std::string& titulo) {
    // The dialog's default button is No.
    return prompts().caixaWin32(texto, titulo, Prompts::simNaoPadraoNao) == Prompts::Sim;
}

// --- loading ---------------------------------------------------------------------------------

void TfrmTarefaSincronizacao::FormShow() {
    Timer1->start();
}

void TfrmTarefaSincronizacao::mostrarProgresso(const char* texto) {
    lbCarregando->setText(QString::fromUtf8(texto));
    lbCarregando->show();
    // repaint draws the label immediately, before the blocking call that follows can hold up the
    // event loop.
    lbCarregando->repaint();
}

void TfrmTarefaSincronizacao::esconderProgresso() {
    lbCarregando->hide();
}

void TfrmTarefaSincronizacao::processarSincronizacao() {
    mostrarProgresso(textoProcessando);
    // The guard hides the label even when the call throws.
    const auto esconder = qScopeGuard([this] { esconderProgresso(); });
    TTrabalhoSemCongelar::executar([] { CM->getTarefaMetodos()->processarSincronizacao(); });
}

void TfrmTarefaSincronizacao::Timer1Timer() {
    Timer1->stop();
    // Processing and base selection come before carregarGrid so that the grid reads their results;
    // the base system is asked for last, over the loaded grid.
    if (!CM->getTarefaMetodos()->empresasJaForamSincronizadas()) processarSincronizacao();
    if (!CM->getTarefaMetodos()->basesJaForamSelecionadas()) selecionarBases();
    carregarGrid();
    perguntarSistemaBase();
}

void TfrmTarefaSincronizacao::perguntarSistemaBase() {
    // The dialog runs its own event loop, in which this window may be destroyed; the QPointer lets
    // the loop notice.
    const QPointer<TfrmTarefaSincronizacao> eu(this);
    std::string sistema;
    // An empty answer asks again, so the label gets a system unless the window closes first.
    while (sistema.empty()) {
        TfrmSelecionarSistema dialogo(this);
        dialogo.exec();
        sistema = dialogo.sistemaEscolhido();
        // The question cannot be skipped, but it ends with the window.
        if (!eu || !isVisible()) return;
    }
    lbSisBase->setText(q(sistema));
    lbSisBase->setAccessibleName(QStringLiteral("Sistema base: ") + q(sistema));
}

void TfrmTarefaSincronizacao::escreverCabecalho() {
    // The documented widths, grown where this system's font would cut the number or the title.
    const QFontMetrics fm(GridSincronizacao->font());
    const int margem = 16;
    for (int c = 0; c < TModeloSincronizacao::colunas; ++c) {
        int largura = largurasGrade[static_cast<size_t>(c)];
        if (c == 0)
            largura = std::max(largura, fm.horizontalAdvance(QStringLiteral("00.000.000/0000-00")) + margem);
        if (c == 1) largura = std::max(largura, fm.horizontalAdvance(QStringLiteral("Sincronizar")) + margem);
        GridSincronizacao->setColumnWidth(c, largura);
    }
    // Each system's name heads both of its columns.
    GridSincronizacao->clearSpans();
    for (int c = 2; c < TModeloSincronizacao::colunas; c += 2)
        GridSincronizacao->setSpan(0, c, 1, 2);
}

namespace {
// Turns the listed rows into the grid's texts as they are read. A "NENHUM*RESULTADO" base whose
// row carries no option count waits until the whole answer is read: only then is it known to be
// the answer, and only then are the options asked for.
class LinhasDaGrade : public TLeitorEmpresasSinc::Destino {
public:
    // The row's index in empresas, the system's index and the raw CNPJ, all kept to ask for the
    // options once reading ends.
    struct Pendente {
        size_t linha;
        size_t sistema;
        std::string cnpj;
    };

    // Reserves room for the estimated number of rows in advance, so that appending them does not
    // grow the vector step by step.
    explicit LinhasDaGrade(size_t estimativa) { empresas.reserve(estimativa); }

    std::vector<TModeloSincronizacao::Empresa> empresas;
    std::vector<Pendente> pendentes;

    // Empties both lists so that reading from the start again does not repeat rows or pending
    // cells.
    void recomecar() override {
        empresas.clear();
        pendentes.clear();
    }

    void linha(const TLeitorEmpresasSinc::Linha& l) override {
        // The new row's index, empresas.size() - 1, is what a pending entry records.
        TModeloSincronizacao::Empresa& e = empresas.emplace_back();
        e.cnpj = q(FormatosSinc::formatarInscricao(l.cnpj));
        e.sincronizar = verdadeiro(l.sincronizar) ? TModeloSincronizacao::sim : TModeloSincronizacao::nao;
        for (size_t s = 0; s < TLeitorEmpresasSinc::sistemas; ++s) {
            const std::string& base = l.base[s];
            // System s fills slot 2*s with its base and 2*s + 1 with its code: LUVE (s = 1) fills
            // slots 2 and 3, which the grid shows in columns 4 and 5.
            QString& mostrada = e.sistemas[2 * s];
            if (base == nenhumEnviado) {
                // Without a count from the row, the cell stays empty until lerEmpresas fills it
                // in.
                if (l.temOpcoes[s])
                    mostrada = TfrmTarefaSincronizacao::baseMostrada(base, l.opcoes[s]);
                else
                    pendentes.push_back({empresas.size() - 1, s, l.cnpj});
            } else if (base == variosEnviado) {
                mostrada = TModeloSincronizacao::maisDeUm;
            } else {
                mostrada = compartilhado(base);
            }
            e.sistemas[2 * s + 1] = compartilhado(l.codEmpresa[s]);
        }
    }

private:
    // Base names and codes repeat across thousands of rows: one shared text each.
    const QString& compartilhado(const std::string& s) {
        auto it = textos_.find(s);
        // Stored only the first time a text is seen; references into an unordered_map survive
        // rehashing, so the returned one stays valid.
        if (it == textos_.end()) it = textos_.emplace(s, q(s)).first;
        return it->second;
    }

    std::unordered_map<std::string, QString> textos_;
};
} // namespace

// Reads the rows, then calls contarOpcoes once for each pending cell with the raw CNPJ and the
// system's name; a pending TANE cell (s = 2) passes nomeSistema[6]. Dividing by 300 reserves a
// little more than 370-byte rows need: 3700 bytes reserve 13 rows for about 10.
std::vector<TModeloSincronizacao::Empresa>
TfrmTarefaSincronizacao::lerEmpresas(std::string resposta, const ContarOpcoes& contarOpcoes) {
    // About 370 bytes per company in the server's answer.
    LinhasDaGrade linhas(resposta.size() / 300 + 1);
    TLeitorEmpresasSinc::ler(resposta, linhas);
    // A server that does not list the counts: ask for each such cell's options.
    for (const auto& p : linhas.pendentes)
        linhas.empresas[p.linha].sistemas[2 * p.sistema] =
            baseMostrada(nenhumEnviado, contarOpcoes(p.cnpj, nomeSistema[2 + 2 * p.sistema]));
    // Moved out, since the reader's object ends here.
    return std::move(linhas.empresas);
}

void TfrmTarefaSincronizacao::carregarGrid() {
    mostrarProgresso(textoCarregando);
    const auto esconder = qScopeGuard([this] { esconderProgresso(); });
    // A reload leaves the combo over a cell that may no longer hold the same company.
    cbOpcoes->hide();
    escreverCabecalho();
    std::string resposta =
        CM->getTarefaMetodos()->getEmpresasSincronizacaoTexto(nlohmann::ordered_json{{"ordem", OrdemGrid}});
    // Counts the option queries this load makes, one per pending cell; reset on each load.
    fConsultasOpcoes = 0;
    std::vector<TModeloSincronizacao::Empresa> empresas =
        lerEmpresas(std::move(resposta), [this](const std::string& cnpj, const char* sistema) {
            ++fConsultasOpcoes;
            // A cell's option count is the number of elements in the server's answer.
            return static_cast<int>(CM->getTarefaMetodos()
                                        ->getOpecoesEmpresasSincronizacao(
                                            nlohmann::ordered_json{{"cnpj", cnpj}, {"sistema", sistema}})
                                        .size());
        });
    // False when the server listed no company: btnSincIniClick then refuses, and cbOpcoesChange
    // marks no edit.
    empresasListadas = !empresas.empty();

    // Taken before the model is refilled, which replaces the rows the index points to.
    const QModelIndex atual = GridSincronizacao->currentIndex();
    fModelo->carregar(std::move(empresas));
    // A reload discards unsaved edits, so no row is pending any more.
    fLinhasAlteradas.clear();
    // Again after the refill, so that widths and spans match the new rows.
    escreverCabecalho();
    // The operator stays where he was when the row still exists.
    if (atual.isValid() && atual.row() < fModelo->rowCount())
        GridSincronizacao->setCurrentIndex(fModelo->index(atual.row(), atual.column()));
    // Reset to nothing pending, to match the reloaded grid.
    edicao()->concluir();
}

// --- the grid --------------------------------------------------------------------------------

void TfrmTarefaSincronizacao::GridSincronizacaoSelectCell(int coluna, int linha) {
    // Moving around only records the cell; the editor opens just when liberaEdicao was set by a
    // double-click or the action key.
    colunaAtual = coluna;
    linhaAtual = linha;
    if (liberaEdicao) abrirEditor();
}

// Header cells sort and other cells open the editor. Row 0, column 4 gives ordens[4 / 2 - 1],
// "codigoempresaluve"; row 0, column 3 (a code) matches nothing and falls to the header check
// below.
void TfrmTarefaSincronizacao::GridSincronizacaoDblClick() {
    const int c = colunaAtual, l = linhaAtual;
    std::string ordem;
    if (l == 1 && c == 0) ordem = "cnpj";
    if (l == 0) {
        static const std::array<const char*, 5> ordens = {"codigoempresakora", "codigoempresaluve",
                                                          "codigoempresatane", "codigoempresawexo",
                                                          "codigoempresamiro"};
        if (c >= 2 && c % 2 == 0) ordem = ordens[static_cast<size_t>(c / 2 - 1)];
    }
    if (!ordem.empty()) {
        // Sorting reloads the grid: pending edits would be lost without a word.
        if (edicao()->editando()) {
            prompts().mensagem(textoSalveAntes);
            return;
        }
        OrdemGrid = ordem;
        carregarGrid();
        return;
    }
    // Header rows and the CNPJ column cannot be edited.
    if (l < TModeloSincronizacao::linhasCabecalho || c < 1) return;
    liberaEdicao = true;
    GridSincronizacaoSelectCell(c, l);
}

bool TfrmTarefaSincronizacao::eventFilter(QObject* alvo, QEvent* e) {
    // Swallowed, so that the table does not also handle the key.
    if (alvo == GridSincronizacao && CelulaSinc::teclaDeAcao(e)) {
        GuardaUI::executar([this] { GridSincronizacaoDblClick(); });
        return true;
    }
    return TJanelaVORA::eventFilter(alvo, e);
}

void TfrmTarefaSincronizacao::abrirEditor() {
    const int c = colunaAtual, l = linhaAtual;
    // Cleared first: a failed call must not leave every later selection opening the editor.
    liberaEdicao = false;
    // The constructor gave the combo a QStandardItemModel, which this cast relies on.
    auto* opcoes = static_cast<QStandardItemModel*>(cbOpcoes->model());
    opcoes->clear();
    // ListaBaseEmpresa is filled in the same order as the combo's rows, so a combo index also
    // picks the matching option in cbOpcoesCloseUp.
    ListaBaseEmpresa.Clear();
    quantidadeOpcoes = 0;
    const QString textoCelula = fModelo->texto(l, c);
    // The "Sincronizar" column has only its two fixed choices and needs no server call.
    if (c == 1) {
        opcoes->appendRow(new QStandardItem(TModeloSincronizacao::sim));
        opcoes->appendRow(new QStandardItem(TModeloSincronizacao::nao));
        cbOpcoes->setModelColumn(0);
    } else {
        const std::string cnpj = FormatosSinc::semSeparadores(fModelo->texto(l, 0).toStdString());
        const nlohmann::ordered_json lista = CM->getTarefaMetodos()->getOpecoesEmpresasSincronizacao(
            nlohmann::ordered_json{{"cnpj", cnpj}, {"sistema", nomeSistema[static_cast<size_t>(c)]}});
        // An answer that is not an array counts as no options.
        quantidadeOpcoes = lista.is_array() ? static_cast<int>(lista.size()) : 0;
        for (int i = 0; i < quantidadeOpcoes; ++i) {
            const auto& o = lista[static_cast<size_t>(i)];
            auto* s = new TSincronizacao;
            // A missing "base" becomes an empty text; base names are translated like the grid's,
            // so the cell's own text can be found among the items.
            s->setBase(baseMostrada(o.contains("base") ? TClasseBase::textoDoValor(o["base"]) : std::string(),
                                    quantidadeOpcoes)
                           .toStdString());
            s->setCodEmpresa(o.contains("codEmpresa") ? TClasseBase::inteiroDoValor(o["codEmpresa"]) : 0);
            ListaBaseEmpresa.Add(s);
            opcoes->appendRow(
                {new QStandardItem(q(s->base())), new QStandardItem(QString::number(s->codEmpresa()))});
        }
        // Even columns show the base and odd columns the code; both show the same rows, so column
        // 5 (LUVE's code) lists codes.
        cbOpcoes->setModelColumn(c % 2 == 0 ? 0 : 1);
    }
    // The cell's own item, or "Nenhum selecionado" for an ambiguous one.
    const QString procurado =
        textoCelula == TModeloSincronizacao::maisDeUm ? TModeloSincronizacao::nenhumSelecionado : textoCelula;
    // -1 when the text is absent, which leaves the combo with nothing selected.
    const int item = cbOpcoes->findText(procurado, Qt::MatchExactly);
    cbOpcoes->setCurrentIndex(item);
    // cbOpcoesFechado compares against this to tell whether the pick changed.
    fItemAoAbrir = item;
    fColunaEditor = c;
    fLinhaEditor = l;
    // With one or no option there is nothing to choose: the combo stays hidden, though the cell it
    // would write to is already recorded.
    if (c != 1 && quantidadeOpcoes <= 1) {
        cbOpcoes->hide();
        return;
    }
    const QModelIndex celula = fModelo->index(l, c);
    GridSincronizacao->scrollTo(celula);
    // Placed in window coordinates, because the combo is a child of the window and not of the
    // grid.
    cbOpcoes->setGeometry(CelulaSinc::areaNaJanela(GridSincronizacao, celula, this));
    cbOpcoes->raise();
    // The popup is widened to show all its columns (plus 4 pixels), and never made narrower than
    // the cell.
    if (auto* lista = qobject_cast<QTableView*>(cbOpcoes->view())) {
        lista->resizeColumnsToContents();
        const int largura = lista->horizontalHeader()->length() + 4;
        lista->setMinimumWidth(std::max(largura, cbOpcoes->width()));
    }
    cbOpcoes->show();
    cbOpcoes->setFocus();
    cbOpcoes->showPopup();
}

void TfrmTarefaSincronizacao::cbOpcoesFechado() {
    // The close-up always runs; the change after it, only when the pick differs and left the row
    // changed (a refused "Sim" goes back to "Não": nothing to save). The close-up may also have
    // reloaded the grid, which the change must then leave alone.
    const bool mudou = cbOpcoes->currentIndex() != fItemAoAbrir;
    // The editor's row, not the current cell: other cells may be selected before the combo closes.
    const int l = fLinhaEditor;
    auto linha = [this, l] {
        QStringList t;
        for (int c = 1; c < TModeloSincronizacao::colunas; ++c)
            t << fModelo->texto(l, c);
        return t;
    };
    const QStringList antes = linha();
    GuardaUI::executar([this] { cbOpcoesCloseUp(); });
    // After an initial synchronisation cbOpcoesChange still runs even if the reloaded row reads
    // the same, and it is the call that resets saiuDaSincInicial.
    if (mudou && (saiuDaSincInicial || linha() != antes)) GuardaUI::executar([this] { cbOpcoesChange(); });
}

void TfrmTarefaSincronizacao::cbOpcoesCloseUp() {
    // Read before anything else, from the cell the editor was opened on.
    const int c = fColunaEditor, l = fLinhaEditor;
    cbOpcoes->hide();
    GridSincronizacao->setFocus();
    // -1 means the editor never opened; an empty combo has nothing to write.
    if (c < 1 || cbOpcoes->count() == 0) return;
    int item = cbOpcoes->currentIndex();
    // With no pick, the first item is taken.
    if (item < 0) item = 0;
    const QString anterior = fModelo->texto(l, c);
    const QString novo = cbOpcoes->itemText(item);
    fModelo->setTexto(l, c, novo);
    // A base pick also writes its code, and a code pick its base: picking item 2 in column 4
    // writes that option's code into column 5.
    if (c >= 2 && item < ListaBaseEmpresa.Count()) {
        const TSincronizacao* o = ListaBaseEmpresa.Get(item);
        if (c % 2 == 0)
            fModelo->setTexto(l, c + 1, QString::number(o->codEmpresa()));
        else
            fModelo->setTexto(l, c - 1, q(o->base()));
    }
    // The rest applies only when the row changed to "Sim" with at least two bases found.
    if (c != 1 || !verificarMarcacao(novo, anterior)) return;
    // With no company listed the marking is undone and nothing is left pending.
    if (!empresasListadas) {
        fModelo->setTexto(l, 1, TModeloSincronizacao::nao);
        edicao()->concluir();
        return;
    }
    // The initial synchronisation reloads the grid: other rows' pending edits would be lost.
    // This row's own travel to the server with it.
    if (std::any_of(fLinhasAlteradas.begin(), fLinhasAlteradas.end(), [l](int a) { return a != l; })) {
        fModelo->setTexto(l, 1, TModeloSincronizacao::nao);
        prompts().mensagem(textoSalveAntes);
        return;
    }
    if (!perguntar(
            "ATENÇÃO: Para adicionar este CNPJ a Sincronização, você será redirecionado a uma outra tela "
            "para fazer uma sincronização inicial das empresas.\n Confirma?",
            "Sincronização Inicial")) {
        // Nothing was sent: the grid stays as it is, pending edits included.
        fModelo->setTexto(l, 1, TModeloSincronizacao::nao);
        return;
    }
    bool salvou = false;
    {
        // A failure leaves the row unmarked, as a marking that was never made.
        auto desmarcar = qScopeGuard([this, l] { fModelo->setTexto(l, 1, TModeloSincronizacao::nao); });
        salvou = sincronizacaoInicialDaEmpresa(l);
        if (salvou) desmarcar.dismiss();
    }
    // Either way the grid comes back from the server, so the change that follows is no edit.
    saiuDaSincInicial = true;
    carregarGrid();
    // A marked company is a change to save: Save sends the marking and creates the task.
    if (salvou) edicao()->marcar();
}

// Marks the row as edited unless the grid was just reloaded or lists no company; the flag is
// cleared on every call.
void TfrmTarefaSincronizacao::cbOpcoesChange() {
    if (!saiuDaSincInicial && empresasListadas) {
        edicao()->marcar();
        fLinhasAlteradas.insert(fLinhaEditor);
    }
    saiuDaSincInicial = false;
}

// Returns false without a message when the row is not turning into "Sim". Otherwise counts the
// base columns 2, 4, … 10 holding a real base: KORA and LUVE with bases and the rest with "no
// result" make 2, which passes, and 1 shows the message and reverts.
bool TfrmTarefaSincronizacao::verificarMarcacao(const QString& novo, const QString& anterior) {
    if (novo != TModeloSincronizacao::sim || anterior == TModeloSincronizacao::sim) return false;
    int encontradas = 0;
    for (int c = 2; c < TModeloSincronizacao::colunas; c += 2) {
        const QString b = fModelo->texto(fLinhaEditor, c);
        if (b != TModeloSincronizacao::nenhumResultado && b != TModeloSincronizacao::nenhumSelecionado &&
            b != TModeloSincronizacao::maisDeUm)
            ++encontradas;
    }
    if (encontradas < 2) {
        prompts().mensagem(
            "É necessário ter pelo menos 2 empresas selecionadas para realizar a sincronização.");
        fModelo->setTexto(fLinhaEditor, 1, TModeloSincronizacao::nao);
        return false;
    }
    return true;
}

void TfrmTarefaSincronizacao::lerLinha(int linha, TSincronizacao& s) const {
    s.setCnpj(FormatosSinc::semSeparadores(fModelo->texto(linha, 0).toStdString()));
    // System k reads its base from column 2 + 2k and its code from 3 + 2k; nomeSistema names the
    // code field given to inteiroDoCampo. For k = 4 that is columns 10 and 11, MIRO.
    for (int k = 0; k < 5; ++k) {
        const std::string base = baseEnviada(fModelo->texto(linha, 2 + 2 * k));
        const int32_t codigo = FormatosSinc::inteiroDoCampo(fModelo->texto(linha, 3 + 2 * k).toStdString(),
                                                            std::string("Código ") + nomeSistema[3 + 2 * k]);
        switch (k) {
        case 0:
            s.setBaseKO(base);
            s.setCodEmpresaKO(codigo);
            break;
        case 1:
            s.setBaseLU(base);
            s.setCodEmpresaLU(codigo);
            break;
        case 2:
            s.setBaseTA(base);
            s.setCodEmpresaTA(codigo);
            break;
        case 3:
            s.setBaseWE(base);
            s.setCodEmpresaWE(codigo);
            break;
        // Only k = 4 reaches this branch.
        default:
            s.setBaseMI(base);
            s.setCodEmpresaMI(codigo);
            break;
        }
    }
}

bool TfrmTarefaSincronizacao::sincronizacaoInicialDaEmpresa(int linha) {
    TSincronizacao s;
    lerLinha(linha, s);
    // The row, with any pending edits in it, is sent before TfrmSincInicial opens for the base
    // system and the CNPJ digits.
    CM->getTarefaMetodos()->atualizarEmpresaPorCNPJ(nlohmann::ordered_json::array({s.toJSON()}));
    TfrmSincInicial janela(this, lbSisBase->text().toStdString(), s.cnpj());
    janela.exec();
    // True only when the operator saved in that window.
    return janela.getSalvou();
}

// --- buttons ---------------------------------------------------------------------------------

bool TfrmTarefaSincronizacao::selecionarBases() {
    bool salvou = false;
    {
        // The dialog lives in its own scope and is destroyed before the processing starts.
        TfrmSelecionarBasesListarNaSinc dialogo(this);
        dialogo.exec();
        salvou = dialogo.getClicouNoSalvar();
    }
    // Nothing is processed when the dialog was not saved, and the caller does not reload.
    if (!salvou) return false;
    processarSincronizacao();
    prompts().informacao("Informações salvas com sucesso.");
    return true;
}

void TfrmTarefaSincronizacao::bntSelecaoBasesClick() {
    // Processing the new selection reloads the grid.
    if (edicao()->editando()) {
        prompts().mensagem(textoSalveAntes);
        return;
    }
    if (selecionarBases()) carregarGrid();
}

void TfrmTarefaSincronizacao::btnSincIniClick() {
    // A pending edit shows as btnSalvar being enabled.
    if (btnSalvar->isEnabled()) {
        prompts().mensagem(textoSalveAntes);
        return;
    }
    if (!empresasListadas) {
        prompts().mensagem("Nenhum grupo encontrado.");
        return;
    }
    if (!perguntar(
            "ATENÇÃO: Sistema irá sincronizar automaticamente todas as empresas listadas abaixo a partir do "
            "sistema base atual.\nConfirma?",
            "Sincronização Inicial"))
        return;
    // The base system is taken from the label perguntarSistemaBase filled.
    const nlohmann::ordered_json sigla{{"sigla", lbSisBase->text().toStdString()}};
    bool feito = false;
    {
        mostrarProgresso(textoProcessando);
        const auto esconder = qScopeGuard([this] { esconderProgresso(); });
        TTrabalhoSemCongelar::executar(
            [&sigla, &feito] { feito = CM->getTarefaMetodos()->processarSincronizacaoInicial(sigla); });
    }
    // The server says whether any company was synchronised.
    prompts().mensagem(feito ? textoProcessoIniciado : textoNadaSincronizado);
    // The grid reloads either way, so that it shows what the server now holds.
    carregarGrid();
}

void TfrmTarefaSincronizacao::btnCarregarNovasEmpresasClick() {
    // The rescan reloads the grid.
    if (edicao()->editando()) {
        prompts().mensagem(textoSalveAntes);
        return;
    }
    if (!perguntar(
            "Confirma que o sistema deve processar as bases selecionadas novamente e procurar por novas "
            "empresas cadastradas?",
            "Carregar Novas Empresas"))
        return;
    processarSincronizacao();
    prompts().mensagem("Informações salvas com sucesso.");
    carregarGrid();
}

void TfrmTarefaSincronizacao::btnBuscarCnpjClick() {
    const QString digitos = edCnpj->text();
    // The ErroVORA thrown here reaches the GuardaUI wrapper set up in the constructor.
    if (digitos.isEmpty()) throw ErroVORA("Informe o CNPJ que deseja buscar.");
    // Searched with the bare digits; below a negative row means the number was not found.
    const int linha = fModelo->linhaDoNumero(digitos);
    if (linha < 0) throw ErroVORA("Cnpj não foi encontrado.");
    GridSincronizacao->setFocus();
    const QModelIndex celula = fModelo->index(linha, 0);
    GridSincronizacao->setCurrentIndex(celula);
    GridSincronizacao->scrollTo(celula);
    // After the move, which clears any earlier highlight.
    fModelo->setCnpjBuscado(FormatosSinc::formatarInscricao(digitos));
}

void TfrmTarefaSincronizacao::btnSalvarClick() {
    nlohmann::ordered_json lista = nlohmann::ordered_json::array();
    // Every company row is sent, not just the changed ones, starting after the header rows.
    const int n = fModelo->quantidadeEmpresas();
    auto& elementos = lista.get_ref<nlohmann::ordered_json::array_t&>();
    elementos.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int linha = TModeloSincronizacao::linhasCabecalho + i;
        TSincronizacao s;
        // "Sim" in any case becomes "TRUE", and anything else "FALSE".
        s.setSincronizar(vora::maiusculas(fModelo->texto(linha, 1).toStdString()) == "SIM" ? "TRUE"
                                                                                           : "FALSE");
        lerLinha(linha, s);
        elementos.push_back(s.toJSON());
    }
    CM->getTarefaMetodos()->inserirEmpresasSincronizacao(lista);
    // The grid is reloaded from the server before the edit state is cleared.
    carregarGrid();
    edicao()->concluir();
    // A task is created only when some set is marked to synchronise and no synchronisation task
    // exists yet.
    if (CM->getTarefaMetodos()->existeConjuntoMarcadoParaSincronizar() &&
        !CM->getTarefaMetodos()->verificarTarefaSincronizacaoJaExiste()) {
        TTarefa tarefa;
        tarefa.fromJSON(CM->getTarefaMetodos()->inicializarNovaTarefaPorTipo(fTipoTarefa));
        tarefa.setDescricao("Sincronização dos Cadastros");
        CM->getTarefaMetodos()->inserirTarefa(tarefa.toJSON());
    }
    prompts().mensagem("Informações salvas com sucesso.");
}

void TfrmTarefaSincronizacao::btnCancelarClick() {
    // Cancelling discards edits by reloading what the server holds.
    carregarGrid();
    edicao()->concluir();
}
