/*
 * Lets the operator compose one company's registration field by field before propagating it. The
 * grid has a caption row and a caption column, then KORA, LUVE and TANE as read from the server,
 * and a FINAL column loaded from the base system, siglaSistemaBase. Double-click, Enter or F2 on a
 * source cell copies it into FINAL; on FINAL they open an editor laid over the cell: a line edit
 * or, for the registry type, a combo box. fLinhaEditor and fColunaEditor mark the open editor,
 * fSemDados marks columns without data, and fFinalCarregado keeps FINAL as loaded.
 */
#include "client/sync/TfrmSincInicial.h"

#include "client/server/TCM.h"
#include "client/sync/CelulaSinc.h"
#include "client/sync/FormatosSinc.h"
#include "client/sync/TComboCelula.h"
#include "client/sync/TDesenhoCelulaSinc.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Janelas.h"
#include "client/widgets/Prompts.h"
#include "model/ErroVORA.h"
#include "model/TClasseBase.h"
#include "model/TSincCampos.h"
#include "model/Texto.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The widths of the caption, KORA, LUVE, TANE and FINAL columns; FINAL's width is also its
// minimum.
constexpr std::array<int, TfrmSincInicial::colunas> larguras = {112, 222, 222, 222, 322};
constexpr int linhaTipoRegistro = 23;
// Rows 6 to 9 are Logradouro, Endereço, Número and Complemento, whose lengths together may not
// pass maximoEndereco.
constexpr int primeiraLinhaEndereco = 6;
constexpr int ultimaLinhaEndereco = 9;
constexpr int maximoEndereco = 50;
// Rows checked by the blank-field question.
constexpr int ultimaLinhaVerificada = 19;
// The order matters: the saved registry type is the position of its text in this array, so "OAB"
// is saved as "2".
const std::array<QString, 3> tiposRegistro = {QStringLiteral("Junta Comercial"),
                                              QStringLiteral("Cartório Registro"), QStringLiteral("OAB")};

const char* const textoDescartar =
    "Os valores compostos na coluna FINAL não foram salvos e serão descartados.\nConfirma?";

// The two fields that are stored as yyyymmdd and shown as dd/mm/yyyy.
bool ehData(const char* chave) {
    return std::string_view(chave) == "dataBaixa" || std::string_view(chave) == "dataAlteracaoOrgaoRegistro";
}

// Rows 1, 2, 11 and 12 (Inscrição Estadual, Inscrição Municipal, CEP and Código IBGE) are saved
// without separators.
bool semSeparadoresAoSalvar(int linha) {
    return linha == 1 || linha == 2 || linha == 11 || linha == 12;
}

// yyyymmdd as dd/mm/yyyy; a value that does not sort after "0" (0, empty) shows nothing.
QString dataMostrada(const std::string& t) {
    if (!(t > "0")) return {};
    // For example, "12345678" shows as "78/56/1234"; a value of any other length shows unchanged.
    if (t.size() != 8) return QString::fromStdString(t);
    return QString::fromStdString(t.substr(6, 2) + "/" + t.substr(4, 2) + "/" + t.substr(0, 4));
}

// The count used by both length checks, the per-field one and the address one.
size_t caracteres(const QString& s) {
    return vora::caracteres(s.toStdString());
}
} // namespace

