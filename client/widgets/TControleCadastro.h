#pragma once

#include "client/widgets/TControleEdicao.h"
#include "client/widgets/TFonteRegistros.h"
#include "model/ErroVORA.h"
#include "model/LeituraLista.h"
#include "model/TListaGenerica.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

// What an editing window is doing with its current record.
enum class ModoCadastro { Navegando, Editando, Inserindo };

// The heart of a list-and-record window, without any widget: the list read from the server,
// the current record, the mode (browsing, editing, inserting), save, cancel and remove, and the
// refusal to leave a record that is not saved. The window is a view of it: it shows the list and
// the current record, turns the operator's edits into editar(), and follows the mode through
// aoMudarModo (buttons, grid, captions).
//
//   TControleCadastro<TGrupo> cadastro{fonte};        // see TFonteRegistros
//   cadastro.carregar();                               // list read, first record current
//   cadastro.selecionar(linha);                        // refused while editing or inserting
//   cadastro.editar();                                 // the operator changed the record
//   cadastro.salvar();  /  cadastro.cancelar();        // back to browsing, list read again
//   cadastro.semAlteracoes();                          // the record shown anew, nothing to save
//   T* novo = cadastro.inserir();  ...  cadastro.salvar();
//   cadastro.remover();                                // after the window's confirmation
//   cadastro.enviar();                                 // windows that store every change at once
template <class T> class TControleCadastro {
public:
    // The refusal of every editing window (one text for the windows and their dialogs).
    static inline const char* textoSairRegistro = TControleEdicao::textoSairRegistro;

    explicit TControleCadastro(TFonteRegistros<T> fonte) : fFonte(std::move(fonte)) {}

    // The same list object for the controller's whole life (a window may keep a reference).
    TListaGenerica<T>& lista() { return fLista; }
    const TListaGenerica<T>& lista() const { return fLista; }
    ModoCadastro modo() const { return fModo; }
    // Editing or inserting: the current record is not the stored one.
    bool alterando() const { return fModo != ModoCadastro::Navegando; }
    bool inserindo() const { return fModo == ModoCadastro::Inserindo; }
    // Changes not stored yet: any edit, or an insert the operator changed (a new record as the
    // server started it loses nothing when left).
    bool alterado() const { return fModo == ModoCadastro::Editando || (inserindo() && fInsercaoAlterada); }
    // The record shown: an element of the list, or the new record while inserting; null when
    // the list is empty.
    T* corrente() const {
        if (fNovo) return fNovo.get();
        return fIndice >= 0 && fIndice < fLista.Count() ? fLista.Get(fIndice) : nullptr;
    }
    // The list row of the current record; -1 while inserting or when the list is empty.
    int indice() const { return inserindo() || fLista.Count() == 0 ? -1 : fIndice; }

    // Called after every change of mode (the view enables its buttons, hides its grid ...).
    std::function<void()> aoMudarModo;
    // The new record stands at the end of the list while it is inserted (for a window whose
    // list counts it); otherwise it is kept apart until stored.
    bool novoNaLista = false;

    // Reads the list again and browses it; the current row stays where it was (the last one
    // when the list got shorter). A failed read leaves the list, the record and the mode as
    // they were.
    void carregar() {
        auto nova = fFonte.listarRegistros ? fFonte.listarRegistros() : vora::lerLista<T>(fFonte.listar());
        fNovo.reset();
        fIndiceAntesDoNovo = -1;
        fInsercaoAlterada = false;
        fCopia = nlohmann::ordered_json();
        // The same list object takes the records read (the window may hold a reference to it).
        fLista.Clear();
        for (int i = 0; i < nova->Count(); ++i) {
            fLista.Add(nova->Get(i));
            nova->Put(i, nullptr);
        }
        fIndice = fLista.Count() == 0 ? -1 : std::clamp(fIndice, 0, fLista.Count() - 1);
        mudarModo(ModoCadastro::Navegando);
    }

    // Row `i` becomes the current record (clamped to the list); an unchanged insert is left.
    void selecionar(int i) {
        if (inserindo()) {
            verificarSairDoRegistro();
            descartar();
        }
        const int alvo = fLista.Count() == 0 ? -1 : std::clamp(i, 0, fLista.Count() - 1);
        if (alvo == fIndice) return;
        verificarSairDoRegistro();
        fIndice = alvo;
    }

    // The operator changed the current record: browsing becomes editing (a copy of the record
    // is kept for cancelar); inserting stays inserting, now with changes.
    void editar() {
        if (fModo == ModoCadastro::Inserindo) fInsercaoAlterada = true;
        if (fModo != ModoCadastro::Navegando) return;
        T* r = corrente();
        if (!r) return;
        fCopia = r->toJSON();
        mudarModo(ModoCadastro::Editando);
    }

    // The screen shows the record as stored again (it was loaded anew): editing goes back to
    // browsing, an insert counts as unchanged.
    void semAlteracoes() {
        fInsercaoAlterada = false;
        if (fModo != ModoCadastro::Editando) return;
        fCopia = nlohmann::ordered_json();
        mudarModo(ModoCadastro::Navegando);
    }

    // A new record (as the server starts it) becomes the current one, inserting. If the server
    // cannot give it, nothing changes.
    T* inserir() {
        verificarSairDoRegistro();
        auto novo = std::make_unique<T>();
        if (fFonte.novo) novo->fromJSON(fFonte.novo());
        // An unchanged insert still open gives way.
        largarNovo();
        T* r = novo.get();
        if (novoNaLista) {
            fIndiceAntesDoNovo = fIndice;
            fIndice = fLista.Add(novo.release());
        } else {
            fNovo = std::move(novo);
        }
        fInsercaoAlterada = false;
        mudarModo(ModoCadastro::Inserindo);
        return r;
    }

    // Stores the current record (inserted or changed), then browses the list read again. A
    // refusal by the server keeps the mode and the record, so the operator can mend it or
    // cancel. Once stored the mode is browsing before the list is read, so a failed read never
    // stores the same record twice.
    void salvar() {
        if (gravar()) carregar();
    }
    // salvar() without reading the list again (a window that reads it its own way); false when
    // there was no record to store.
    bool gravar() {
        T* r = corrente();
        if (!r) return false;
        if (fModo == ModoCadastro::Inserindo)
            fFonte.inserir(*r);
        else
            fFonte.alterar(*r);
        // Stored: a new record kept in the list stays there until the list is read again.
        fNovo.reset();
        fIndiceAntesDoNovo = -1;
        fCopia = nlohmann::ordered_json();
        mudarModo(ModoCadastro::Navegando);
        return true;
    }

    // Leaves editing or inserting: the edited record goes back to what it was, the new one is
    // dropped, and the list is read again.
    void cancelar() {
        descartar();
        carregar();
    }
    // cancelar() without reading the list again.
    void descartar() {
        // A record read afresh from the copy: reading into the edited one could add to its lists.
        if (fModo == ModoCadastro::Editando && !fCopia.is_null() && corrente()) {
            auto original = std::make_unique<T>();
            original->fromJSON(fCopia);
            delete fLista.Get(fIndice);
            fLista.Put(fIndice, original.release());
        }
        largarNovo();
        fInsercaoAlterada = false;
        fCopia = nlohmann::ordered_json();
        mudarModo(ModoCadastro::Navegando);
    }

    // For windows that send every change at once: salvar(), and when the server refuses, the
    // server's copy is read again (cancelar) before the refusal goes on to the operator.
    void enviar() {
        try {
            salvar();
        } catch (...) {
            const auto erro = std::current_exception();
            try {
                cancelar();
            } catch (...) {
            }
            std::rethrow_exception(erro);
        }
    }

    // Removes the current record from the server, then from the list (the next one becomes
    // current). Refused while editing or inserting; false when there is nothing to remove.
    bool remover() {
        verificarSairDoRegistro();
        // A new record is not on the server: there is nothing to remove.
        if (inserindo()) return false;
        T* r = corrente();
        if (!r) return false;
        fFonte.excluir(*r);
        fLista.Delete(fIndice);
        fIndice = fLista.Count() == 0 ? -1 : std::min(fIndice, fLista.Count() - 1);
        return true;
    }

    // Throws `texto` while the current record has changes not stored.
    void verificarSairDoRegistro(const std::string& texto = textoSairRegistro) const {
        if (alterado()) throw ErroVORA(texto);
    }

private:
    // Drops the record being inserted, from the list too when it stands there.
    void largarNovo() {
        fNovo.reset();
        if (fIndiceAntesDoNovo < 0 && !(novoNaLista && inserindo())) return;
        if (novoNaLista && inserindo() && fLista.Count() > 0) fLista.Delete(fLista.Count() - 1);
        fIndice = fLista.Count() == 0 ? -1 : std::clamp(fIndiceAntesDoNovo, 0, fLista.Count() - 1);
        fIndiceAntesDoNovo = -1;
    }

    void mudarModo(ModoCadastro m) {
        const bool mudou = m != fModo;
        fModo = m;
        if (mudou && aoMudarModo) aoMudarModo();
    }

    TFonteRegistros<T> fFonte;
    TListaGenerica<T> fLista;
    // The record being inserted (not in the list until stored and read again).
    std::unique_ptr<T> fNovo;
    // The current record as it was before editing began.
    nlohmann::ordered_json fCopia;
    bool fInsercaoAlterada = false;
    int fIndice = -1;
    // The current row before a new record was put at the end of the list.
    int fIndiceAntesDoNovo = -1;
    ModoCadastro fModo = ModoCadastro::Navegando;
};
