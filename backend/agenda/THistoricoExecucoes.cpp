/*
 * Builds the JSON page of schedule runs that the clients display. pagina checks the outcome
 * filter, then counts the matching runs and reads one page of them on a single read snapshot, with
 * the requested page clamped into range. execucao and tarefa turn each run and its task runs into
 * objects. Both use momentos for the regional start and end texts and the duration; execucao also
 * uses origem to map the stored origin text to an OrigemExecucao.
 */
#include "backend/agenda/THistoricoExecucoes.h"

#include <algorithm>
#include <limits>
#include <string>

#include "backend/Contexto.h"
#include "backend/DataHora.h"
#include "backend/ErroProtocolo.h"
#include "backend/Leitura.h"
#include "backend/agenda/TRepositorioExecucoes.h"
#include "model/Tipos.h"
#include "model/TiposExecucao.h"

using nlohmann::ordered_json;

namespace {

OrigemExecucao origem(const TRepositorioExecucoes::Executada& e) {
    // "retry" and the manual origins are checked first; any other origin is classed by the
    // schedule type, as continuous or programmed.
    if (e.origem == "retry") return oeNovaTentativa;
    if (e.origem == "manual" || e.origem == "task") return oeManual;
    // Continuous schedules run by their timer only.
    return e.tipoAgenda == taContinuo ? oeContinua : oeProgramada;
}

struct Momentos {
    std::string inicio, fim;
    int32_t duracao = 0;
};

// Regional texts of the two ISO times, and the seconds between them (up to now while running).
Momentos momentos(const std::string& inicio, const std::string& fim, int64_t agora) {
    // A time that cannot be parsed leaves its text empty; without a start time the duration stays
    // 0.
    Momentos m;
    const auto i = DataHora::deIso(inicio);
    // An empty end means the run is still going, so the duration counts up to agora.
    const auto f = fim.empty() ? std::nullopt : DataHora::deIso(fim);
    if (i) m.inicio = i->formatarDataHora();
    if (f) m.fim = f->formatarDataHora();
    if (i) {
        // Negative spans clamp to 0 and huge ones to the int32 maximum; a run started 90 s ago and
        // not finished gives 90.
        const int64_t s = (f ? f->segundos() : agora) - i->segundos();
        m.duracao = static_cast<int32_t>(std::clamp<int64_t>(s, 0, std::numeric_limits<int32_t>::max()));
    }
    return m;
}

ordered_json tarefa(const TRepositorioExecucoes::TarefaExecutada& t, int64_t agora) {
    const Momentos m = momentos(t.inicio, t.fim, agora);
    ordered_json j;
    j["id"] = t.id;
    j["idTarefa"] = t.tarefa;
    j["tipo"] = t.tipo;
    j["descricao"] = t.descricao;
    j["duracao"] = m.duracao;
    j["resultado"] = t.resultado;
    j["resumo"] = t.resumo;
    j["inicio"] = m.inicio;
    j["fim"] = m.fim;
    return j;
}

ordered_json execucao(const TRepositorioExecucoes::Executada& e, int64_t agora) {
    const Momentos m = momentos(e.inicio, e.fim, agora);
    const OrigemExecucao o = origem(e);
    ordered_json j;
    j["id"] = e.id;
    j["idAgendamento"] = e.agenda;
    j["descricaoAgendamento"] = e.descricao;
    j["origem"] = o;
    // The login appears only for manual runs; all others get an empty text.
    j["usuario"] = o == oeManual ? e.login : std::string();
    j["duracao"] = m.duracao;
    j["resultado"] = e.resultado;
    j["inicio"] = m.inicio;
    j["fim"] = m.fim;
    ordered_json tarefas = ordered_json::array();
    for (const auto& t : e.tarefas)
        tarefas.push_back(tarefa(t, agora));
    j["tarefas"] = std::move(tarefas);
    return j;
}

} // namespace

ordered_json THistoricoExecucoes::pagina(Contexto& ctx, int32_t agenda, int32_t pedida, int32_t resultado) {
    // 0 means any outcome; any other value must lie between reSucesso and reEmExecucao.
    if (resultado != 0 && (resultado < reSucesso || resultado > reEmExecucao))
        throw ErroProtocolo::parametroInvalido("resultado", "resultado desconhecido");
    // The current time, used to measure runs still in progress.
    const int64_t agora = ctx.relogio().local().segundos();
    int64_t n = 0, atual = 1, maximo = 1;
    std::vector<TRepositorioExecucoes::Executada> execucoes;
    // No schedule has a negative id: nothing to read.
    if (agenda >= 0) {
        // The count and the page from one snapshot.
        Leitura leitura(ctx.banco());
        TRepositorioExecucoes repositorio(leitura.conexao());
        n = repositorio.contar(agenda, resultado);
        // Ceiling division, with at least one page: 101 runs at 50 per page give 3 pages, and 0
        // runs give 1.
        maximo = std::max<int64_t>(1, (n + porPagina - 1) / porPagina);
        // A page past the end reads the last one and a page below 1 reads the first; page 7 of 3
        // reads page 3 at offset 100.
        atual = std::clamp<int64_t>(pedida, 1, maximo);
        // With no matching runs the page read is skipped.
        if (n > 0) execucoes = repositorio.pagina(agenda, resultado, porPagina, (atual - 1) * porPagina);
    }
    ordered_json j;
    j["infoPaginacao"] = {{"maximoPaginas", maximo}, {"paginaAtual", atual}};
    j["limiteExecucoesPorPagina"] = porPagina;
    j["quantidadeElementos"] = n;
    ordered_json lista = ordered_json::array();
    for (const auto& e : execucoes)
        lista.push_back(execucao(e, agora));
    j["execucoes"] = std::move(lista);
    return j;
}