// One entry per data row, with field i on row i + 1. maximo is the editor's length limit, and 0
// means no limit; the registry type row uses the combo box instead.
const std::array<TfrmSincInicial::Campo, TfrmSincInicial::linhas - 1>& TfrmSincInicial::campos() {
    static const std::array<Campo, linhas - 1> t = {{{"Inscrição Estadual", "inscricaoEstadual", 24},
                                                     {"Inscrição Municipal", "inscricaoMunicipal", 24},
                                                     {"Nome", "nome", 70},
                                                     {"Nome Extenso", "nomeExtenso", 80},
                                                     {"Nome Fantasia", "nomeFantasia", 70},
                                                     {"Logradouro", "logradouro", 10},
                                                     {"Endereço", "endereco", 50},
                                                     {"Número", "numero", 10},
                                                     {"Complemento", "complemento", 50},
                                                     {"Bairro", "bairro", 40},
                                                     {"CEP", "cep", 8},
                                                     {"Código IBGE", "codigoIbge", 10},
                                                     {"Código Federal", "codigoFederal", 4},
                                                     {"Cidade", "cidade", 40},
                                                     {"Estado", "estado", 2},
                                                     {"Telefone", "telefone", 12},
                                                     {"Email", "email", 100},
                                                     {"Web", "web", 60},
                                                     {"Data Baixa", "dataBaixa", 10},
                                                     {"Motivo Baixa", "motivoBaixa", 80},
                                                     {"Data Junta", "dataAlteracaoOrgaoRegistro", 10},
                                                     {"Inscrição Junta", "inscricaoOrgaoRegistro", 15},
                                                     {"Tipo Órgão Registro", "tipoOrgaoRegistro", 0},
                                                     {"Chancela", "chancelaOrgaoRegistro", 20},
                                                     {"Protocolo", "protocoloOrgaoRegistro", 20}}};
    return t;
}

