/*
 * Sets up and serves the environment the tasks area runs in: the server's drive letters, the
 * systems folder and the clock. iniciar must run before the drives or the systems root are used.
 * It fills unidades_ from configuration, makes sure a systems path is stored in server_settings,
 * resolves that path through the drives into raizSistemas_, and publishes the root on the
 * Contexto. The stored path is read and written through TRepositorioAjustes under the key
 * systems_path. Writing it changes only the stored row, not caminhoAtivo_ or raizSistemas_.
 */
#include "backend/tarefas/TAmbienteTarefas.h"

#include <map>

#include "backend/Contexto.h"
#include "backend/DataHora.h"
#include "backend/Transacao.h"
#include "backend/tarefas/TRepositorioAjustes.h"
#include "model/Texto.h"

namespace fs = std::filesystem;

namespace {
const char* const chaveCaminho = "systems_path";
const char* const caminhoPadrao = "C:\\QZMARK\\";
} // namespace

int64_t TAmbienteTarefas::agora() {
    return ctx_.relogio().local().segundos();
}

std::string TAmbienteTarefas::agoraIso() {
    return ctx_.relogio().local().iso();
}

std::string TAmbienteTarefas::caminhoSistemasGravado() {
    auto con = ctx_.banco().ler();
    // A row that exists but holds an empty string is returned as it is; only a missing row gives
    // the default.
    return TRepositorioAjustes(*con).ler(chaveCaminho).value_or(caminhoPadrao);
}

void TAmbienteTarefas::gravarCaminhoSistemas(const std::string& caminho) {
    Transacao t(ctx_.banco());
    TRepositorioAjustes(t.conexao()).gravar(chaveCaminho, caminho);
    t.confirmar();
}

void TAmbienteTarefas::iniciar() {
    auto& cfg = ctx_.config();
    const fs::path dados = ctx_.dataDir();
    // drive.<letter> = <folder>[; kind]; C and D under the data folder unless configured.
    std::map<char, TUnidadesServidor::Unidade> unidades;
    unidades['C'] = {dados / "drives" / "C", "fixed"};
    unidades['D'] = {dados / "drives" / "D", "fixed"};
    auto extras = cfg.comPrefixo("drive.");
    // Any drive.* key, even one skipped below, drops both defaults, so a configured set replaces C
    // and D instead of adding to them.
    if (!extras.empty()) unidades.clear();
    for (auto& [chave, valor] : extras) {
        // Removing the six characters of "drive." leaves the letter: "drive.e" gives "e", stored
        // as 'E'. Keys like "drive.ee" or "drive.1" are skipped.
        std::string letra = chave.substr(6);
        if (letra.size() != 1 || !std::isalpha(static_cast<unsigned char>(letra[0]))) continue;
        auto pv = valor.find(';');
        TUnidadesServidor::Unidade u;
        u.raiz = vora::aparar(valor.substr(0, pv));
        // A value with no ';' is all folder, with kind "fixed". With one, the part before the
        // first ';' is the folder and the rest is the kind.
        u.tipo = pv == std::string::npos ? "fixed" : vora::aparar(valor.substr(pv + 1));
        unidades[static_cast<char>(std::toupper(letra[0]))] = u;
    }
    for (auto& [l, u] : unidades)
        unidades_.definir(l, u);

    {
        Transacao t(ctx_.banco());
        TRepositorioAjustes ajustes(t.conexao());
        // A missing or empty stored path is replaced by the default and written back, so the read
        // on the next line always finds a row.
        if (ajustes.ler(chaveCaminho).value_or("").empty()) ajustes.gravar(chaveCaminho, caminhoPadrao);
        caminhoAtivo_ = *ajustes.ler(chaveCaminho);
        t.confirmar();
    }
    auto real = unidades_.resolver(caminhoAtivo_);
    if (!real) {
        // A stored folder outside the drives falls back to the default one.
        caminhoAtivo_ = caminhoPadrao;
        real = unidades_.resolver(caminhoAtivo_);
    }
    // If even the default doesn't resolve under the configured drives, the root is a fixed folder
    // under the data folder's C drive.
    raizSistemas_ = real ? *real : dados / "drives" / "C" / "QZMARK";
    std::error_code ec;
    for (auto& s : TSistemasIrmaos::siglas())
        fs::create_directories(raizSistemas_ / s, ec);
    ctx_.definirRaizSistemas(raizSistemas_.string());
}
