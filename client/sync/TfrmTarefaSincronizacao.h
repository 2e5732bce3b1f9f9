#pragma once

#include "client/sync/TModeloSincronizacao.h"
#include "client/widgets/Janelas.h"
#include "client/widgets/TJanelaVORA.h"
#include "model/TListaGenerica.h"
#include "model/TSincronizacao.h"
#include "model/Tipos.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class TComboCelula;

// The synchronisation of company registrations: every company side by side in KORA, LUVE, TANE,
// WEXO and MIRO (base and code in each), ambiguous matches resolved in place, companies marked
// for synchronisation, the initial synchronisation, the choice of the bases scanned and a rescan.
// Saving a table with marked companies also creates the synchronisation task when there is none.
class TfrmTarefaSincronizacao : public TJanelaVORA {
    Q_OBJECT
public:
    explicit TfrmTarefaSincronizacao(QWidget* owner = nullptr);
    ~TfrmTarefaSincronizacao() override;

    static constexpr int intervaloPrimeiraCargaMs = 100;
    static inline const char* textoProcessando = "Processando Sincronizacao...";
    static inline const char* textoCarregando = "Carregando Dados...";
    static inline const char* textoSalveAntes = "Salve os dados da tela antes de realizar este processo.";
    static inline const char* textoProcessoIniciado = "Processo iniciado com sucesso.";
    static inline const char* textoNadaSincronizado =
        "Nenhuma empresa foi sincronizada a partir do sistema base atual.";

    // Handlers (public so that tests drive them like the window system does).
    void FormShow() override;
    void Timer1Timer();
    void GridSincronizacaoSelectCell(int coluna, int linha);
    void GridSincronizacaoDblClick();
    // The cell editor's list closed: the close-up, then the change when the pick differs.
    void cbOpcoesFechado();
    void cbOpcoesCloseUp();
    void cbOpcoesChange();
    void bntSelecaoBasesClick();
    void btnSincIniClick();
    void btnCarregarNovasEmpresasClick();
    void btnBuscarCnpjClick();
    void btnSalvarClick();
    void btnCancelarClick();

    // Loads the grid from the server.
    void carregarGrid();

    // Shown text of a base received from the server, given how many options the server offers
    // for that company and system.
    static QString baseMostrada(const std::string& recebida, int quantidadeOpcoes);
    // The text sent to the server for a shown base.
    static std::string baseEnviada(const QString& mostrada);
    // Number of options the server offers for a company (digits) in a system.
    using ContarOpcoes = std::function<int(const std::string& cnpj, const char* sistema)>;
    // The company rows of a getEmpresasSincronizacao answer (its text, read by
    // TLeitorEmpresasSinc). A "NENHUM*RESULTADO" base takes its option count from the row's
    // quantidadeOpcoesXX member, or from `contarOpcoes` when the server does not send it. The
    // text is taken whole: the reader pads it in place instead of copying megabytes.
    static std::vector<TModeloSincronizacao::Empresa> lerEmpresas(std::string resposta,
                                                                  const ContarOpcoes& contarOpcoes);

    TModeloSincronizacao* modelo() const { return fModelo; }
    // Remote calls made to count the options of "NENHUM*RESULTADO" cells during the last load
    // (none when the listing carries the counts).
    int consultasOpcoesNaCarga() const { return fConsultasOpcoes; }

    // Window state.
    bool liberaEdicao = false;
    int quantidadeOpcoes = 0;
    TipoTarefa fTipoTarefa = ttSincronizacao;
    TListaGenerica<TSincronizacao> ListaBaseEmpresa;
    static const std::array<const char*, 12> nomeSistema;
    int colunaAtual = 0;
    int linhaAtual = 0;
    bool saiuDaSincInicial = false;
    bool empresasListadas = false;
    std::string OrdemGrid = "cnpj";

    // Controls.
    QPushButton* bntSelecaoBases = nullptr;
    QPushButton* btnSincIni = nullptr;
    QPushButton* btnCarregarNovasEmpresas = nullptr;
    QLabel* lb1 = nullptr;
    QLabel* lbSisBase = nullptr;
    QLabel* lbCarregando = nullptr;
    QTableView* GridSincronizacao = nullptr;
    TComboCelula* cbOpcoes = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* edCnpj = nullptr;
    QPushButton* btnBuscarCnpj = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    // Enter or F2 on a cell of the grid acts as a double click on it, for the keyboard.
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void mostrarProgresso(const char* texto);
    void esconderProgresso();
    void processarSincronizacao();
    void escreverCabecalho();
    // The base selection dialog; true when it saved.
    bool selecionarBases();
    void perguntarSistemaBase();
    // Fills the cell editor for the recorded cell and shows it when there is a choice.
    void abrirEditor();
    // The marking check of a change of "Sincronizar"; false when it does not apply.
    bool verificarMarcacao(const QString& novo, const QString& anterior);
    // The per-company initial synchronisation of `linha` once confirmed: the row sent, the
    // merge window run; true when its data were saved.
    bool sincronizacaoInicialDaEmpresa(int linha);
    // The row as a synchronisation record (bases by the send rule, codes as integers).
    void lerLinha(int linha, TSincronizacao& s) const;
    // Yes/No box with a title and No as the default button.
    static bool perguntar(const std::string& texto, const std::string& titulo);

    TModeloSincronizacao* fModelo = nullptr;
    // The editor's item when it was opened (to tell a change from a plain close).
    int fItemAoAbrir = -1;
    QString fTextoAoAbrir;
    int fColunaEditor = -1;
    int fLinhaEditor = -1;
    int fConsultasOpcoes = 0;
    // Rows changed since the last load.
    std::set<int> fLinhasAlteradas;
};
