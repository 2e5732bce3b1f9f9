#pragma once

#include "client/widgets/Janelas.h"
#include "client/widgets/TControleCadastro.h"
#include "client/widgets/TJanelaVORA.h"
#include "model/TAtributoSistema.h"
#include "model/TListaGenerica.h"
#include "model/TPermissao.h"

#include <functional>

class QTableWidget;
class QToolButton;

// The permissions and, for each, the systems it covers with what it grants on each: a view of a
// list-and-record controller. Every change goes to the server at once.
class TfrmCadastroPermissoes : public TJanelaVORA {
    Q_OBJECT
    // Before the members that refer to its list.
    TControleCadastro<TPermissao> fCadastro;

public:
    explicit TfrmCadastroPermissoes(QWidget* owner = nullptr);
    ~TfrmCadastroPermissoes() override;

    static inline const char* textoSemRegistroEditar = "Não existem registros para serem editados.";

    // Handlers (public so that tests drive them like the window system does).
    void FormShow() override;
    void gridPermissaoClick();
    void btnAddPermissaoClick();
    void btnRemovePermissaoClick();
    void btnEditarPermissoesClick();
    void btnAddSistemaClick();
    void btnRemoveSistemaClick();
    void btnEditarSistemasClick();

    // The text of the "Atributo" column.
    static QString textoAtributo(int32_t atributo);

    // The controller's list.
    TListaGenerica<TPermissao>& ListaPermissoes;
    // The pairs of the permission selected in gridPermissao (not owned); null while no
    // permission is listed, so it never outlives its permission.
    TListaGenerica<TAtributoSistema>* ListaSistemas = nullptr;

    QToolButton* btnAddPermissao = nullptr;
    QToolButton* btnRemovePermissao = nullptr;
    QToolButton* btnEditarPermissoes = nullptr;
    QTableWidget* gridPermissao = nullptr;
    QToolButton* btnAddSistema = nullptr;
    QToolButton* btnRemoveSistema = nullptr;
    QToolButton* btnEditarSistemas = nullptr;
    QTableWidget* gridSistemas = nullptr;

private:
    // The grids show the list as it is now.
    void preencherPermissoes();
    // Runs `passo` on the controller; the grids then show the list, also when it fails.
    void depois(const std::function<void()>& passo);
    void recarregar();
    // The permission of the selected row becomes the current record.
    TPermissao* permissaoSelecionada();
    // Sends the current permission as changed; when the server refuses, the window goes back to
    // the server's copy first.
    void enviar();
};
