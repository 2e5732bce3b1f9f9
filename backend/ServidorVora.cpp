/*
 * Wires the configuration into the HTTP endpoint and routes DataSnap-style REST calls to the
 * methods registered in the dispatcher. The constructor validates the regional formats, sets the
 * SQLite limits, builds the context, seeds the data and registers every method table; iniciar then
 * turns the configuration into ServidorHttp options and hands the endpoint five callbacks. For
 * each request, imediata may answer a cheap GET on the network thread; otherwise porSenha picks
 * the queue, triar screens from the headers and leaves a Triado in RequisicaoHttp::estado, and
 * atender reads the arguments from the body and runs the call through executar.
 */
#include "backend/ServidorVora.h"

#include "backend/CertificadoTls.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "backend/ArgumentosRest.h"
#include "backend/Chamada.h"
#include "backend/DadosDemo.h"
#include "backend/Envelope.h"
#include "backend/ErroProtocolo.h"
#include "backend/EscritorJson.h"
#include "backend/LeitorJson.h"
#include "backend/RegistroRecusas.h"
#include "backend/ReservaCorpos.h"
#include "backend/Semeadura.h"
#include "backend/cadastro/TCadastroMetodos.h"
#include "backend/cadastro/TRepositorioCadastros.h"
#include "backend/log/TLogMetodos.h"
#include "backend/mensagens/TMensagemMetodos.h"
#include "backend/sistemas/TArquivoSqlite.h"
#include "backend/tarefas/TTarefaMetodos.h"
#include "model/ErroVORA.h"
#include "model/TDateTime.h"

using json = nlohmann::ordered_json;

namespace {

// Texts of the two 403 refusals raised in triar; they are also what the refusal log records.
const char* const textoAdmin = "Acesso negado: esta operação é restrita aos administradores do VORA.";
const char* const textoLog = "Acesso negado: você não possui permissão para visualizar o log do servidor.";

// Compact output with non-ASCII characters escaped; invalid UTF-8 is replaced instead of making
// dump throw.
std::string serializar(const json& j) {
    return j.dump(-1, ' ', true, json::error_handler_t::replace);
}

// Admins always pass; anyone else needs a group with the log right, looked up on a read
// connection.
bool temDireitoLog(Contexto& ctx, const Chamador& c) {
    if (c.admin()) return true;
    auto con = ctx.banco().ler();
    return TRepositorioCadastros(*con).grupoVisualizaLog(c.grupo);
}

// Every JSON answer built here carries Cache-Control: no-store.
RespostaHttp resposta(int status, const json& corpo) {
    RespostaHttp r;
    r.status = status;
    r.corpo = serializar(corpo);
    r.cabecalhos.emplace_back("Cache-Control", "no-store");
    return r;
}

// What the screening found out, handed to the answering step.
struct Triado {
    // Never null once screening succeeds; chamador stays empty for Aberto methods; params come
    // from the route and are moved into the Chamada by atender.
    const Metodo* metodo = nullptr;
    std::optional<Chamador> chamador;
    std::vector<std::string> params;
};

// The largest body a method's documents need. A record is a few KB; tasks list their companies and
// schedules carry their tasks whole; only the synchronisation table travels whole in one call.
size_t corpoMaximo(const Metodo& m) {
    // Methods not in the table get 256 KiB. For example, inserirAgendamento may carry 16 MiB,
    // while a 300 KiB body sent to a method not listed is refused. An entry of 0 leaves the
    // endpoint's max_body_bytes in force.
    constexpr size_t KiB = 1024, MiB = 1024 * KiB;
    static const std::map<std::string, size_t> maiores = {
        {"inserirTarefa", 4 * MiB},
        {"alterarTarefa", 4 * MiB},
        {"inserirAgendamento", 16 * MiB},
        {"alterarAgendamento", 16 * MiB},
        {"inserirMensagem", 1 * MiB},
        {"inserirEmpresasSincronizacao", 0},
        {"atualizarEmpresaPorCNPJ", 0},
        {"propagarSincInicialPorEmpresa", 1 * MiB},
        {"inserirBasesSincronizacao", 1 * MiB},
    };
    if (auto it = maiores.find(m.nome); it != maiores.end()) return it->second; // 0: the endpoint's limit
    return 256 * KiB;
}

// Only the tokens the workstations use; anything else stops the server at start-up.
void verificarFormato(const std::string& chave, const std::string& formato, const std::string& letras) {
    // Non-letters (separators) are skipped and letters compared in lower case, so "dd/mm/yyyy"
    // passes with "dmy" and "HH:MM:SS" with "hnms". A format made only of separators, or an empty
    // one, is rejected because no letter was seen.
    bool algum = false;
    for (char ch : formato) {
        if (!std::isalpha(static_cast<unsigned char>(ch))) continue;
        algum = true;
        if (letras.find(static_cast<char>(std::tolower(static_cast<unsigned char>(ch)))) == std::string::npos)
            throw ErroVORA("Formato inválido em " + chave + ": '" + formato + "'.");
    }
    if (!algum) throw ErroVORA("Formato inválido em " + chave + ": '" + formato + "'.");
}

} // namespace