TfrmSincInicial::TfrmSincInicial(QWidget* owner, const std::string& sigla, const std::string& cnpj)
    : TDialogoVORA(owner, "frmSincInicial", QStringLiteral("Sincronização Inicial"), Centro::Padrao),
      siglaSistemaBase(sigla), Cnpj(cnpj) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setProperty("contextoAjuda", ContextoAjuda::SincInicial);

    lbInfor = new QLabel(
        QStringLiteral("Os dados preenchidos na coluna FINAL serão propagados para todos os sistemas "
                       "que foram selecionados na tela Sincronização: WEXO, LUVE, KORA, TANE e MIRO."),
        this);
    lbInfor->setObjectName(QStringLiteral("lbInfor"));
    lbInfor->setWordWrap(true);
    lbEmpresa = new QLabel(QStringLiteral("Empresa: "), this);
    lbEmpresa->setObjectName(QStringLiteral("lbEmpresa"));
    lbCnpj = new QLabel(QString::fromStdString(FormatosSinc::formatarInscricao(cnpj)), this);
    lbCnpj->setObjectName(QStringLiteral("lbCnpj"));
    QFont negrito = lbCnpj->font();
    negrito.setBold(true);
    lbCnpj->setFont(negrito);

    // One caption row plus one row per field, so the registry type lands on row 23.
    GridOpcoes = new QTableWidget(linhas, colunas, this);
    GridOpcoes->setObjectName(QStringLiteral("GridOpcoes"));
    GridOpcoes->setAccessibleName(QStringLiteral("Campos do cadastro por sistema"));
    GridOpcoes->setItemDelegate(new TDesenhoCelulaSinc(GridOpcoes));
    GridOpcoes->horizontalHeader()->hide();
    GridOpcoes->verticalHeader()->hide();
    GridOpcoes->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridOpcoes->verticalHeader()->setDefaultSectionSize(22);
    GridOpcoes->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid never edits its own cells; FINAL changes only through edCampo, cbOpcoes or a copy
    // from a source cell.
    GridOpcoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridOpcoes->setWordWrap(false);
    // Tab leaves the grid instead of walking through its cells.
    GridOpcoes->setTabKeyNavigation(false);
    // Enter or F2 on a cell acts as a double click on it, for the keyboard.
    GridOpcoes->installEventFilter(this);
    // Clicks on the grid wait while an editor is open (its value may have been refused).
    GridOpcoes->viewport()->installEventFilter(this);
    const QColor cinza = HexToTColor(QStringLiteral("A9A9A9"));
    const QColor verde = HexToTColor(QStringLiteral("90EE90"));
    // Every cell gets an item, so texto and setTexto always find one. The caption row and column
    // get cinza and FINAL gets verde.
    for (int l = 0; l < linhas; ++l)
        for (int c = 0; c < colunas; ++c) {
            auto* item = new QTableWidgetItem;
            if (l == 0 || c == 0)
                item->setBackground(cinza);
            else if (c == colunaFinal)
                item->setBackground(verde);
            GridOpcoes->setItem(l, c, item);
        }
    // The documented widths; the captions' column grows where this system's font would cut them.
    const QFontMetrics fm(GridOpcoes->font());
    // The frame on both sides plus 22 pixels per row, matching the fixed row height.
    QSize grade(2 * GridOpcoes->frameWidth(), linhas * 22 + 2 * GridOpcoes->frameWidth());
    for (int c = 0; c < colunas; ++c) {
        int l = larguras[static_cast<size_t>(c)];
        if (c == 0)
            for (const Campo& campo : campos())
                l = std::max(l, fm.horizontalAdvance(QString::fromUtf8(campo.legenda)) + 16);
        GridOpcoes->setColumnWidth(c, l);
        grade.rwidth() += l;
    }
    // ajustarColunaFinal never makes FINAL narrower than this.
    fLarguraFinal = larguras[colunaFinal];

    // The editors are the dialog's own children, laid over a cell when needed: a table offers a
    // screen reader its cells only, so children of the grid would never be reached.
    edCampo = new QLineEdit(this);
    edCampo->setObjectName(QStringLiteral("edCampo"));
    edCampo->setAccessibleName(QStringLiteral("Valor final do campo"));
    edCampo->hide();
    edCampo->installEventFilter(this);
    // Kept under its own type so that its fechado signal can be connected below.
    auto* combo = new TComboCelula(this);
    cbOpcoes = combo;
    cbOpcoes->setObjectName(QStringLiteral("cbOpcoes"));
    cbOpcoes->setAccessibleName(QStringLiteral("Tipo Órgão Registro"));
    for (const QString& t : tiposRegistro)
        cbOpcoes->addItem(t);
    cbOpcoes->hide();

    btnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    // Enter finishes a cell's editing; it never saves by itself.
    btnSalvar->setAutoDefault(false);

    auto* empresa = new QHBoxLayout;
    empresa->addWidget(lbEmpresa);
    empresa->addWidget(lbCnpj);
    empresa->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbInfor);
    layout->addLayout(empresa);
    layout->addWidget(GridOpcoes, 1);
    layout->addLayout(botoes);

    // The whole grid where the screen has room for it; a smaller screen, or a smaller window,
    // scrolls it. FINAL takes the width left over when the window is wider.
    GridOpcoes->setMinimumSize(grade);
    // The wrapped text above the grid takes one line at that width, not the hint's two.
    fTamanhoInteiro = QSize(sizeHint().width(), heightForWidth(sizeHint().width()));
    // The minimum is released once the full size has been measured, so the window may shrink and
    // let the grid scroll.
    GridOpcoes->setMinimumSize(0, 0);
    // Without an owner the primary screen is used; with no screen at all, the full size is kept.
    const QScreen* tela = owner ? owner->screen() : QGuiApplication::primaryScreen();
    // Room for the window's frame.
    const QSize disponivel = tela ? tela->availableGeometry().size() - QSize(16, 48) : fTamanhoInteiro;
    // For example, a full size of 1000 × 700 with 1280 × 720 available gives 1000 × 672, since 48
    // pixels are kept back for the frame.
    resize(fTamanhoInteiro.boundedTo(disponivel));
    setSizeGripEnabled(true);
    // An editor follows its cell as the grid scrolls or its columns change.
    for (QScrollBar* barra : {GridOpcoes->horizontalScrollBar(), GridOpcoes->verticalScrollBar()})
        connect(barra, &QScrollBar::valueChanged, this, [this] { posicionarEditor(); });

    connect(GridOpcoes, &QTableWidget::currentCellChanged, this,
            GuardaUI::envolver([this](int linha, int coluna) { GridOpcoesSelectCell(coluna, linha); }));
    connect(GridOpcoes, &QTableWidget::cellDoubleClicked, this,
            GuardaUI::envolver([this] { GridOpcoesDblClick(); }));
    connect(combo, &TComboCelula::fechado, this, GuardaUI::envolver([this] { cbOpcoesCloseUp(); }));
    connect(btnSalvar, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnSalvarClick(); }));
}

