/*
 * Runs the messages window. Each load asks the server's message methods for one page: plain, by
 * type or by date, and always narrowed by the title box. The JSON is parsed into paginaMensagens
 * and the grid is rebuilt from it. Moving the current row shows that message through the RTF
 * template in reMensagem and, the first time, tells the server it was viewed. Marks live as "x" in
 * column 0 of the grid, and deletion reads them back bottom-up. Loads keep a fixed order: read the
 * page, rebuild the grid, then apply the selection, which needs arquivoTemplate already loaded.
 */
#include "client/messages/TfrmMensagens.h"

#include "client/app/TdmRecursos.h"
#include "client/messages/TDesenhoMensagens.h"
#include "client/messages/TPastaPrograma.h"
#include "client/server/TCM.h"
#include "client/widgets/FormatoRegional.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Montagem.h"
#include "client/widgets/Prompts.h"
#include "client/widgets/RegistroJanelas.h"
#include "client/widgets/TDicaTextoCortado.h"
#include "client/widgets/TLeitorRtf.h"
#include "model/ErroVORA.h"
#include "model/TUsuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Null while no window exists; QPointer clears it when the window is destroyed.
QPointer<TfrmMensagens> frmMensagens;

namespace {
// Runs during static initialisation, registering TfrmMensagens under Janelas::Mensagens together
// with frmMensagens.
const bool registradoTfrmMensagens =
    RegistroJanelas::registrarUnica<TfrmMensagens>(Janelas::Mensagens, frmMensagens);

// Win32 message box flags of the delete questions: Yes/No, question icon, No the default.
constexpr unsigned kSimNaoPadraoNao = 0x4u | 0x20u | 0x100u;
// The answer perguntar treats as Yes; every other answer counts as No.
constexpr int kIdSim = 6;

// Draws the 14×14 box image: a white face and a grey 1-pixel border at half-pixel offsets so it
// covers whole pixels. The teal tick is drawn only when marcada.
QPixmap desenharCaixa(bool marcada) {
    QPixmap p(14, 14);
    p.fill(Qt::white);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor(93, 93, 93), 1));
    pintor.drawRect(QRectF(0.5, 0.5, 13, 13));
    if (marcada) {
        pintor.setPen(QPen(QColor(0, 128, 128), 2));
        pintor.drawPolyline(QPolygonF({QPointF(3, 7), QPointF(6, 10), QPointF(11, 3.5)}));
    }
    return p;
}

} // namespace