ServidorVora::ServidorVora(Configuracao config) {
    // The formats are checked before they are applied, so a bad one stops start-up before anything
    // is seeded.
    const std::string data = config.texto("short_date_format", "dd/mm/yyyy");
    const std::string hora = config.texto("long_time_format", "hh:mm:ss");
    verificarFormato("short_date_format", data, "dmy");
    verificarFormato("long_time_format", hora, "hnms");
    vora::definirFormatoRegional(data, hora);
    // Checked on the raw configuration, before the context is built or any data is written.
    Semeadura::verificarSenhaAdmin(config);
    // The query time is held to 1..86400 seconds and the step limit to at least 1000.
    TArquivoSqlite::definirLimites(
        std::chrono::seconds(std::clamp<int64_t>(config.inteiro("base_query_seconds", 30), 1, 86400)),
        static_cast<uint64_t>(std::max<int64_t>(1000, config.inteiro("base_query_steps", 1000000000))));
    // Read before the context is built: demo data goes only into a folder that had no database
    // file.
    const bool novo = !std::filesystem::exists(std::filesystem::path(config.dataDir()) / "vora.sqlite");
    const bool demo = config.demo() && novo;
    // config is moved here, so later code reads it through ctx_->config().
    ctx_ = std::make_unique<Contexto>(std::move(config));
    // An interval of 0 is allowed; values are held to 0..86400 seconds.
    recusas_ = std::make_unique<RegistroRecusas>(
        ctx_->log(), ctx_->relogio(),
        std::chrono::seconds(
            std::clamp<int64_t>(ctx_->config().inteiro("log_refusal_interval_seconds", 60), 0, 86400)));
    // Seeding and the demo data come before the method registration, which receives the finished
    // context.
    Semeadura::semear(*ctx_);
    if (demo) DadosDemo::popular(*ctx_);
    semearTarefas(*ctx_, demo);
    registrarTCadastroMetodos(dispatcher_, *ctx_);
    registrarTMensagemMetodos(dispatcher_, *ctx_);
    registrarTLogMetodos(dispatcher_, *ctx_);
    registrarTTarefaMetodos(dispatcher_, *ctx_);
}

ServidorVora::~ServidorVora() {
    parar();
}

