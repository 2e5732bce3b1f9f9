/*
 * Runs a modal dialog that browses a server's drives and folders by asking the server through the
 * task methods, never the workstation's file system. executar fills the drives, asks for the
 * folder chain of the starting path, selects its drive and marks the deepest folder the answer
 * confirms as open. A drive change, a double click or Enter each ask the server again and rebuild
 * the flattened list. The selected path is rebuilt from the list and mirrored in the read-only
 * memo, whose text "Ok" returns. indicePastaAberta is read by the list's delegate through figuraDe
 * at paint time, so it is set before the list is redrawn.
 */
#include "client/tasks/TfrmSelecaoPastaServidor.h"

#include "client/server/TCM.h"
#include "client/tasks/TCaminhoServidor.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Montagem.h"
#include "model/TClasseBase.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

// Points at the dialog being run; QPointer turns null once that dialog is destroyed, which happens
// when selecionarPastaServidor returns.
QPointer<TfrmSelecaoPastaServidor> frmSelecaoPastaServidor;

std::string selecionarPastaServidor(const std::string& caminhoAtual, bool todosTipos) {
    // The unique_ptr owns the dialog, so it is destroyed on return and also when executar throws.
    auto dialogo = std::make_unique<TfrmSelecaoPastaServidor>(nullptr);
    frmSelecaoPastaServidor = dialogo.get();
    return dialogo->executar(caminhoAtual, todosTipos);
}

TfrmSelecaoPastaServidor::TfrmSelecaoPastaServidor(QWidget* owner) : QDialog(owner) {
    setObjectName(QLatin1String(Janelas::SelecaoPastaServidor));
    setWindowTitle(QStringLiteral("Selecionar caminho"));
    setProperty("contextoAjuda", ContextoAjuda::SelecaoPastaServidor);
    setFont(QFont(QStringLiteral("Tahoma")));
    resize(440, 500);

    lbTitulo = new QLabel(QStringLiteral("Selecione um caminho no Servidor"), this);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    QFont negrito = lbTitulo->font();
    negrito.setBold(true);
    lbTitulo->setFont(negrito);

    cbUnidades = Montagem::rotulado<QComboBox>(lbUnidade, QStringLiteral("Unidade:"), "cbUnidades", this);

    lbPastas = Montagem::rotulado<QListWidget>(lbPasta, QStringLiteral("Pasta:"), "lbPastas", this,
                                               QStringLiteral("Pastas"));
    lbPastas->setToolTip(QStringLiteral(
        "Clique duas vezes (ou tecle Enter) para abrir a pasta; Enter na pasta aberta confirma"));
    lbPastas->setUniformItemSizes(true);
    lbPastas->setSelectionMode(QAbstractItemView::SingleSelection);
    // The delegate holds callbacks rather than values, so changes to indicePastaAberta,
    // larguraNivel and deslocamentoTexto show on the next repaint without replacing it.
    lbPastas->setItemDelegate(new TDesenhoPastas([this](int i) { return figuraDe(i); },
                                                 [this] { return larguraNivel; },
                                                 [this] { return deslocamentoTexto; }, lbPastas));
    // Lets eventFilter see Enter before the list acts on it.
    lbPastas->installEventFilter(this);

    lbCaminho = new QLabel(QStringLiteral("Caminho selecionado:"), this);
    lbCaminho->setObjectName(QStringLiteral("lbCaminho"));
    mCaminho = new QPlainTextEdit(this);
    mCaminho->setObjectName(QStringLiteral("mCaminho"));
    mCaminho->setAccessibleName(QStringLiteral("Caminho selecionado"));
    mCaminho->setReadOnly(true);
    mCaminho->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mCaminho->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A path has no spaces to break at: long ones wrap at any character.
    mCaminho->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    mCaminho->setFixedHeight(52);
    QPalette cinza = mCaminho->palette();
    cinza.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    mCaminho->setPalette(cinza);
    lbCaminho->setBuddy(mCaminho);

    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    auto* unidade = new QHBoxLayout;
    unidade->addWidget(lbUnidade);
    unidade->addWidget(cbUnidades, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    fLayout = new QVBoxLayout(this);
    fLayout->addWidget(lbTitulo);
    fLayout->addLayout(unidade);
    fLayout->addWidget(lbPasta);
    fLayout->addWidget(lbPastas, 1);
    fLayout->addWidget(lbCaminho);
    fLayout->addWidget(mCaminho);
    fLayout->addLayout(botoes);

    // Only the operator's choices count: filling the combo by program changes nothing.
    connect(cbUnidades, &QComboBox::activated, this, GuardaUI::envolver([this] { cbUnidadesChange(); }));
    connect(lbPastas, &QListWidget::itemDoubleClicked, this,
            GuardaUI::envolver([this] { lbPastasDblClick(); }));
    connect(btnOk, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnOkClick(); }));
    // Cancel goes straight to reject, and executar then hands back caminhoAtual untouched.
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmSelecaoPastaServidor::~TfrmSelecaoPastaServidor() = default;

