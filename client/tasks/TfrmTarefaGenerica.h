#pragma once

#include "client/widgets/Janelas.h"
#include "client/widgets/RegistroJanelas.h"
#include "client/widgets/TControleCadastro.h"
#include "client/widgets/TJanelaVORA.h"
#include "model/TListaGenerica.h"
#include "model/TSistema.h"
#include "model/TTarefa.h"
#include "model/Tipos.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

// Lists every task of one type that the server holds and edits one at a time: description,
// base (database) of the sibling system, and the companies of that base. The list, the current
// task, the mode (browsing, editing, inserting), storing and removing are a list-and-record
// controller's (fCadastro); the window shows them. It serves the generic
// task types directly and is the base of every specialised task editor.
//
// Creating an editor: always through criar<T>(...), never a bare `new`. C++ does not dispatch to
// a derived override from a base constructor, so the constructors only build the window and
// the first load (primeiraCarga) runs once the whole object exists; that is how a specialised
// editor's carregarOpcoes / carregarEmpresas serve the first task shown.
//
//   frmTarefaGenerica = TfrmTarefaGenerica::criar<TfrmTarefaGenerica>(nullptr, titulo, 10008, 100607);
//   // a specialised editor registers itself for the catalogue from its own .cpp:
//   const bool r = TfrmTarefaGenerica::registrarEditor<TfrmTarefaBackup>(Janelas::TarefaBackup,
//   frmTarefaBackup);
//
// Extension points (all virtual; call the base version where the specialised editor extends
// rather than replaces):
//   primeiraCarga()           first load: carregarTarefas().
//                             Override to read what the first load needs (systems, settings)
//                             before calling the base version.
//   carregarTarefas()         read the tasks of fTipoTarefa, refill the list and the grid.
//   gridTarefasClick()        the grid's current row becomes tarefaCorrente(); carregarOpcoes().
//   carregarOpcoes()          show tarefaCorrente(): carregarBases(), then setDadosTela().
//   cbBasesChange()           the operator chose a base: carregarEmpresas(), and the automatic
//                             description while inserting.
//   carregarEmpresas()        fill clbEmpresas for the selected base (active companies only).
//   setDadosTela()            task -> screen (description, base, checked companies); runs
//                             inside a load, so filling the controls is no edit.
//   getDadosTela()            screen -> task (description, base, checked company codes).
//   gerarDescricaoAutomatica() write the type's automatic description into edDescricao.
//   validarTarefa()           the generic rules; throw ErroVORA with the operator's text.
//   btnAdicionarClick(), btnRemoverClick(), btnSalvarClick(), btnCancelarClick()
//                             "+", "-", "Salvar", "Cancelar".
// Not virtual on purpose: carregarBases() always fills the generic base combo (cbBases) and
// then runs the generic TfrmTarefaGenerica::cbBasesChange once, whatever a specialised editor
// bound to the combo.
//
// Shared with the specialised editors: ativarBotoesSalvarCancelar() /
// desativarBotoesSalvarCancelar() (the unsaved-changes rule, edicao()), definirDescricao(),
// mostrarGrid(), codigoEmpresa(), adicionarOpcao() (a control under the base combo) and
// adicionarPainel() (a panel beside the companies). Controls a specialised editor adds should
// be given to edicao()->observar(...) so that editing them enables "Salvar" and "Cancelar";
// filling them by program belongs inside `auto carga = edicao()->carregando();`.
// Changes of edDescricao made by the program outside a load count as edits (the automatic
// description of a new task enables "Cancelar", so the insert can be left).
class TfrmTarefaGenerica : public TJanelaVORA {
    Q_OBJECT
public:
    // The catalogue's constructor: window caption, task type and help context given. A
    // specialised editor passes its own window name (Janelas::...) as `nome`.
    TfrmTarefaGenerica(QWidget* owner, const QString& titulo, TipoTarefa tipo, int contextoAjuda,
                       const char* nome = Janelas::TarefaGenerica);
    // A specialised editor's: the generic caption and no help context; the editor sets its
    // type (fTipoTarefa), caption and help context in its own constructor.
    explicit TfrmTarefaGenerica(QWidget* owner, const char* nome = Janelas::TarefaGenerica);
    ~TfrmTarefaGenerica() override;

    // Builds `T` with `args`, then runs its first load. A failed first load destroys the window
    // and throws on (the caller's UI guard shows the text).
    template <class T, class... A> static T* criar(A&&... args) {
        std::unique_ptr<T> janela(new T(std::forward<A>(args)...));
        janela->primeiraCarga();
        return janela.release();
    }
    // Registers `T` for the task catalogue under `nome`: each opening creates a new editor
    // (criar<T>(owner)) and keeps it in `referencia`.
    template <class T> static bool registrarEditor(const char* nome, QPointer<T>& referencia) {
        return RegistroJanelas::registrar(nome, [&referencia](QWidget* dono) -> QWidget* {
            referencia = criar<T>(dono);
            return referencia.data();
        });
    }

    // Types whose company panel the catalogue's constructor hides.
    static bool possuiEmpresas(TipoTarefa tipo);
    // The automatic description of `tipo` for `base`; nullopt for a type without one.
    static std::optional<std::string> descricaoAutomatica(TipoTarefa tipo, const std::string& base);
    // The company code of a company list entry ("12 - Nome" -> "12").
    static std::string codigoEmpresa(const std::string& textoItem);

    TipoTarefa tipoTarefa() const { return fTipoTarefa; }
    const TListaGenerica<TTarefa>& listaTarefas() const { return fCadastro.lista(); }
    // An element of the list while browsing; the new task while inserting; may be null.
    TTarefa* tarefaCorrente() const { return fCadastro.corrente(); }
    bool tarefaInserida() const { return fCadastro.inserindo(); }