int ServidorVora::iniciar() {
    auto& cfg = ctx_->config();
    // With error_status "500", every answer built by erro uses 500; successful answers keep their
    // status.
    forcar500_ = cfg.texto("error_status") == "500";
    ServidorHttp::Opcoes op;
    op.endereco = cfg.texto("bind_address", "127.0.0.1");
    op.porta = static_cast<int>(cfg.inteiro("port", 50000));
    op.trabalhadores = static_cast<int>(std::clamp<int64_t>(cfg.inteiro("http_threads", 8), 1, 256));
    op.trabalhadoresSenha =
        static_cast<int>(std::clamp<int64_t>(cfg.inteiro("http_password_threads", 2), 1, 64));
    op.threadsRede = static_cast<int>(std::clamp<int64_t>(cfg.inteiro("http_io_threads", 2), 1, 64));
    // Negative sizes become 0; these two have no upper bound, unlike the clamped counts and
    // deadlines.
    op.corpoMaximo = static_cast<size_t>(std::max<int64_t>(0, cfg.inteiro("max_body_bytes", 16777216)));
    op.memoriaCorpos =
        static_cast<size_t>(std::max<int64_t>(0, cfg.inteiro("http_body_memory_bytes", 33554432)));
    op.conexoesPorEndereco =
        static_cast<int>(std::clamp<int64_t>(cfg.inteiro("http_connections_per_address", 64), 1, 100000));
    op.conexoesMaximas =
        static_cast<int>(std::clamp<int64_t>(cfg.inteiro("http_max_connections", 1000), 1, 100000));
    op.segundosCabecalho =
        static_cast<int>(std::clamp<int64_t>(cfg.inteiro("http_header_seconds", 10), 1, 3600));
    op.segundosCorpo = static_cast<int>(std::clamp<int64_t>(cfg.inteiro("http_body_seconds", 60), 1, 3600));
    op.segundosInativa = static_cast<int>(std::clamp<int64_t>(cfg.inteiro("http_idle_seconds", 60), 1, 3600));
    const std::string cert = cfg.texto("tls_certificate"), chave = cfg.texto("tls_key");
    // Only both or neither are accepted; one alone is an error before anything is bound.
    if (cert.empty() != chave.empty())
        throw std::runtime_error(
            "tls_certificate e tls_key (--tls-cert e --tls-key) vão juntos: informe os dois.");
    if (!cert.empty()) {
        // Kept as a member so certificado() can expose what is served.
        certificado_ = std::make_unique<CertificadoTls>(CertificadoTls::carregar(cert, chave));
        op.certificadoPem = certificado_->certificadoPem();
        op.chavePem = certificado_->chavePem();
    }
    // The callbacks capture this; http_ is owned here and stopped by parar, which the destructor
    // also calls.
    http_ = std::make_unique<ServidorHttp>(
        op, [this](RequisicaoHttp& req) { return triar(req); },
        [this](RequisicaoHttp& req) { return atender(req); },
        [this](ServidorHttp::Motivo motivo) {
            using M = ServidorHttp::Motivo;
            switch (motivo) {
            case M::Malformada:
                return erro(400, "Requisição HTTP malformada.");
            case M::CorpoGrande:
                return erro(413, "Requisição grande demais.");
            case M::AlvoLongo:
                return erro(414, "Endereço da requisição longo demais.");
            case M::Ocupado:
                return erro(503, "O Servidor VORA está ocupado; tente novamente em instantes.");
            case M::Encerrando:
                return erro(503, "O Servidor VORA está sendo encerrado.");
            // Covers Motivo::Interno.
            default:
                return erro(500, "Erro interno no Servidor VORA.");
            }
        },
        [this](RequisicaoHttp& req) { return imediata(req); },
        [this](RequisicaoHttp& req) { return porSenha(req); });
    porta_ = http_->iniciar();
    return porta_;
}

void ServidorVora::aguardar() {
    // The predicate guards against spurious wake-ups and against parar having run before this
    // wait.
    std::unique_lock<std::mutex> g(mParada_);
    cvParada_.wait(g, [this] { return parado_.load(); });
}

void ServidorVora::parar() {
    // exchange makes only the first call do the work. SQLite queries are interrupted first, so the
    // endpoint's stop does not wait on handlers stuck in long queries; the refusal log and context
    // close only after no handler can still use them.
    if (parado_.exchange(true)) return;
    // Queries on the sibling systems' files must not hold the workers and runners the stop waits for.
    TArquivoSqlite::interromperTodas();
    if (http_) http_->parar();
    if (recusas_) recusas_->parar();
    if (ctx_) ctx_->encerrar();
    { std::lock_guard<std::mutex> g(mParada_); }
    cvParada_.notify_all();
}

RespostaHttp ServidorVora::erro(int status, const std::string& texto) const {
    json j;
    j["error"] = texto;
    // forcar500_ replaces the status, but the WWW-Authenticate header still follows the real
    // status 401.
    RespostaHttp r = resposta(forcar500_ ? 500 : status, j);
    if (status == 401) r.cabecalhos.emplace_back("WWW-Authenticate", "Basic realm=\"VORA\"");
    return r;
}