TfrmMensagens::TfrmMensagens(QWidget* owner)
    : TJanelaVORA(owner, Janelas::Mensagens, QStringLiteral("Mensagens"), ContextoAjuda::Mensagens) {
    resize(900, 600);

    // Top bar.
    btnAtualizar =
        Montagem::botaoImagem(this, "btnAtualizar", QStyle::SP_BrowserReload, QStringLiteral("Atualizar"));
    btnRemover =
        Montagem::botaoImagem(this, "btnRemover", QStyle::SP_TrashIcon, QStringLiteral("Excluir marcadas"));
    lbExcluirTodas = new QLabel(QStringLiteral("Excluir todas"), this);
    lbExcluirTodas->setObjectName(QStringLiteral("lbExcluirTodas"));
    lbExcluirTodas->setCursor(Qt::PointingHandCursor);
    QFont fonteLink(QStringLiteral("Ubuntu"));
    fonteLink.setUnderline(true);
    lbExcluirTodas->setFont(fonteLink);
    // The label becomes clickable through eventFilter, which acts on the mouse release.
    lbExcluirTodas->installEventFilter(this);

    auto* barra = new QHBoxLayout;
    barra->addWidget(btnAtualizar);
    barra->addWidget(btnRemover);
    barra->addSpacing(8);
    barra->addWidget(lbExcluirTodas);
    barra->addStretch();
    // criarBarraPaginas runs before ordemTab below, which lists btnFirst to btnLast among its
    // widgets.
    criarBarraPaginas(this, barra);

    // Filter bar.
    cbFiltro = new QComboBox(this);
    cbFiltro->setObjectName(QStringLiteral("cbFiltro"));
    // Items carry TipoFiltro values, so filtroPorData and redefinirFiltro look them up by data,
    // not by position.
    cbFiltro->addItem(QStringLiteral("Tipo"), FiltroTipo);
    cbFiltro->addItem(QStringLiteral("Data"), FiltroData);
    cbTipoFiltro = new QComboBox(this);
    cbTipoFiltro->setObjectName(QStringLiteral("cbTipoFiltro"));
    // Each item carries its type code; "Todos" is 0.
    cbTipoFiltro->addItem(QStringLiteral("Todos"), 0);
    // Type codes stay in the items' data, so tipoEscolhido reads the code without matching labels.
    for (const TipoMensagemVORA tipo : tiposDoFiltro)
        cbTipoFiltro->addItem(QString::fromStdString(vora::textoTipoMensagemJanela(tipo)), tipo);
    cbTipoFiltro->setMinimumWidth(150);
    dtFiltro = new QDateEdit(QDate::currentDate(), this);
    dtFiltro->setObjectName(QStringLiteral("dtFiltro"));
    dtFiltro->setCalendarPopup(true);
    // Written like the grid's dates, not in Qt's default format.
    FormatoRegional::aplicarDataCurta(dtFiltro);
    dtFiltro->setMinimumWidth(150);
    // Filtering by type is the default, so the date picker starts hidden; cbFiltroChange swaps the
    // two.
    dtFiltro->setVisible(false);
    edtTitulo = new QLineEdit(this);
    edtTitulo->setObjectName(QStringLiteral("edtTitulo"));
    sSpeedButton1 =
        Montagem::botaoImagem(this, "sSpeedButton1", QStyle::SP_DialogApplyButton, QStringLiteral("Filtrar"));

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Filtrar mensagens por:"), this));
    filtro->addWidget(cbFiltro);
    filtro->addWidget(cbTipoFiltro); // the date picker takes the same place
    filtro->addWidget(dtFiltro);
    filtro->addSpacing(12);
    filtro->addWidget(new QLabel(QStringLiteral("Título:"), this));
    filtro->addWidget(edtTitulo, 1);
    filtro->addWidget(sSpeedButton1);

    // Grid: the header is the fixed row; Qt row r shows message r of the page.
    imgCheckboxChecked = new QLabel(this);
    imgCheckboxChecked->setObjectName(QStringLiteral("imgCheckboxChecked"));
    // These hidden labels only hold the box images handed to the grid's delegate below.
    imgCheckboxChecked->setPixmap(desenharCaixa(true));
    imgCheckboxChecked->setVisible(false);
    imgCheckboxUnchecked = new QLabel(this);
    imgCheckboxUnchecked->setObjectName(QStringLiteral("imgCheckboxUnchecked"));
    imgCheckboxUnchecked->setPixmap(desenharCaixa(false));
    imgCheckboxUnchecked->setVisible(false);

    // Starts with one row so a data row exists before any page is loaded.
    grid = new QTableWidget(1, 8, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(22);
    // No section can shrink below the 20 pixels of the marks column.
    grid->horizontalHeader()->setMinimumSectionSize(larguraColunaMarca);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are never selected; only the current cell moves, and aplicarSelecao follows it.
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::StrongFocus);
    // Tab leaves the grid (the arrows move in it); Space marks the current row.
    grid->setTabKeyNavigation(false);
    grid->installEventFilter(this);
    grid->setStyleSheet(QStringLiteral("QTableWidget { background: white; }"));
    // The delegate gets the address of mouseDown, so eventFilter's changes to it reach the
    // painting without any further call.
    grid->setItemDelegate(new TDesenhoMensagens(&mouseDown, imgCheckboxChecked->pixmap(),
                                                imgCheckboxUnchecked->pixmap(), grid));
    for (int c = 1; c < 8; ++c)
        grid->setColumnWidth(c, 64);
    grid->setColumnWidth(0, larguraColunaMarca);
    // The last column takes the room left; a cut text shows whole in a tooltip.
    grid->horizontalHeader()->setStretchLastSection(true);
    TDicaTextoCortado::instalar(grid);
    // Watches presses on the cells themselves to keep mouseDown up to date.
    grid->viewport()->installEventFilter(this);

    // Select-all sits over the check column's header.
    cbSelecionarTodas = new QCheckBox(grid->horizontalHeader());
    cbSelecionarTodas->setObjectName(QStringLiteral("cbSelecionarTodas"));
    cbSelecionarTodas->setToolTip(QStringLiteral("Selecionar todas"));
    cbSelecionarTodas->setAccessibleName(QStringLiteral("Selecionar todas"));
    // At 3,3 the box sits inside the 20-pixel header section of column 0.
    cbSelecionarTodas->move(3, 3);

    reMensagem = new QTextEdit(this);
    reMensagem->setObjectName(QStringLiteral("reMensagem"));
    reMensagem->setReadOnly(true);
    reMensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Hidden until aplicarSelecao has a message to show.
    reMensagem->setVisible(false);

    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btnImprimir);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(barra);
    layout->addLayout(filtro);
    // Grid and message share the extra height 2 to 3.
    layout->addWidget(grid, 2);
    layout->addWidget(reMensagem, 3);
    layout->addLayout(rodape);

    // The keyboard's order: the top bar, the filter, select-all, the grid, the message, Imprimir.
    Montagem::ordemTab({btnAtualizar, btnRemover, btnFirst, btnPrior, btnNext, btnLast, cbFiltro,
                        cbTipoFiltro, dtFiltro, edtTitulo, sSpeedButton1, cbSelecionarTodas, grid, reMensagem,
                        btnImprimir});

    ligar(btnAtualizar, &QToolButton::clicked, &TfrmMensagens::btnAtualizarClick);
    ligar(btnRemover, &QToolButton::clicked, &TfrmMensagens::btnRemoverClick);
    ligar(sSpeedButton1, &QToolButton::clicked, &TfrmMensagens::sSpeedButton1Click);
    ligar(btnImprimir, &QPushButton::clicked, &TfrmMensagens::btnImprimirClick);
    ligar(cbFiltro, &QComboBox::currentIndexChanged, &TfrmMensagens::cbFiltroChange);
    ligar(cbSelecionarTodas, &QCheckBox::toggled, &TfrmMensagens::cbSelecionarTodasClick);
    ligar(grid, &QTableWidget::cellClicked, &TfrmMensagens::gridClick);
    ligar(grid, &QTableWidget::cellDoubleClicked, &TfrmMensagens::gridDblClick);
    // Moving with the keyboard selects like a click.
    connect(grid, &QTableWidget::currentCellChanged, this,
            GuardaUI::envolver([this](int linha, int, int anterior, int) {
                // fReconstruindo keeps reconstruirGrade's own setCurrentCell from reloading the
                // message. Moves left or right within the same row do nothing.
                if (!fReconstruindo && linha != anterior) gridClick();
            }));
}