TfrmSincInicial::~TfrmSincInicial() = default;

QString TfrmSincInicial::texto(int linha, int coluna) const {
    const QTableWidgetItem* i = GridOpcoes->item(linha, coluna);
    // A cell outside the grid reads as empty.
    return i ? i->text() : QString();
}

void TfrmSincInicial::setTexto(int linha, int coluna, const QString& texto) {
    if (QTableWidgetItem* i = GridOpcoes->item(linha, coluna)) i->setText(texto);
    // A value written over the placeholder is data.
    if (linha == 1) fSemDados[static_cast<size_t>(coluna)] = false;
}

QString TfrmSincInicial::valor(int linha, int coluna) const {
    // Row 1 of a column without data holds semResultado only for display; valor hides it, so it is
    // never saved or counted as content.
    if (linha == 1 && fSemDados[static_cast<size_t>(coluna)]) return {};
    return texto(linha, coluna);
}

void TfrmSincInicial::showEvent(QShowEvent* e) {
    TDialogoVORA::showEvent(e);
    // Spontaneous shows, such as a restore after minimising, keep the first snapshot, so changes
    // made since then still count as unsaved.
    if (e->spontaneous()) return;
    // What FormShow loaded (or left, when it failed) is what the final column is compared with.
    for (int l = 0; l < linhas; ++l)
        fFinalCarregado[static_cast<size_t>(l)] = texto(l, colunaFinal);
}

void TfrmSincInicial::FormShow() {
    // The leading spaces indent the caption within its cell.
    setTexto(0, 0, QStringLiteral("    Campos"));
    for (size_t i = 0; i < campos().size(); ++i)
        setTexto(static_cast<int>(i) + 1, 0, QString::fromUtf8(campos()[i].legenda));
    preencherColuna(1, "KORA");
    preencherColuna(2, "LUVE");
    preencherColuna(3, "TANE");
    // FINAL starts out with the base system's values.
    preencherColuna(colunaFinal, siglaSistemaBase);
}

void TfrmSincInicial::preencherColuna(int coluna, const std::string& sigla) {
    // Each call asks the server for one system's fields of this company.
    const nlohmann::ordered_json lista =
        CM->getTarefaMetodos()->getCampos(nlohmann::ordered_json{{"sigla", sigla}, {"cnpj", Cnpj}});
    setTexto(0, coluna,
             QStringLiteral("    ") +
                 (coluna == colunaFinal ? QStringLiteral("FINAL") : QString::fromStdString(sigla)));
    // With no record, row 1 shows semResultado and every other row of the column is cleared.
    if (!lista.is_array() || lista.empty()) {
        setTexto(1, coluna, QString::fromUtf8(semResultado));
        // The flag is set after setTexto, because setTexto clears it for row 1.
        fSemDados[static_cast<size_t>(coluna)] = true;
        for (int l = 2; l < linhas; ++l)
            setTexto(l, coluna, QString());
        return;
    }
    // Through the record, so the values read as every other reader of this layout reads them.
    TSincCampos registro;
    // Only the first record is read.
    registro.fromJSON(lista[0]);
    const nlohmann::ordered_json lido = registro.toJSON();
    for (size_t i = 0; i < campos().size(); ++i) {
        const Campo& c = campos()[i];
        // Every field key must be present in the record's JSON, since at() throws when a key is
        // missing.
        const std::string t = TClasseBase::textoDoValor(lido.at(c.chave));
        QString mostrado;
        if (ehData(c.chave)) {
            mostrado = dataMostrada(t);
        } else if (static_cast<int>(i) + 1 == linhaTipoRegistro) {
            // A type outside 0 to 2 leaves the cell empty; "1", for example, shows as "Cartório
            // Registro".
            const int32_t tipo = FormatosSinc::inteiroDoCampo(t, c.legenda);
            if (tipo >= 0 && tipo < static_cast<int32_t>(tiposRegistro.size()))
                mostrado = tiposRegistro[static_cast<size_t>(tipo)];
        } else {
            mostrado = QString::fromStdString(t);
        }
        setTexto(static_cast<int>(i) + 1, coluna, mostrado);
    }
}

