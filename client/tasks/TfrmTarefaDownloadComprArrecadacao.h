#pragma once

#include "client/tasks/TfrmTarefaGenerica.h"
#include "model/TListaGenerica.h"
#include "model/TSistema.h"

class QCheckBox;

// Edits the downloads of tax payment receipts (type 10014) for the companies of a base of KORA
// or LUVE, optionally through the federal data service. Closed companies are listed too, with
// their closing date. No company is required.
class TfrmTarefaDownloadComprArrecadacao : public TfrmTarefaGenerica {
    Q_OBJECT
public:
    explicit TfrmTarefaDownloadComprArrecadacao(QWidget* owner = nullptr);
    ~TfrmTarefaDownloadComprArrecadacao() override;

    void primeiraCarga() override;
    void carregarOpcoes() override;
    void carregarEmpresas() override;
    void cbBasesChange() override;
    void btnAdicionarClick() override;
    void btnSalvarClick() override;

    void cbSistemaChange();
    // The entries of cbSistema from the current task's "comboSistemas" options that name KORA or
    // LUVE; the n-th stands for the n-th system read from the server.
    void carregarComboSistemas();
    const TSistema* sistemaSelecionado() const;
    // A company entry: "codigo - nome", or for a closed one (closing date yyyymmdd)
    // "codigo - " + the name's first 36 characters + " | Baixada: dd/mm/yyyy".
    static std::string textoEmpresa(const std::string& codigo, const std::string& nome,
                                    const std::string& baixa);

    QLabel* lbSistema = nullptr;
    QComboBox* cbSistema = nullptr;
    QCheckBox* cbProcessoSerpro = nullptr;

private:
    void recarregarBases();
    void descricaoDoSistema();

    TListaGenerica<TSistema> fListaSistemas;
};