TfrmMensagens::~TfrmMensagens() = default;

bool TfrmMensagens::eventFilter(QObject* alvo, QEvent* event) {
    if (alvo == lbExcluirTodas && event->type() == QEvent::MouseButtonRelease) {
        GuardaUI::executar([this] { lbExcluirTodasClick(); });
        return true;
    }
    // Space toggles the mark through gridDblClick; returning true keeps the table from handling
    // the key too.
    if (alvo == grid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        GuardaUI::executar([this] { gridDblClick(); });
        return true;
    }
    // Presses and releases here are not consumed, so the click still reaches the table and
    // cellClicked fires.
    if (alvo == grid->viewport()) {
        // The current-row highlight is held back while a button is down.
        if (event->type() == QEvent::MouseButtonPress) {
            mouseDown = true;
            grid->viewport()->update();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            mouseDown = false;
            grid->viewport()->update();
        }
    }
    return QWidget::eventFilter(alvo, event);
}

int32_t TfrmMensagens::idUsuario() const {
    // Gives 0 when there are no resources or no current user.
    const TUsuario* u = dmRecursos ? dmRecursos->usuarioCorrente() : nullptr;
    return u ? u->id() : 0;
}

std::string TfrmMensagens::titulo() const {
    return edtTitulo->text().toStdString();
}