    // --- extension points (see above) ---
    virtual void primeiraCarga();
    virtual void carregarTarefas();
    virtual void gridTarefasClick();
    virtual void carregarOpcoes();
    virtual void cbBasesChange();
    virtual void carregarEmpresas();
    virtual void setDadosTela();
    virtual void getDadosTela();
    virtual void gerarDescricaoAutomatica();
    virtual void validarTarefa();
    virtual void btnAdicionarClick();
    virtual void btnRemoverClick();
    virtual void btnSalvarClick();
    virtual void btnCancelarClick();

    // --- shared operations and handlers ---
    void preencherGrid();
    void carregarBases();
    void btnMarcarTodasEmpresasClick();
    void btnDesmarcarTodasEmpresasClick();
    void ativarBotoesSalvarCancelar();
    void desativarBotoesSalvarCancelar();
    // Focus entering the task list area while editing: refused, the focus goes to "Salvar".
    void panelTarefasEnter();

    // Task list area.
    QFrame* panelTarefas = nullptr;
    QLabel* lbTarefas = nullptr;
    QPushButton* btnAdicionar = nullptr;
    QPushButton* btnRemover = nullptr;
    QTableWidget* gridTarefas = nullptr;
    // The area's caption "Inserindo Tarefa", seen while the grid is hidden.
    QLabel* lbInserindo = nullptr;
    // Options area.
    QFrame* panelOpcoes = nullptr;
    QLabel* lbDescricao = nullptr;
    QLineEdit* edDescricao = nullptr;
    QLabel* Base = nullptr;
    QComboBox* cbBases = nullptr;
    QFrame* PainelEmpresas = nullptr;
    QLabel* lbEmpresas = nullptr;
    QListWidget* clbEmpresas = nullptr;
    QPushButton* btnMarcarTodasEmpresas = nullptr;
    QPushButton* btnDesmarcarTodasEmpresas = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;

    // Characters the operator may type into the description.
    static constexpr int tamanhoDescricao = 50;

protected:
    // Sets the description without cutting a longer text the program writes; the operator
    // still types at most tamanhoDescricao characters.
    void definirDescricao(const std::string& texto);
    // Shows the grid, or hides it so the caption "Inserindo Tarefa" shows.
    void mostrarGrid(bool mostrar);
    // The selected base's text, "" when none is selected.
    std::string baseSelecionada() const;
    // Adds an unchecked company entry carrying its code as an integer (-1 when not numeric).
    void adicionarEmpresa(const std::string& codigo, const std::string& texto);
    // Adds the companies of a getEmpresasDoGrupo answer that have no closing date; how many.
    int adicionarEmpresasAtivas(const nlohmann::ordered_json& empresas);
    // Checks the company entries whose codes the current task holds (every one with `todas`)
    // and unchecks the others.
    void marcarEmpresasDaTarefa(bool todas = false);
    // The companies of `base` of the system `sigla` for tasks of `tipo` (getEmpresasDoGrupo).
    static nlohmann::ordered_json empresasDoGrupo(const std::string& base, const std::string& sigla,
                                                  TipoTarefa tipo);
    // cbBases filled with the bases of `sistema` (none without one), none selected; a failed read
    // leaves it as it was. Filling it is no edit.
    void lerBases(const TSistema* sistema);
    // The current task's base selected in cbBases (none when it is not there); with `avisar`, a
    // stored task whose base is gone says so.
    void selecionarBaseDaTarefa(bool avisar);
    // The visible systems the server lists that `aceita` takes, in its order.
    static void lerSistemas(TListaGenerica<TSistema>& sistemas,
                            const std::function<bool(const TSistema&)>& aceita);
    // The system of the selected entry of `combo`, whose data is its index in `sistemas`; null
    // when none is selected.
    static const TSistema* sistemaDaEntrada(const QComboBox* combo, const TListaGenerica<TSistema>& sistemas);
    // Selects the entry of `combo` whose text is exactly `texto` (none when there is none).
    static int selecionarTexto(QComboBox* combo, const std::string& texto);
    // Stores the current task (insert or change), then leaves editing and reads the list again.
    void gravarTarefaCorrente();
    // Shows or hides the company panel (and leaves validation to its visibility).
    void definirEmpresasVisiveis(bool visiveis);
    // A control (or row) added under the base combo, in the options column.
    void adicionarOpcao(QWidget* w);
    void adicionarOpcao(QHBoxLayout* linha);
    // A control put in the options column right before `referencia` (one of its controls).
    void adicionarOpcaoAntes(QWidget* referencia, QWidget* w);
    // A panel beside the company panel; `antesDasEmpresas` puts it on its left.
    void adicionarPainel(QWidget* painel, bool antesDasEmpresas = true);
    // Moves the base label and combo from the options column to the top of the company panel's
    // column.
    void basesComAsEmpresas();

    bool eventFilter(QObject* alvo, QEvent* e) override;

    TipoTarefa fTipoTarefa = 0;
    // The tasks of fTipoTarefa, the current one and the mode; the buttons "Salvar" and
    // "Cancelar" follow its changes (ativar/desativarBotoesSalvarCancelar).
    TControleCadastro<TTarefa> fCadastro;

private:
    TFonteRegistros<TTarefa> fonte();
    void construir();
    bool naAreaDeTarefas(QObject* alvo) const;
    void linhaDaGradeMudou(int linha, int anterior);

    QVBoxLayout* fColunaOpcoes = nullptr;
    QHBoxLayout* fPaineis = nullptr;
    bool fPreenchendoGrade = false;
    // A refusal already shown for the mouse press that follows it.
    bool fRecusaMostrada = false;
};
