#pragma once

#include <QObject>
#include <QPointer>

#include <initializer_list>
#include <string>

class QAbstractButton;
class QWidget;

// The rule every editing window shares: any edit by the operator enables "Salvar" and
// "Cancelar"; while "Salvar" is enabled the window refuses to close (title-bar button, the main
// window's close, Escape in a dialog) and may refuse to leave the record being edited. The
// window only says which controls count as edits:
//
//   edicao = new TControleEdicao(this, btnSalvar, btnCancelar);
//   edicao->observar({edDescricao, cbBases, clbEmpresas});
//   { auto carga = edicao->carregando(); preencherCampos(); }   // loading is not an edit
//   edicao->concluir();                                          // after Save / Cancel
class TControleEdicao : public QObject {
    Q_OBJECT
public:
    static inline const char* textoFechar = "Salve ou cancele as alterações para poder fechar esta janela.";
    static inline const char* textoSairRegistro = "Salve ou Cancele antes de sair deste registro.";

    // `janela` gets an event filter that refuses its closing while editing.
    TControleEdicao(QWidget* janela, QAbstractButton* btnSalvar, QAbstractButton* btnCancelar);

    // Edits of these controls (or of the controls inside them) by the operator mark the window
    // edited: line and text edits, combos, check boxes and radio buttons, spin boxes, date and
    // time pickers, check lists and editable grids.
    void observar(std::initializer_list<QWidget*> controles);
    void observar(QWidget* controle);

    // The truth is the button: a window may start with "Salvar" enabled on purpose.
    bool editando() const;
    // "Salvar" and "Cancelar" enabled.
    void marcar();
    // Both disabled (after saving, cancelling or loading a record).
    void concluir();

    // Throws the closing refusal while editing.
    void verificarFechar() const;
    // Throws `texto` while editing (moving to another record, "+" or "-" of the list).
    void verificarSairDoRegistro(const std::string& texto = textoSairRegistro) const;

    // While a Carga lives, changes made by the program (filling the fields) are not edits.
    class Carga {
    public:
        explicit Carga(TControleEdicao* c) : fControle(c) { ++fControle->fCarregando; }
        ~Carga() {
            if (fControle) --fControle->fCarregando;
        }
        Carga(Carga&& o) noexcept : fControle(o.fControle) { o.fControle = nullptr; }
        Carga(const Carga&) = delete;
        Carga& operator=(const Carga&) = delete;
        Carga& operator=(Carga&&) = delete;

    private:
        TControleEdicao* fControle;
    };
    [[nodiscard]] Carga carregando() { return Carga(this); }
    bool emCarga() const { return fCarregando > 0; }

signals:
    // Emitted on every edit that marked the window (after the buttons were enabled).
    void alterado();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void editado();

    QPointer<QWidget> fJanela;
    QPointer<QAbstractButton> fSalvar;
    QPointer<QAbstractButton> fCancelar;
    int fCarregando = 0;
};
