// Screenshots of the synchronisation window (every cell colour present), the initial
// synchronisation window and the base selection, written into docs/screenshots (or the folder
// VORA_CAPTURAS names): `scripts/test -L capturas`.
#ifdef VORA_COM_SERVIDOR
#include "tests/gui/SincAmbiente.h"
#include "tests/gui/capturas/PastaCapturas.h"

#include <QDir>
#include <QPixmap>
#include <QScrollBar>
#include <QTableWidget>

TEST_F(SincAmbiente, CapturasSincronizacao) {
    const QString destino = pastaCapturas();
    ASSERT_TRUE(QDir().mkpath(destino)) << destino.toStdString();
    auto gravar = [&](QWidget* w, const char* nome) {
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(QDir(destino).filePath(nome))) << nome;
    };
    prepararServidor();
    // A marked company and one ambiguous company left without a base ("Nenhum selecionado").
    std::string marcada, semBase;
    for (const auto& e : listagem()) {
        int resolvidas = 0;
        for (const char* s : {"KO", "LU", "TA", "WE", "MI"}) {
            const std::string b = e[std::string("base") + s].get<std::string>();
            resolvidas += b != "NENHUM*RESULTADO" && b != "MAIS*DE*1*RESULTADO";
            if (semBase.empty() && b == "MAIS*DE*1*RESULTADO") {
                semBase = e["cnpj"].get<std::string>();
                CM->getTarefaMetodos()->inserirEmpresasSincronizacao(
                    nlohmann::ordered_json::array({{{"cnpj", semBase},
                                                    {"sincronizar", "FALSE"},
                                                    {std::string("base") + s, "NENHUM*RESULTADO"}}}));
            }
        }
        // In KORA, LUVE and TANE, so that the merge window shows three columns.
        bool tres = true;
        for (const char* s : {"baseKO", "baseLU", "baseTA"})
            tres = tres && e[s] != "NENHUM*RESULTADO" && e[s] != "MAIS*DE*1*RESULTADO";
        if (marcada.empty() && tres && e["cnpj"] != semBase) marcada = e["cnpj"].get<std::string>();
    }
    ASSERT_FALSE(marcada.empty());
    CM->getTarefaMetodos()->inserirEmpresasSincronizacao(
        nlohmann::ordered_json::array({{{"cnpj", marcada}, {"sincronizar", "TRUE"}}}));

    TfrmTarefaSincronizacao* j = abrir();
    // Its size inside the main window.
    j->resize(792, 577);
    // The searched number, with the rows above showing the other states.
    const int linha = j->modelo()->linhaDoNumero(QString::fromStdString(semBase));
    j->edCnpj->setText(QString::fromStdString(semBase));
    j->btnBuscarCnpj->click();
    j->GridSincronizacao->verticalScrollBar()->setValue(std::max(0, linha - 8));
    const int linhaMarcada = j->modelo()->linhaDoNumero(QString::fromStdString(marcada));
    if (linhaMarcada < linha - 8 || linhaMarcada > linha + 12)
        j->modelo()->setTexto(linha - 3, 1, TModeloSincronizacao::sim);
    gravar(j, "sincronizacao.png");
    EXPECT_TRUE(prompts.erros().empty()) << prompts.erros()[0];

    // The initial synchronisation of the marked company, LUVE as the base system.
    {
        TfrmSincInicial inicial(nullptr, "LUVE", marcada);
        modais.ignorar(&inicial);
        // As it opens on a screen with room for the whole grid.
        inicial.resize(inicial.tamanhoInteiro());
        inicial.show();
        QApplication::processEvents();
        inicial.GridOpcoes->setCurrentCell(16, 1);
        inicial.GridOpcoesDblClick();
        gravar(&inicial, "sincronizacao-inicial.png");
    }
    {
        TfrmSelecionarBasesListarNaSinc bases;
        modais.ignorar(&bases);
        bases.show();
        QApplication::processEvents();
        gravar(&bases, "sincronizacao-bases.png");
    }
    {
        TfrmSelecionarSistema sistema;
        modais.ignorar(&sistema);
        sistema.show();
        gravar(&sistema, "sincronizacao-sistema-base.png");
    }
    EXPECT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
}
#endif