std::string TfrmMensagens::dataDoFiltro() const {
    const QDate d = dtFiltro->date();
    // Encoded and formatted by the same routine as the grid's Data column.
    return vora::formatarData(vora::codificarData(d.year(), d.month(), d.day()));
}

std::string TfrmMensagens::caminhoTemplate() const {
    return (TPastaPrograma::caminho() + QStringLiteral("templates/mensagem.rtf")).toStdString();
}

int32_t TfrmMensagens::tipoDoFiltro(const std::string& texto) {
    for (const TipoMensagemVORA tipo : tiposDoFiltro)
        if (vora::textoTipoMensagemJanela(tipo) == texto) return tipo;
    return 0;
}

int32_t TfrmMensagens::tipoEscolhido() const {
    return cbTipoFiltro->currentData().toInt();
}

bool TfrmMensagens::filtroPorData() const {
    return cbFiltro->currentData().toInt() == FiltroData;
}

bool TfrmMensagens::marcada(int linha) const {
    // linha is 1-based, so linha 1 reads Qt row 0; a missing item counts as unmarked.
    const QTableWidgetItem* item = grid->item(linha - 1, 0);
    return item && item->text() == QLatin1String("x");
}

// Here linhaGrade is the 0-based Qt row; an item is created when the row has none.
void TfrmMensagens::marcar(int linhaGrade, bool valor) {
    QTableWidgetItem* item = grid->item(linhaGrade, 0);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(linhaGrade, 0, item);
    }
    item->setText(valor ? QStringLiteral("x") : QString());
}

bool TfrmMensagens::perguntar(const std::string& texto) const {
    // True only when the user answers Yes.
    return prompts().caixaWin32(texto, "Atenção", kSimNaoPadraoNao) == kIdSim;
}

// --- loading -------------------------------------------------------------------------------

void TfrmMensagens::lerPagina(const nlohmann::ordered_json& documento) {
    // Replaces the page's contents with the server's JSON, then passes its paging data to
    // mostrarPagina.
    paginaMensagens->fromJSON(documento);
    mostrarPagina(paginaMensagens->infoPaginacao());
}

void TfrmMensagens::carregarPagina(int32_t pagina) {
    // The title narrows the list even when no filter is active.
    lerPagina(CM->getMensagemMetodos()->getMensagensPaginadas(idUsuario(), pagina, titulo()));
}

void TfrmMensagens::carregarPaginaFiltroTipo(int32_t pagina) {
    const int32_t tipo = tipoEscolhido();
    lerPagina(CM->getMensagemMetodos()->getMensagensFiltroTipo(idUsuario(), pagina, tipo, titulo()));
}

void TfrmMensagens::carregarPaginaFiltroData(int32_t pagina) {
    lerPagina(
        CM->getMensagemMetodos()->getMensagensFiltroData(idUsuario(), pagina, dataDoFiltro(), titulo()));
}

void TfrmMensagens::carregarFiltradaOuSimples(int32_t pagina) {
    // Only Filtrar sets filtroAtivo; changing cbFiltro alone does not change which request is
    // used.
    if (!filtroAtivo)
        carregarPagina(pagina);
    else if (filtroPorData())
        carregarPaginaFiltroData(pagina);
    else
        carregarPaginaFiltroTipo(pagina);
}

void TfrmMensagens::preencherListas() {
    // Header labels of the eight columns; column 0, the marks, has none. listaCamposMensagem holds
    // the matching field name at the same index.
    listaCamposGrid = {QString(),
                       QStringLiteral("Código"),
                       QStringLiteral("De"),
                       QStringLiteral("Para"),
                       QStringLiteral("Título"),
                       QStringLiteral("Data"),
                       QStringLiteral("Hora"),
                       QStringLiteral("Tipo")};
    listaCamposMensagem = {QString(),
                           QStringLiteral("id"),
                           QStringLiteral("sistemaOrigem"),
                           QStringLiteral("sistemaDestino"),
                           QStringLiteral("titulo"),
                           QStringLiteral("data"),
                           QStringLiteral("hora"),
                           QStringLiteral("tipo")};
}

// --- grid ----------------------------------------------------------------------------------