void TfrmSelecaoPastaServidor::inserirAntesDoCaminho(QWidget* w) {
    // Places `w` directly above the path label, which relies on lbCaminho being in fLayout.
    fLayout->insertWidget(fLayout->indexOf(lbCaminho), w);
}

void TfrmSelecaoPastaServidor::carregarUnidades(bool todosTipos) {
    // A failure raised by the call leaves the combo as it was, since clear() comes after it.
    const auto r = CM->getTarefaMetodos()->getUnidades(todosTipos ? 1 : 0);
    cbUnidades->clear();
    // A non-array answer leaves no drives; caminhoSelecionado then gives "" and executar returns
    // caminhoAtual.
    if (!r.is_array()) return;
    for (const auto& u : r)
        cbUnidades->addItem(QString::fromStdString(TClasseBase::textoDoValor(u)));
    // No drive is current until selecionarUnidade picks one.
    cbUnidades->setCurrentIndex(-1);
}

bool TfrmSelecaoPastaServidor::possuiUnidade(const std::string& unidade) const {
    for (int i = 0; i < cbUnidades->count(); ++i)
        if (TCaminhoServidor::iguais(cbUnidades->itemText(i).toStdString(), unidade)) return true;
    return false;
}

void TfrmSelecaoPastaServidor::selecionarUnidade(const std::string& unidade) {
    // The loop stops at the first match; an empty `unidade` never matches, leaving index -1, an
    // empty currentText and so an empty fUnidade.
    int achada = -1;
    for (int i = 0; i < cbUnidades->count() && achada < 0; ++i)
        if (!unidade.empty() && TCaminhoServidor::iguais(cbUnidades->itemText(i).toStdString(), unidade))
            achada = i;
    cbUnidades->setCurrentIndex(achada);
    fUnidade = cbUnidades->currentText().toStdString();
}

// Sends {"caminho": caminho}; an answer that is not an object with a "pastas" array gives an empty
// list, non-object entries are skipped, a missing "nivel" counts as 0 (dropped) and a missing
// "nome" becomes "". Failures of the call propagate to the caller.
std::vector<TfrmSelecaoPastaServidor::Pasta> TfrmSelecaoPastaServidor::lerPastas(const std::string& caminho) {
    nlohmann::ordered_json pedido;
    pedido["caminho"] = caminho;
    const auto r = CM->getTarefaMetodos()->getPastas(pedido);
    std::vector<Pasta> pastas;
    if (!r.is_object() || !r.contains("pastas") || !r["pastas"].is_array()) return pastas;
    for (const auto& e : r["pastas"]) {
        if (!e.is_object()) continue;
        Pasta p;
        p.nivel = e.contains("nivel") ? TClasseBase::inteiroDoValor(e["nivel"]) : 0;
        p.nome = e.contains("nome") ? TClasseBase::textoDoValor(e["nome"]) : std::string();
        if (p.nivel > 0) pastas.push_back(std::move(p));
    }
    return pastas;
}