std::optional<RespostaHttp> ServidorVora::imediata(RequisicaoHttp& req) {
    // Only GET calls to registered methods marked imediato with the GET verb, or GetPlatformName,
    // are answered here.
    if (req.metodo != "GET") return std::nullopt;
    auto rota = ArgumentosRest::rota(req.alvo);
    if (rota.tipo != ArgumentosRest::Rota::Tipo::Metodo) return std::nullopt;
    const bool plataforma = rota.classe == "DSAdmin" && rota.metodo == "GetPlatformName";
    // m stays null for GetPlatformName; the checks below test plataforma first, so m is never
    // dereferenced in that case.
    const Metodo* m = plataforma ? nullptr : dispatcher_.procurar(rota.classe, rota.metodo);
    if (!plataforma && (!m || !m->imediato || m->verbo != Metodo::Verbo::Get)) return std::nullopt;
    // Open methods and the platform name go through the full screening and answer on this thread.
    if (plataforma || m->acesso == Metodo::Acesso::Aberto) {
        if (auto r = triar(req)) return r;
        return atender(req);
    }
    // Callers whose access needs more than their own credentials are screened on a worker.
    if (m->acesso != Metodo::Acesso::Usuario && m->acesso != Metodo::Acesso::Proprio) return std::nullopt;
    // Only credentials the authenticator can check in memory are used here; anything else goes to
    // a worker.
    auto chamador = ctx_->autenticador().autenticarEmMemoria(req.cabecalho("Authorization"), req.endereco);
    if (!chamador) return std::nullopt;
    // Any failure (a refusal to log, a costly filter, a bad argument) is left to the worker, which
    // runs the read again and answers as always.
    try {
        // There is never a body on this path, so the arguments come from the route parameters
        // alone.
        Chamada chamada(*ctx_, *m, ArgumentosRest::ler(*m, std::move(rota.params), ""), std::move(chamador),
                        req.endereco, true);
        return executar(*m, chamada);
    } catch (...) {
        return std::nullopt;
    }
}

bool ServidorVora::porSenha(RequisicaoHttp& req) {
    try {
        // Screened: only the handler is left.
        if (const auto* t = std::any_cast<Triado>(&req.estado)) return t->metodo->calculaSenha;
        auto rota = ArgumentosRest::rota(req.alvo);
        // Unknown routes and methods go to the normal queue, where screening answers them cheaply.
        if (rota.tipo != ArgumentosRest::Rota::Tipo::Metodo) return false;
        const Metodo* m = dispatcher_.procurar(rota.classe, rota.metodo);
        if (!m) return false;
        if (m->acesso == Metodo::Acesso::Aberto) return m->calculaSenha;
        // For protected methods the authenticator decides whether checking these credentials needs
        // a hash; any exception sends the step to the normal queue.
        return ctx_->autenticador().exigeCalculo(req.cabecalho("Authorization"), req.endereco);
    } catch (...) {
        return false;
    }
}

// The checks run in a fixed order: 501, 404 for unknown routes, the platform name, 404 for unknown
// methods, then 405. For example, a POST to a GET method is answered 405 with Allow: GET.
std::optional<RespostaHttp> ServidorVora::triar(RequisicaoHttp& req) {
    auto rota = ArgumentosRest::rota(req.alvo);
    if (rota.tipo == ArgumentosRest::Rota::Tipo::NaoImplementada)
        return erro(501, "Recurso não implementado neste servidor.");
    if (rota.tipo != ArgumentosRest::Rota::Tipo::Metodo)
        return erro(404, rota.tipo == ArgumentosRest::Rota::Tipo::Desconhecida
                             ? "Recurso desconhecido."
                             : "Método remoto desconhecido.");
    if (rota.classe == "DSAdmin" && rota.metodo == "GetPlatformName")
        return resposta(200, json{{"result", json::array({"Linux"})}});
    const Metodo* m = dispatcher_.procurar(rota.classe, rota.metodo);
    if (!m) return erro(404, "Método remoto desconhecido: " + rota.classe + "." + rota.metodo + ".");
    const std::string verbo = m->verbo == Metodo::Verbo::Get ? "GET" : "POST";
    if (req.metodo != verbo) {
        RespostaHttp r = erro(405, "Verbo HTTP " + req.metodo + " não permitido para " + rota.classe + "." +
                                       rota.metodo + "; use " + verbo + ".");
        r.cabecalhos.emplace_back("Allow", verbo);
        return r;
    }

    // Credentials and rights come from the headers alone: a refused request's body is never read.
    req.corpoMaximo = corpoMaximo(*m);
    Triado t;
    t.metodo = m;
    t.params = std::move(rota.params);
    if (m->acesso != Metodo::Acesso::Aberto) {
        try {
            // When authentication throws, chamador stays empty, so only refusals after a
            // successful login are counted, and 401s are never counted.
            t.chamador = ctx_->autenticador().autenticarBasic(req.cabecalho("Authorization"), req.endereco);
            if (m->acesso == Metodo::Acesso::Admin && !t.chamador->admin())
                throw ErroProtocolo(403, textoAdmin);
            if (m->acesso == Metodo::Acesso::Log && !temDireitoLog(*ctx_, *t.chamador))
                throw ErroProtocolo(403, textoLog);
        } catch (const ErroProtocolo& e) {
            if (t.chamador && e.status() != 401)
                recusas_->registrar(t.chamador->login, m->classe + "." + m->nome, e.what());
            return erro(e.status(), e.what());
        }
    }
    // Read back by porSenha and atender through any_cast.
    req.estado = std::move(t);
    return std::nullopt;
}

