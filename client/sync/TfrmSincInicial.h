#pragma once

#include "client/widgets/TDialogoVORA.h"

#include <QSize>

#include <array>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TSincCampos;

// One company's registration as KORA, LUVE and TANE hold it, side by side, and the FINAL column
// (prefilled from the base system) that the operator composes by typing or by copying cells or
// whole columns; "Salvar" propagates the final values to every system of the company.
//
//   TfrmSincInicial janela(this, "KORA", "12345678000195");
//   janela.exec();
//   if (janela.getSalvou()) ...
class TfrmSincInicial : public TDialogoVORA {
    Q_OBJECT
public:
    TfrmSincInicial(QWidget* owner, const std::string& sigla, const std::string& cnpj);
    ~TfrmSincInicial() override;

    static constexpr int linhas = 26;
    static constexpr int colunas = 5;
    static constexpr int colunaFinal = 4;
    static inline const char* semResultado = "Nenhum Resultado.";
    // Captions of rows 1 to 25 and their maximum lengths (0: chosen from a list).
    struct Campo {
        const char* legenda;
        const char* chave;
        int maximo;
    };
    static const std::array<Campo, linhas - 1>& campos();

    bool getSalvou() const { return salvou; }
    // The window's size that shows the whole grid (it opens at it where the screen has room).
    QSize tamanhoInteiro() const { return fTamanhoInteiro; }

    // Handlers (public so that tests drive them like the window system does).
    void FormShow() override;
    void GridOpcoesDblClick();
    void GridOpcoesSelectCell(int coluna, int linha);
    void cbOpcoesCloseUp();
    void edCampoExit();
    // Escape in an editor: the cell keeps its value.
    void abandonarEdicao();
    void btnSalvarClick();

    // Title-bar close or Escape: composed final values are discarded only after a Yes.
    void reject() override;
    // Whether the final column (or an open editor) holds values that were not loaded.
    bool valoresCompostos() const;

    // The value of a cell as data: the "no result" placeholder of a system without the company
    // counts as empty.
    QString valor(int linha, int coluna) const;
    QString texto(int linha, int coluna) const;
    void setTexto(int linha, int coluna, const QString& texto);

    std::string siglaSistemaBase;
    std::string Cnpj;
    int colunaAtual = 0;
    int linhaAtual = 0;
    bool editar = false;
    bool salvou = false;

    QLabel* lbInfor = nullptr;
    QLabel* lbEmpresa = nullptr;
    QLabel* lbCnpj = nullptr;
    QTableWidget* GridOpcoes = nullptr;
    QPushButton* btnSalvar = nullptr;
    QLineEdit* edCampo = nullptr;
    QComboBox* cbOpcoes = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void preencherColuna(int coluna, const std::string& sigla);
    void abrirEditor();
    bool editando() const;
    // Lays the open editor over its cell, scrolled into view.
    void posicionarEditor();
    // FINAL takes what the other columns leave of the grid's width, never less than its own.
    void ajustarColunaFinal();
    // The final values as the record sent to the server.
    void montarCampos(TSincCampos& c) const;

    // Columns whose system has no data for the company (row 1 then shows the placeholder).
    std::array<bool, colunas> fSemDados{};
    // The final column as loaded, to tell composed values.
    std::array<QString, linhas> fFinalCarregado;
    // The cell an open editor writes to: other cells may be clicked while it is open.
    int fLinhaEditor = -1;
    int fColunaEditor = -1;
    int fLarguraFinal = 0;
    QSize fTamanhoInteiro;
    bool fSaindoDoEditor = false;
};