void TfrmSincInicial::GridOpcoesDblClick() {
    // Nothing happens while an editor is open, or on the caption column.
    if (editando()) return;
    const int c = colunaAtual, l = linhaAtual;
    if (c == 0) return;
    if (c == colunaFinal) {
        // The flag makes GridOpcoesSelectCell open the editor, but only on a data row.
        editar = true;
        GridOpcoesSelectCell(c, l);
        return;
    }
    // A source column without data has nothing to copy.
    if (texto(1, c) == QString::fromUtf8(semResultado)) return;
    if (l > 0) {
        const QString v = texto(l, c);
        // An empty source cell is reported and never blanks FINAL.
        if (v.isEmpty()) {
            prompts().mensagem("Campo em branco.");
            return;
        }
        setTexto(l, colunaFinal, v);
        return;
    }
    // On the caption row, the whole column is copied, skipping empty cells: a KORA column holding
    // only Nome and Bairro overwrites just those two rows of FINAL.
    for (int r = 1; r < linhas; ++r) {
        const QString v = texto(r, c);
        if (!v.isEmpty()) setTexto(r, colunaFinal, v);
    }
}

void TfrmSincInicial::GridOpcoesSelectCell(int coluna, int linha) {
    // An open editor keeps its cell current: what it holds belongs there and nowhere else.
    if (editando()) {
        // Moving back fires currentCellChanged again, which lands here with the editor's own cell
        // and simply returns.
        if (linha != fLinhaEditor || coluna != fColunaEditor)
            GridOpcoes->setCurrentCell(fLinhaEditor, fColunaEditor);
        return;
    }
    colunaAtual = coluna;
    linhaAtual = linha;
    // The editor opens only after GridOpcoesDblClick has set editar; a plain click or arrow key on
    // FINAL opens nothing.
    if (editar && coluna == colunaFinal && linha > 0) {
        editar = false;
        abrirEditor();
    }
}

void TfrmSincInicial::ajustarColunaFinal() {
    int outras = 0;
    for (int c = 0; c < colunaFinal; ++c)
        outras += GridOpcoes->columnWidth(c);
    // For example, with the other columns at 778 pixels, a 1200-pixel viewport gives FINAL 422
    // pixels, while a 900-pixel one keeps it at 322.
    GridOpcoes->setColumnWidth(colunaFinal,
                               std::max(fLarguraFinal, GridOpcoes->viewport()->width() - outras));
}

void TfrmSincInicial::posicionarEditor() {
    // No editor is open.
    if (fLinhaEditor < 1) return;
    const QModelIndex celula = GridOpcoes->model()->index(fLinhaEditor, fColunaEditor);
    // The cell is scrolled into view first, so the area read next is where the cell now is.
    GridOpcoes->scrollTo(celula);
    const QRect area = CelulaSinc::areaNaJanela(GridOpcoes, celula, this);
    const QRect visivel(GridOpcoes->viewport()->mapTo(this, QPoint(0, 0)), GridOpcoes->viewport()->size());
    // Both editors take the cell's area clipped to the visible viewport; only the open one is
    // shown.
    for (QWidget* editor : {static_cast<QWidget*>(edCampo), static_cast<QWidget*>(cbOpcoes)})
        editor->setGeometry(area.intersected(visivel));
}

void TfrmSincInicial::abrirEditor() {
    const QString atual = texto(linhaAtual, colunaAtual);
    // Recorded before posicionarEditor, which places the editor over this cell.
    fLinhaEditor = linhaAtual;
    fColunaEditor = colunaAtual;
    posicionarEditor();
    if (linhaAtual == linhaTipoRegistro) {
        // Text that is not in the list, such as an empty cell, gives index -1 and no current item.
        cbOpcoes->setCurrentIndex(cbOpcoes->findText(atual, Qt::MatchExactly));
        cbOpcoes->raise();
        cbOpcoes->show();
        cbOpcoes->setFocus();
        // The list opens at once; cbOpcoesCloseUp writes the choice.
        cbOpcoes->showPopup();
        return;
    }
    edCampo->setText(atual);
    edCampo->raise();
    edCampo->show();
    edCampo->setFocus();
    // All the text is selected, so typing replaces the old value.
    edCampo->selectAll();
}

