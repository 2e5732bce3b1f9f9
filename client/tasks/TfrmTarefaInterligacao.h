#pragma once

#include "client/tasks/TfrmTarefaGenerica.h"
#include "model/TSistema.h"

#include <memory>

class QCheckBox;

// Edits the generation of integrations (type 10006): which integration (a type the server
// offers), which competence month, which base and companies of the source system, whether the
// source system is locked meanwhile, and the options of some integrations (the generation kind
// of KORA's, the service-taker apportionment of LUVE's).
//
// Two modes drive the buttons: browsing ("+" and "-" enabled, grid shown) and editing (grid
// hidden under "Inserindo Tarefa", "Salvar" and "Cancelar" enabled); any change switches to
// editing.
class TfrmTarefaInterligacao : public TfrmTarefaGenerica {
    Q_OBJECT
public:
    explicit TfrmTarefaInterligacao(QWidget* owner = nullptr);
    ~TfrmTarefaInterligacao() override;

    // Integration type codes (indiceOpcao of the selected type) with behaviour of their own.
    static constexpr int32_t semEmpresas = tiMiroTane;
    static constexpr int32_t geracaoKora = tiKoraTane;
    static constexpr int32_t rateioLuve = tiLuveTane;

    void carregarTarefas() override;
    void carregarOpcoes() override;
    void carregarEmpresas() override;
    void cbBasesChange() override;
    void validarTarefa() override;
    void getDadosTela() override;
    void btnAdicionarClick() override;
    void btnSalvarClick() override;
    void btnCancelarClick() override;

    void cbTipoInterligacaoChange();
    // The type code of the selected integration; 0 when none is selected.
    int32_t tipoInterligacao() const;
    // The source system of the selected integration (asked of the server); null for none
    // (code 0 or no selection).
    std::unique_ptr<TSistema> sistemaOrigem() const;
    bool editando() const { return fEditando; }

    QLabel* lbTipoInterligacao = nullptr;
    QComboBox* cbTipoInterligacao = nullptr;
    QLabel* lbCompetencia = nullptr;
    QComboBox* cbCompetencia = nullptr;
    QFrame* panelKORA = nullptr;
    QLabel* lbTipoGeracao = nullptr;
    QComboBox* cbTipoGeracao = nullptr;
    QFrame* panelLUVE = nullptr;
    QCheckBox* cbRateioTomador = nullptr;
    QCheckBox* cbBloquear = nullptr;

private:
    void mostrarTarefa();
    void carregarBasesOrigem();
    void opcoesPorTipo();
    // Browsing or editing (see the class comment).
    void definirModo(bool editando);
    int marcadas() const;

    bool fEditando = false;
};