void TfrmMensagens::reconstruirGrade() {
    // Set for the whole rebuild so the currentCellChanged connection ignores the cells being
    // replaced.
    fReconstruindo = true;
    const int n = paginaMensagens ? paginaMensagens->mensagens().Count() : 0;
    // Read before the rows change so the same position can be restored. For example, row 7 becomes
    // row 2 on a new page of 3 messages, and -1 becomes 0.
    const int linhaAtual = grid->currentRow();
    grid->setColumnCount(8);
    grid->setHorizontalHeaderLabels(listaCamposGrid);
    // An empty data row when the page has no messages; every mark cleared.
    grid->clearContents();
    grid->setRowCount(std::max(1, n));
    QFont negrito = grid->font();
    negrito.setBold(true);
    for (int i = 0; i < n; ++i) {
        const TMensagem* m = paginaMensagens->mensagens().Get(i);
        const QString textos[8] = {
            QString(),
            QString::number(m->id()),
            QString::fromStdString(m->sistemaOrigem().sigla()).toUpper(),
            QString::fromStdString(m->sistemaDestino().sigla()).toUpper(),
            QString::fromStdString(m->titulo()),
            QString::fromStdString(vora::formatarData(m->data())),
            QString::fromStdString(vora::formatarHora(m->hora())),
            QString::fromStdString(vora::textoTipoMensagemJanela(m->tipo())),
        };
        for (int c = 0; c < 8; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            // Messages not yet viewed show in bold in every column until aplicarSelecao marks
            // them.
            if (!m->visualizada()) item->setFont(negrito);
            grid->setItem(i, c, item);
        }
    }
    // Runs only for the placeholder row of an empty page, giving marcar and marcada an item in
    // column 0.
    for (int i = n; i < grid->rowCount(); ++i)
        grid->setItem(i, 0, new QTableWidgetItem);
    grid->setCurrentCell(std::clamp(linhaAtual, 0, grid->rowCount() - 1), 0);
    ajustarLarguras();
    fReconstruindo = false;
}

void TfrmMensagens::ajustarLarguras() {
    // Widths only grow, to the text + 15, and never past 274 by themselves.
    grid->setColumnWidth(0, larguraColunaMarca);
    for (int c = 1; c < grid->columnCount(); ++c) {
        auto ajustar = [&](const QString& texto, const QFont& fonte) {
            const int atual = grid->columnWidth(c);
            if (atual >= larguraMaximaColuna) return;
            // Example: a 64-pixel column with a 100-pixel text becomes 115. A 300-pixel text sets
            // it to 274, and a 60-pixel text leaves it at 64.
            const int largura = QFontMetrics(fonte).horizontalAdvance(texto);
            if (largura + 15 > larguraMaximaColuna)
                grid->setColumnWidth(c, larguraMaximaColuna);
            else if (atual < largura)
                grid->setColumnWidth(c, largura + 15);
        };
        // The header label counts too, in the header's font, so the title fits as well as the
        // cells.
        if (c < listaCamposGrid.size()) ajustar(listaCamposGrid[c], grid->horizontalHeader()->font());
        for (int r = 0; r < grid->rowCount(); ++r)
            if (const QTableWidgetItem* item = grid->item(r, c)) ajustar(item->text(), item->font());
    }
}

void TfrmMensagens::aplicarSelecao() {
    // Hidden first so an empty page leaves no earlier message on screen.
    reMensagem->setVisible(false);
    if (!paginaMensagens || paginaMensagens->mensagens().Count() == 0) return;
    // The current row is clamped to 0; reconstruirGrade keeps it within the page's messages.
    TMensagem* m = paginaMensagens->mensagens().Get(std::max(0, grid->currentRow()));
    // Filled while the message still reads as not viewed.
    const std::string texto = arquivoTemplate->preencher(*m);
    if (!m->visualizada()) {
        // The server is told only once; the local flag and the plain font keep later selections
        // from repeating the call.
        CM->getMensagemMetodos()->marcarMensagemVisualizada(m->id(), idUsuario());
        m->setVisualizada(true);
        const int linha = std::max(0, grid->currentRow());
        for (int c = 0; c < grid->columnCount(); ++c)
            if (QTableWidgetItem* item = grid->item(linha, c)) item->setFont(grid->font());
    }
    reMensagem->clear();
    TLeitorRtf::carregar(texto, *reMensagem->document());
    // The filled copy is spent: read the template again.
    arquivoTemplate->carregar(caminhoTemplate());
    grid->viewport()->update();
    reMensagem->setVisible(true);
}