RespostaHttp ServidorVora::executar(const Metodo& m, Chamada& chamada) {
    // Handlers that write their own JSON stream into the body between {"result":[ and ]}; the
    // others return a json value.
    if (m.escrever) {
        RespostaHttp r;
        r.status = 200;
        r.cabecalhos.emplace_back("Cache-Control", "no-store");
        // Taken before the read: a write committed meanwhile moves it, and what is kept is never used.
        const uint64_t geracao = ctx_->banco().geracao();
        std::string chave;
        if (m.lembrar) {
            // The cache key joins the method name and its argument text with a newline; an answer
            // is reused only for the same generation.
            chave = m.classe + "." + m.nome + "\n" + chamada.argumentos();
            if (auto lembrada = lembradas_.ler(chave, geracao)) {
                // The body string comes from ReservaCorpos::tomar and the cached text is copied
                // into it.
                r.corpo = ReservaCorpos::tomar();
                r.corpo.assign(*lembrada);
                return r;
            }
        }
        r.corpo = ReservaCorpos::tomar();
        // Most written answers are a few KB: room for them at once instead of growing step by step.
        if (r.corpo.capacity() < 4096) r.corpo.reserve(4096);
        r.corpo += "{\"result\":[";
        EscritorJson escritor(r.corpo);
        m.escrever(chamada, escritor);
        r.corpo += "]}";
        // Stored under the generation taken before the read, so a write committed during the read
        // makes this entry unusable.
        if (m.lembrar) lembradas_.guardar(chave, geracao, r.corpo);
        return r;
    }
    json valor;
    try {
        valor = m.executar(chamada);
    } catch (const ErroVORA& e) {
        // Only Envelope methods turn an ErroVORA into a failure envelope inside a 200 answer;
        // others rethrow to the caller (a 500 in atender, the worker in imediata).
        if (m.retorno != Metodo::Retorno::Envelope) throw;
        valor = Envelope::falha(e.what());
    }
    json corpo;
    corpo["result"] = json::array();
    // A Nenhum method answers {"result":[]}.
    if (m.retorno != Metodo::Retorno::Nenhum) corpo["result"].push_back(std::move(valor));
    return resposta(200, corpo);
}

RespostaHttp ServidorVora::atender(RequisicaoHttp& req) {
    // The Triado left by triar; its params are moved into the Chamada, so they are used up by this
    // call.
    auto& t = std::any_cast<Triado&>(req.estado);
    const Metodo* m = t.metodo;
    // The log entry's summary of the call, built only when there is something to log.
    auto registrar = [&](int32_t tipo, const std::string& texto) -> int64_t {
        json resumo;
        resumo["metodo"] = m->classe + "." + m->nome;
        if (t.chamador) resumo["usuario"] = t.chamador->login;
        try {
            return ctx_->log().escrever(tipo, texto, &resumo);
        } catch (...) {
            return 0;
        }
    };
    // Refusals and business failures repeat at a caller's will: counted, not written one by one.
    auto recusar = [&](const std::string& texto) {
        recusas_->registrar(t.chamador ? t.chamador->login : std::string(), m->classe + "." + m->nome, texto);
    };
    // ErroProtocolo keeps its status and is counted only for an authenticated caller and a status
    // other than 401. ErroVORA becomes a counted 500. Any other exception is written to the log,
    // and its entry id is quoted in the 500 answer.
    try {
        Chamada chamada(*ctx_, *m, ArgumentosRest::ler(*m, std::move(t.params), req.corpo), t.chamador,
                        req.endereco);
        return executar(*m, chamada);
    } catch (const ErroProtocolo& e) {
        if (t.chamador && e.status() != 401) recusar(e.what());
        return erro(e.status(), e.what());
    } catch (const ErroVORA& e) {
        recusar(e.what());
        return erro(500, e.what());
    } catch (const std::exception& e) {
        const int64_t id = registrar(RegistroLog::erro, std::string("Exceção: ") + e.what());
        return erro(500, "Erro interno no Servidor VORA (ocorrência " + std::to_string(id) +
                             "). Consulte o log do servidor.");
    }
}
