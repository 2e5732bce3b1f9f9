#include "backend/tarefas/TAreaTarefas.h"

#include <map>
#include <mutex>

#include "backend/Consulta.h"
#include "backend/Contexto.h"
#include "backend/DataHora.h"
#include "backend/Transacao.h"
#include "backend/agenda/TAgendador.h"
#include "backend/sincronizacao/TSincronizacaoServidor.h"
#include "model/Texto.h"

namespace fs = std::filesystem;

namespace {
std::mutex registroMutex;
std::map<Contexto*, std::unique_ptr<TAreaTarefas>>& registro() {
    static std::map<Contexto*, std::unique_ptr<TAreaTarefas>> r;
    return r;
}

} // namespace

TAreaTarefas::TAreaTarefas(Contexto& ctx) : ctx_(ctx) {
    agendador_ = std::make_unique<TAgendador>(*this);
    sincronizacao_ = std::make_unique<TSincronizacaoServidor>(*this);
}

TAreaTarefas::~TAreaTarefas() = default;

TAreaTarefas& TAreaTarefas::de(Contexto& ctx) {
    std::lock_guard<std::mutex> g(registroMutex);
    auto& p = registro()[&ctx];
    if (!p) p = std::make_unique<TAreaTarefas>(ctx);
    return *p;
}

void TAreaTarefas::descartar(Contexto& ctx) {
    std::unique_ptr<TAreaTarefas> fora;
    {
        std::lock_guard<std::mutex> g(registroMutex);
        auto it = registro().find(&ctx);
        if (it == registro().end()) return;
        fora = std::move(it->second);
        registro().erase(it);
    }
}

int64_t TAreaTarefas::agora() {
    return ctx_.relogio().local().segundos();
}

std::string TAreaTarefas::agoraIso() {
    return ctx_.relogio().local().iso();
}

std::string TAreaTarefas::configuracao(const std::string& chave, const std::string& padrao) {
    auto con = ctx_.banco().ler();
    Consulta q(*con, "SELECT value FROM server_settings WHERE key = ?", chave);
    return q.proxima() ? q.texto(0) : padrao;
}

void TAreaTarefas::gravarConfiguracao(const std::string& chave, const std::string& valor) {
    Transacao t(ctx_.banco());
    Consulta(t.conexao(),
             "INSERT INTO server_settings (key, value) VALUES (?, ?) "
             "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
             chave, valor)
        .executar();
    t.confirmar();
}

std::string TAreaTarefas::caminhoSistemasGravado() {
    return configuracao("systems_path", "C:\\QZMARK\\");
}

void TAreaTarefas::iniciar() {
    auto& cfg = ctx_.config();
    const fs::path dados = ctx_.dataDir();
    // drive.<letter> = <folder>[; kind]; C and D under the data folder unless configured.
    std::map<char, TUnidadesServidor::Unidade> unidades;
    unidades['C'] = {dados / "drives" / "C", "fixed"};
    unidades['D'] = {dados / "drives" / "D", "fixed"};
    auto extras = cfg.comPrefixo("drive.");
    if (!extras.empty()) unidades.clear();
    for (auto& [chave, valor] : extras) {
        std::string letra = chave.substr(6);
        if (letra.size() != 1 || !std::isalpha(static_cast<unsigned char>(letra[0]))) continue;
        auto pv = valor.find(';');
        TUnidadesServidor::Unidade u;
        u.raiz = vora::aparar(valor.substr(0, pv));
        u.tipo = pv == std::string::npos ? "fixed" : vora::aparar(valor.substr(pv + 1));
        unidades[static_cast<char>(std::toupper(letra[0]))] = u;
    }
    for (auto& [l, u] : unidades)
        unidades_.definir(l, u);

    if (configuracao("systems_path", "").empty()) gravarConfiguracao("systems_path", "C:\\QZMARK\\");
    caminhoAtivo_ = caminhoSistemasGravado();
    auto real = unidades_.resolver(caminhoAtivo_);
    if (!real) {
        // A stored folder outside the drives falls back to the default one.
        caminhoAtivo_ = "C:\\QZMARK\\";
        real = unidades_.resolver(caminhoAtivo_);
    }
    raizSistemas_ = real ? *real : dados / "drives" / "C" / "QZMARK";
    std::error_code ec;
    for (auto& s : TSistemasIrmaos::siglas())
        fs::create_directories(raizSistemas_ / s, ec);
    ctx_.definirRaizSistemas(raizSistemas_.string());
}