void TfrmMensagens::aplicarSelecionarTodas() {
    // Applies the box's state to every row, including the placeholder row of an empty page.
    const bool todas = cbSelecionarTodas->isChecked();
    for (int r = 0; r < grid->rowCount(); ++r)
        marcar(r, todas);
    grid->viewport()->update();
}

void TfrmMensagens::esconderGrade() {
    grid->setVisible(false);
    cbSelecionarTodas->setVisible(false);
}

void TfrmMensagens::mostrarGrade() {
    grid->setVisible(true);
    cbSelecionarTodas->setVisible(true);
}

void TfrmMensagens::redefinirFiltro() {
    cbFiltro->setCurrentIndex(cbFiltro->findData(FiltroTipo));
    cbTipoFiltro->setCurrentIndex(cbTipoFiltro->findData(0));
    cbTipoFiltro->setVisible(true);
    dtFiltro->setVisible(false);
    filtroAtivo = false;
}

// --- handlers ------------------------------------------------------------------------------

void TfrmMensagens::FormShow() {
    // Creates a fresh page and template at each show; mostrarPrimeiraPagina needs both.
    paginaMensagens = std::make_unique<TMensagensPaginadas>();
    arquivoTemplate = std::make_unique<TTemplateMensagem>();
    mostrarPrimeiraPagina(&TfrmMensagens::carregarPagina);
    aplicarSelecao();
}

void TfrmMensagens::mostrarPrimeiraPagina(void (TfrmMensagens::*ler)(int32_t)) {
    (this->*ler)(1);
    preencherListas();
    reconstruirGrade();
    // Loaded before aplicarSelecao, which fills it.
    arquivoTemplate->carregar(caminhoTemplate());
    aplicarSelecao();
    if (dmRecursos) dmRecursos->definirIconeBandeja(0);
    // clearContents in reconstruirGrade removed every mark; this puts them back if select-all is
    // checked.
    aplicarSelecionarTodas();
}

void TfrmMensagens::gridClick() {
    aplicarSelecao();
}

void TfrmMensagens::gridDblClick() {
    const int r = grid->currentRow();
    // Returns when the grid has no current cell.
    if (r < 0) return;
    // marcada is 1-based, hence r + 1 for the same row.
    marcar(r, !marcada(r + 1));
    grid->viewport()->update();
}

void TfrmMensagens::cbSelecionarTodasClick() {
    aplicarSelecionarTodas();
}

const TPaginacao& TfrmMensagens::paginaMostrada() const {
    return paginaMensagens->infoPaginacao();
}

// The page bar and the handlers below call this; the grid stays hidden while it is reloaded and
// rebuilt.
void TfrmMensagens::irParaPagina(int32_t pagina) {
    esconderGrade();
    carregarFiltradaOuSimples(pagina);
    reconstruirGrade();
    mostrarGrade();
    aplicarSelecao();
}

void TfrmMensagens::btnAtualizarClick() {
    redefinirFiltro();
    // Example: on page 3 of a type filter, this reloads page 3 of the unfiltered list, still
    // narrowed by the title.
    irParaPagina(paginaMensagens->infoPaginacao().paginaAtual());
}

void TfrmMensagens::cbFiltroChange() {
    if (filtroPorData()) {
        cbTipoFiltro->setVisible(false);
        dtFiltro->setVisible(true);
        // Each switch to date starts from today. Nothing is reloaded until Filtrar is pressed.
        dtFiltro->setDate(QDate::currentDate());
    } else {
        dtFiltro->setVisible(false);
        cbTipoFiltro->setVisible(true);
    }
}