bool TfrmSincInicial::editando() const {
    // Row 0 is never edited, so any row above 0 means an editor is open, while -1 means none is.
    return fLinhaEditor > 0;
}

void TfrmSincInicial::cbOpcoesCloseUp() {
    // Skipped when the combo is not the open editor.
    if (!editando() || cbOpcoes->isHidden()) return;
    // The current text is written even when it is unchanged.
    setTexto(fLinhaEditor, fColunaEditor, cbOpcoes->currentText());
    abandonarEdicao();
}

void TfrmSincInicial::abandonarEdicao() {
    // Cleared first because hiding the focused line edit sends it FocusOut; edCampoExit then finds
    // no editor and returns without writing.
    fLinhaEditor = fColunaEditor = -1;
    edCampo->clear();
    edCampo->hide();
    cbOpcoes->hide();
    // Focus goes back to the grid, so the keys move between cells again.
    GridOpcoes->setFocus();
}

void TfrmSincInicial::edCampoExit() {
    if (!editando() || edCampo->isHidden()) return;
    // Row 1 is campos()[0].
    const Campo& campo = campos()[static_cast<size_t>(fLinhaEditor - 1)];
    const QString digitado = edCampo->text();
    const size_t total = caracteres(digitado);
    // For example, Estado allows 2 characters: typing three raises the error with a total of 3,
    // and nothing is written.
    if (campo.maximo > 0 && total > static_cast<size_t>(campo.maximo)) {
        // The editor stays open with what was typed.
        edCampo->setFocus();
        throw ErroVORA(std::string("No campo '") + campo.legenda + "' são permitidos no máximo '" +
                       std::to_string(campo.maximo) +
                       "' caracteres.\nTotal de caracteres: " + std::to_string(total));
    }
    setTexto(fLinhaEditor, fColunaEditor, digitado);
    abandonarEdicao();
}