void TfrmSelecaoPastaServidor::mostrarPastas(const std::vector<Pasta>& pastas) {
    // Updates are off while rebuilding so the list repaints once, not once per item.
    lbPastas->setUpdatesEnabled(false);
    lbPastas->clear();
    for (const auto& p : pastas) {
        auto* item = new QListWidgetItem(QString::fromStdString(p.nome));
        // The depth is kept in Qt::UserRole, where nivelDe reads it back.
        item->setData(Qt::UserRole, p.nivel);
        // One fixed height for every item, matching setUniformItemSizes.
        item->setSizeHint(QSize(0, TDesenhoPastas::alturaItem));
        lbPastas->addItem(item);
    }
    // The list ends with nothing current or selected; callers select the open folder afterwards.
    lbPastas->setCurrentRow(-1);
    lbPastas->clearSelection();
    lbPastas->setUpdatesEnabled(true);
}

void TfrmSelecaoPastaServidor::carregarPastas(const std::string& caminho) {
    // If lerPastas throws, mostrarPastas never runs, so the list keeps its old entries.
    mostrarPastas(lerPastas(caminho));
}

bool TfrmSelecaoPastaServidor::contemCadeia(const std::vector<Pasta>& pastas, const std::string& pasta) {
    const auto segmentos = TCaminhoServidor::pastas(pasta);
    // An answer shorter than the path cannot hold it. For segments {BACKUP, DIA} the answer must
    // begin with BACKUP at depth 1 and DIA at depth 2; no segments at all gives true.
    if (pastas.size() < segmentos.size()) return false;
    for (size_t i = 0; i < segmentos.size(); ++i)
        if (pastas[i].nivel != static_cast<int>(i) + 1 ||
            !TCaminhoServidor::iguais(pastas[i].nome, segmentos[i]))
            return false;
    return true;
}

int TfrmSelecaoPastaServidor::profundidadeAberta(const std::vector<Pasta>& pastas,
                                                 const std::string& caminho) {
    // A folder missing on the server: it answers the nearest existing ancestor's chain.
    int profundidade = 0;
    const auto segmentos = TCaminhoServidor::pastas(caminho);
    while (profundidade < static_cast<int>(segmentos.size()) &&
           profundidade < static_cast<int>(pastas.size()) && pastas[profundidade].nivel == profundidade + 1 &&
           TCaminhoServidor::iguais(pastas[profundidade].nome, segmentos[profundidade]))
        ++profundidade;
    return profundidade;
}