void TfrmMensagens::sSpeedButton1Click() {
    filtroAtivo = true;
    const bool porData = filtroPorData();
    // redefinirFiltro clears filtroAtivo again, so this path loads unfiltered.
    if (!porData && tipoEscolhido() == 0) {
        // "Todos" is no filter: the first page unfiltered.
        redefinirFiltro();
        irParaPagina(1);
        return;
    }
    mostrarPrimeiraPagina(porData ? &TfrmMensagens::carregarPaginaFiltroData
                                  : &TfrmMensagens::carregarPaginaFiltroTipo);
}

void TfrmMensagens::btnRemoverClick() {
    // An empty page has nothing to ask about.
    if (paginaMensagens->mensagens().Count() == 0) return;
    if (!perguntar("Deseja excluir a(s) mensagem(ns) selecionada(s)?")) return;
    // Bottom-up, so the rows still to visit keep their messages after each reload.
    for (int r = grid->rowCount(); r >= 1; --r) {
        // Marks are read from the grid items, which are not rebuilt until after the loop.
        // paginaMensagens is reloaded after each delete, so Get(r - 1) finds the message still
        // shown in that row.
        if (!marcada(r)) continue;
        const TMensagem* m = paginaMensagens->mensagens().Get(r - 1);
        CM->getMensagemMetodos()->excluirMensagem(m->id(), idUsuario());
        carregarFiltradaOuSimples(paginaMensagens->infoPaginacao().paginaAtual());
    }
    // The rebuild clears every mark, so select-all is unchecked to match.
    reconstruirGrade();
    aplicarSelecao();
    cbSelecionarTodas->setChecked(false);
}

void TfrmMensagens::lbExcluirTodasClick() {
    QPalette paleta = lbExcluirTodas->palette();
    paleta.setColor(QPalette::WindowText, QColor(0, 102, 204)); // hot-light
    lbExcluirTodas->setPalette(paleta);
    // With a filter or a title, only the matching messages are offered for deletion.
    if (filtroAtivo || !edtTitulo->text().isEmpty()) {
        if (perguntar("Deseja excluir todas as mensagens do filtro atual?")) {
            auto* metodos = CM->getMensagemMetodos();
            // The kind comes from cbFiltro as it stands, read before redefinirFiltro resets it.
            const bool porData = filtroPorData();
            const int32_t tipo = tipoEscolhido();
            if (porData)
                metodos->excluirMensagensUsuarioFiltroData(idUsuario(), dataDoFiltro(), titulo());
            else if (tipo == 0)
                metodos->excluirTodasMensagensPorUsuario(idUsuario(), titulo());
            else
                metodos->excluirMensagensUsuarioFiltroTipo(idUsuario(), tipo, titulo());
        }
        // Runs whether the answer was Yes or No.
        redefinirFiltro(); // edtTitulo keeps its text
    } else if (perguntar("Deseja realmente excluir todas as suas mensagens?")) {
        CM->getMensagemMetodos()->excluirTodasMensagensPorUsuario(idUsuario(), titulo());
    }
    // Reloads page 1 unfiltered, whichever branch ran.
    carregarPagina(1);
    reconstruirGrade();
    aplicarSelecao();
}

void TfrmMensagens::btnImprimirClick() {
    const QString caminho = TPastaPrograma::saida() + QStringLiteral("msg.txt");
    QSaveFile arquivo(caminho);
    const QByteArray texto = reMensagem->toPlainText().toUtf8();
    // QSaveFile writes to a temporary file and replaces msg.txt only on commit, so a failed write
    // leaves any earlier file as it was. Any failure raises ErroVORA.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(texto) != texto.size() || !arquivo.commit())
        throw ErroVORA("Não foi possível criar o arquivo \"" + caminho.toStdString() + "\".");
    const QUrl url = QUrl::fromLocalFile(caminho);
    // When set, abrirArquivo replaces the system's default handler.
    const bool aberto = abrirArquivo ? abrirArquivo(url) : QDesktopServices::openUrl(url);
    // Without a program to open it the file is still there: say where.
    if (!aberto)
        prompts().mensagem("Não há um programa para abrir o arquivo da mensagem. Ele foi gravado em \"" +
                           QDir::toNativeSeparators(caminho).toStdString() + "\".");
}