bool TfrmSincInicial::eventFilter(QObject* alvo, QEvent* e) {
    // CelulaSinc::teclaDeAcao decides which keys count; those keys are consumed so the grid does
    // not act on them as well.
    if (alvo == GridOpcoes && CelulaSinc::teclaDeAcao(e)) {
        GuardaUI::executar([this] { GridOpcoesDblClick(); });
        return true;
    }
    // Not consumed: the viewport still handles its own resize.
    if (alvo == GridOpcoes->viewport() && e->type() == QEvent::Resize) {
        ajustarColunaFinal();
        posicionarEditor();
    }
    // While an editor is open, clicks and the wheel on the grid are swallowed, and focus goes back
    // to the line edit.
    if (alvo == GridOpcoes->viewport() && editando()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
            if (!edCampo->isHidden()) edCampo->setFocus();
            return true;
        default:
            break;
        }
    }
    // Escape drops what was typed, and the cell keeps its old text.
    if (alvo == edCampo && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        abandonarEdicao();
        return true;
    }
    if (alvo == edCampo && !fSaindoDoEditor) {
        const bool enter =
            e->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return ||
                                              static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter);
        // Enter and loss of focus both check the value and write it.
        if (enter || e->type() == QEvent::FocusOut) {
            // The refusal's message box takes the focus again: one check at a time.
            fSaindoDoEditor = true;
            GuardaUI::executar([this] { edCampoExit(); });
            fSaindoDoEditor = false;
            // Enter stops here; FocusOut goes on to the line edit.
            if (enter) return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

void TfrmSincInicial::montarCampos(TSincCampos& registro) const {
    // Starts from the record's current JSON, so keys outside campos keep their values.
    nlohmann::ordered_json doc = registro.toJSON();
    // The federal number is taken from the label, without separators.
    doc["inscricaoFederal"] = FormatosSinc::semSeparadores(lbCnpj->text().toStdString());
    size_t endereco = 0;
    for (size_t i = 0; i < campos().size(); ++i) {
        const Campo& c = campos()[i];
        const int linha = static_cast<int>(i) + 1;
        // Uses valor, so a FINAL column without data saves row 1 as empty.
        const QString v = valor(linha, colunaFinal);
        if (ehData(c.chave)) {
            doc[c.chave] = FormatosSinc::dataDoCampo(v, c.legenda);
        } else if (linha == linhaTipoRegistro) {
            const auto it = std::find(tiposRegistro.begin(), tiposRegistro.end(), v);
            // An empty or unknown type stops the save; "Junta Comercial" is saved as "0".
            if (it == tiposRegistro.end()) throw ErroVORA("Tipo Órgão Registro inválido.");
            doc[c.chave] = std::to_string(it - tiposRegistro.begin());
        } else {
            doc[c.chave] = semSeparadoresAoSalvar(linha) ? FormatosSinc::semSeparadores(v.toStdString())
                                                         : v.toStdString();
        }
        // For example, 10, 30, 5 and 10 characters add up to 55, which raises the error once row 9
        // has been read.
        if (linha >= primeiraLinhaEndereco && linha <= ultimaLinhaEndereco) endereco += caracteres(v);
        if (linha == ultimaLinhaEndereco && endereco > static_cast<size_t>(maximoEndereco))
            throw ErroVORA(
                "O conjunto dos campo Endereço: 'Logradouro, Endereço, Número e Complemente' pode ter no "
                "máximo '50' caracteres.\nTotal de caracteres: " +
                std::to_string(endereco));
    }
    // Written back only after every field has passed, so a thrown error leaves registro as it was.
    registro.fromJSON(doc);
}

bool TfrmSincInicial::valoresCompostos() const {
    // Row 0 is skipped, since FINAL's caption never changes.
    for (int l = 1; l < linhas; ++l)
        if (texto(l, colunaFinal) != fFinalCarregado[static_cast<size_t>(l)]) return true;
    // A line edit still open with a different value also counts as a change.
    return editando() && !edCampo->isHidden() && edCampo->text() != texto(fLinhaEditor, fColunaEditor);
}

void TfrmSincInicial::reject() {
    // After a save, closing never asks.
    if (!salvou && valoresCompostos()) {
        bool descartar = false;
        GuardaUI::executar([&descartar] {
            descartar = prompts().caixaWin32(textoDescartar, "Sincronização Inicial",
                                             Prompts::simNaoPadraoNao) == Prompts::Sim;
        });
        // Any answer but Sim keeps the dialog open.
        if (!descartar) return;
    }
    QDialog::reject();
}

void TfrmSincInicial::btnSalvarClick() {
    // A value still in its editor is part of what is saved, once it is valid.
    edCampoExit();
    std::string vazios;
    // Rows 1 to 19, from Inscrição Estadual to Data Baixa.
    for (int l = 1; l <= ultimaLinhaVerificada; ++l) {
        if (!valor(l, colunaFinal).isEmpty()) continue;
        bool conteudo = false;
        // valor hides row 1's placeholder, so a column without data never counts as content.
        for (int c = 1; c < colunaFinal; ++c)
            conteudo = conteudo || !valor(l, c).isEmpty();
        // Each such field is listed by its caption from column 0, one per line.
        if (conteudo) vazios += texto(l, 0).toStdString() + "\n";
    }
    if (!vazios.empty()) {
        const std::string pergunta =
            vazios + "\nCampos listados apresentam conteúdo, mas foram deixados em branco na coluna "
                     "Final.\nConfirma?";
        if (prompts().caixaWin32(pergunta, "Sincronização Inicial", Prompts::simNaoPadraoNao) != Prompts::Sim)
            return;
    }
    TSincCampos registro;
    montarCampos(registro);
    // The single record is sent inside an array.
    CM->getTarefaMetodos()->propagarSincInicialPorEmpresa(nlohmann::ordered_json::array({registro.toJSON()}));
    // Set only after the server call returns, so a failed call leaves salvou false and closing
    // still asks.
    salvou = true;
    prompts().mensagem("Dados propagados para todos os sistemas.");
    accept();
}