int TfrmSelecaoPastaServidor::nivelDe(int indice) const {
    const QListWidgetItem* item = lbPastas->item(indice);
    // An index outside the list reads as depth 0.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

TDesenhoPastas::Figura TfrmSelecaoPastaServidor::figuraDe(int indice) const {
    if (indice == indicePastaAberta) return TDesenhoPastas::PastaAbertaSelecionada;
    const int d = nivelDe(indice) - 1;
    // The chain sits at index i with depth i+1, so chain entries up to the open one get d <=
    // indicePastaAberta and draw open, while its sub-folders (depth indicePastaAberta+2) draw
    // closed. With -1, a drive root, every depth-1 entry has d = 0 and draws closed.
    return indicePastaAberta < d ? TDesenhoPastas::PastaFechada : TDesenhoPastas::PastaAberta;
}

std::string TfrmSelecaoPastaServidor::caminhoSelecionado() const {
    // With no drive there is no path to speak of (not a bare "\").
    if (cbUnidades->currentIndex() < 0) return "";
    std::string cauda;
    int limite = 9999;
    const auto selecionadas = lbPastas->selectionModel()->selectedRows();
    // Walks up from the selection keeping each entry shallower than the last kept. List BACKUP(1),
    // DIA(2), A(3), B(3) with B selected: B kept, A skipped (3 is not < 3), DIA and BACKUP kept,
    // giving "BACKUP\DIA\B\". With no selection the loop does not run.
    for (int i = selecionadas.isEmpty() ? -1 : selecionadas.first().row(); i >= 0; --i) {
        const int nivel = nivelDe(i);
        if (nivel < limite) {
            cauda = lbPastas->item(i)->text().toStdString() + "\\" + cauda;
            limite = nivel;
        }
    }
    // The drive text joined to the tail, e.g. "D:" gives "D:\BACKUP\DIA\B\", or "D:\" with nothing
    // selected.
    return cbUnidades->currentText().toStdString() + "\\" + cauda;
}

void TfrmSelecaoPastaServidor::definirCaminho(const std::string& texto) {
    mCaminho->setPlainText(QString::fromStdString(texto));
}

std::string TfrmSelecaoPastaServidor::textoCaminho() const {
    return TCaminhoServidor::semQuebras(mCaminho->toPlainText().toStdString());
}

std::string TfrmSelecaoPastaServidor::executar(const std::string& caminhoAtual, bool todosTipos) {
    // Paint metrics and the open index are reset on each run, before anything is drawn.
    larguraNivel = 10;
    deslocamentoTexto = 20;
    indicePastaAberta = 0;
    carregarUnidades(todosTipos);
    const std::string caminho = TCaminhoServidor::semQuebras(caminhoAtual);
    // Asked before exec, so a server failure throws before the dialog is shown.
    const auto pastas = lerPastas(caminho);
    mostrarPastas(pastas);
    selecionarUnidade(TCaminhoServidor::unidade(caminho));
    // The folder it opens on is shown open and selected, so "Ok" at once returns it (or its
    // nearest existing ancestor), not the drive root.
    indicePastaAberta = cbUnidades->currentIndex() < 0 ? -1 : profundidadeAberta(pastas, caminho) - 1;
    if (indicePastaAberta >= 0) lbPastas->setCurrentRow(indicePastaAberta);
    definirCaminho(caminhoSelecionado());
    // "Ok" with no drive selected returns the original text, not the empty memo.
    if (exec() != QDialog::Accepted || cbUnidades->currentIndex() < 0) return caminhoAtual;
    return textoCaminho();
}

void TfrmSelecaoPastaServidor::cbUnidadesChange() {
    // The drive root; read before anything changes, so a failure leaves the dialog as it was.
    const std::string raiz = TCaminhoServidor::comBarraFinal(cbUnidades->currentText().toStdString());
    std::vector<Pasta> pastas;
    try {
        pastas = lerPastas(raiz);
    } catch (...) {
        selecionarUnidade(fUnidade);
        throw;
    }
    fUnidade = cbUnidades->currentText().toStdString();
    // After a drive change the root is open, so every entry draws closed.
    indicePastaAberta = -1;
    mostrarPastas(pastas);
    definirCaminho(caminhoSelecionado());
}

void TfrmSelecaoPastaServidor::lbPastasDblClick() {
    const auto selecionadas = lbPastas->selectionModel()->selectedRows();
    if (selecionadas.isEmpty()) return;
    // The selected entry's depth minus one is the index it will have as the last link of the new
    // chain.
    const int aberta = nivelDe(selecionadas.first().row()) - 1;
    const std::string caminho = caminhoSelecionado();
    const auto pastas = lerPastas(caminho);
    // If the folder vanished, the server answers its nearest existing ancestor, and the min opens
    // that instead: DIA at depth 2 gives 1, but an answer of just BACKUP gives 0.
    indicePastaAberta = std::min(aberta, profundidadeAberta(pastas, caminho) - 1);
    mostrarPastas(pastas);
    if (indicePastaAberta >= 0) lbPastas->setCurrentRow(indicePastaAberta);
    // The figures depend on indicePastaAberta, not item data, so the viewport is redrawn
    // explicitly.
    lbPastas->viewport()->update();
    definirCaminho(caminhoSelecionado());
}

void TfrmSelecaoPastaServidor::btnOkClick() {
    accept();
}

bool TfrmSelecaoPastaServidor::eventFilter(QObject* alvo, QEvent* e) {
    // Enter opens the selected folder, as a double click does; on the folder already open (or
    // with none selected) it confirms, as "Ok" does.
    if (alvo == lbPastas && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            const auto selecionadas = lbPastas->selectionModel()->selectedRows();
            const bool aberta = selecionadas.isEmpty() || selecionadas.first().row() == indicePastaAberta;
            // The handler runs under the same guard the signal connections use, so its failures
            // are handled alike.
            GuardaUI::executar([this, aberta] {
                if (aberta)
                    btnOkClick();
                else
                    lbPastasDblClick();
            });
            // Consuming the key keeps the list and the default button from acting on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}
