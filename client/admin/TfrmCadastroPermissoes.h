#pragma once

#include "client/widgets/Janelas.h"
#include "client/widgets/TJanelaVORA.h"
#include "model/TAtributoSistema.h"
#include "model/TListaGenerica.h"
#include "model/TPermissao.h"

class QTableWidget;
class QToolButton;

// The permissions and, for each, the systems it covers with what it grants on each. Every
// change goes to the server at once.
class TfrmCadastroPermissoes : public TJanelaVORA {
    Q_OBJECT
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

    TListaGenerica<TPermissao> ListaPermissoes;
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
    void carregar();
    void preencherPermissoes();
    void recarregar();
    TPermissao* permissaoSelecionada() const;
    // Sends `permissao`; when the server refuses, the window goes back to the server's copy first.
    void enviar(TPermissao* permissao);
};
