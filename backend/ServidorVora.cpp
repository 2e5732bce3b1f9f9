#include "backend/ServidorVora.h"

#include <httplib.h>

#include <algorithm>
#include <filesystem>

#include "backend/Chamada.h"
#include "backend/Consulta.h"
#include "backend/DadosDemo.h"
#include "backend/Envelope.h"
#include "backend/ErroProtocolo.h"
#include "backend/LeitorJson.h"
#include "backend/Semeadura.h"
#include "backend/cadastro/TCadastroMetodos.h"
#include "backend/log/TLogMetodos.h"
#include "backend/mensagens/TMensagemMetodos.h"
#include "backend/tarefas/TTarefaMetodos.h"
#include "model/ErroVORA.h"
#include "model/TDateTime.h"

using json = nlohmann::ordered_json;

namespace {

const char* const textoAdmin = "Acesso negado: esta operação é restrita aos administradores do VORA.";
const char* const textoLog = "Acesso negado: você não possui permissão para visualizar o log do servidor.";

std::string minusculo(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Percent-decoding of one path segment; "+" stays "+". nullopt on a bad escape.
std::optional<std::string> decodificar(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            r += s[i];
            continue;
        }
        if (i + 2 >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(s[i + 2])))
            return std::nullopt;
        r += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
        i += 2;
    }
    return r;
}

std::vector<std::string> dividir(const std::string& s, char sep) {
    std::vector<std::string> r;
    size_t ini = 0;
    for (;;) {
        size_t p = s.find(sep, ini);
        if (p == std::string::npos) {
            r.push_back(s.substr(ini));
            return r;
        }
        r.push_back(s.substr(ini, p - ini));
        ini = p + 1;
    }
}

std::string serializar(const json& j) {
    return j.dump(-1, ' ', true, json::error_handler_t::replace);
}

bool temDireitoLog(Contexto& ctx, const Chamador& c) {
    if (c.admin()) return true;
    auto con = ctx.banco().ler();
    Consulta q(
        *con,
        "SELECT 1 FROM group_permissions gp JOIN permission_grants pg ON pg.permission_id = gp.permission_id "
        "WHERE gp.group_id = ? AND pg.system_id = ? AND pg.attribute IN (?, ?) LIMIT 1",
        c.grupo, Catalogo::sistemaVora, Catalogo::atributoPermitirTudo, Catalogo::atributoVisualizarLog);
    return q.proxima();
}

// Number of segments a short date written with unencoded slashes spans.
size_t segmentosDeData() {
    const std::string& f = vora::formatoDataCurta();
    size_t seps = 0;
    for (char ch : f)
        if (!std::isalpha(static_cast<unsigned char>(ch))) ++seps;
    return seps + 1;
}

bool parametroDeData(const Metodo& m, size_t i) {
    const std::string& n = m.parametros[i].nome;
    if (m.nome == "getMensagensFiltroData" || m.nome == "excluirMensagensUsuarioFiltroData")
        return n == "data";
    return m.nome == "getLogPorPeriodo";
}

json converterSimples(const Metodo::Parametro& p, const std::optional<std::string>& valor) {
    if (p.tipo == Metodo::Tipo::Texto) {
        if (!valor || *valor == "null") return std::string();
        if (!LeitorJson::utf8Valido(*valor))
            throw ErroProtocolo::parametroInvalido(p.nome, "o texto não está em UTF-8 válido");
        return *valor;
    }
    if (!valor || valor->empty()) throw ErroProtocolo::parametroInvalido(p.nome, "valor ausente");
    auto v = LeitorJson::lerInteiro(*valor);
    if (!v) throw ErroProtocolo::parametroInvalido(p.nome, "número inteiro esperado");
    return *v;
}

// The arguments of a call, in parameter order, from the path segments after the method and the body.
std::vector<json> lerArgumentos(const Metodo& m, std::vector<std::string> segs, const std::string& corpo) {
    const auto& ps = m.parametros;
    size_t simples = 0;
    while (simples < ps.size() &&
           (ps[simples].tipo == Metodo::Tipo::Texto || ps[simples].tipo == Metodo::Tipo::Inteiro))
        ++simples;

    std::vector<std::optional<std::string>> brutos(simples);
    for (size_t i = 0; i < segs.size(); ++i) {
        auto d = decodificar(segs[i]);
        if (!d) {
            std::string nome = simples ? ps[std::min(i, simples - 1)].nome : m.nome;
            throw ErroProtocolo::parametroInvalido(nome, "codificação de URL inválida");
        }
        segs[i] = *d;
    }
    if (segs.size() > simples && simples > 0) {
        size_t excesso = segs.size() - simples;
        // Dates written with unencoded slashes first take their segments back.
        std::vector<std::string> juntos;
        size_t pos = 0;
        for (size_t i = 0; i < simples && pos < segs.size(); ++i) {
            size_t pegar = 1;
            if (excesso > 0 && ps[i].tipo == Metodo::Tipo::Texto && parametroDeData(m, i))
                pegar = std::min(segmentosDeData(), excesso + 1);
            excesso -= pegar - 1;
            std::string v = segs[pos];
            for (size_t k = 1; k < pegar; ++k)
                v += "/" + segs[pos + k];
            juntos.push_back(v);
            pos += pegar;
        }
        for (; pos < segs.size(); ++pos)
            juntos.push_back(segs[pos]);
        segs.swap(juntos);
        if (segs.size() > simples) {
            // The rest belongs to the last text parameter.
            size_t alvo = simples;
            for (size_t i = simples; i-- > 0;)
                if (ps[i].tipo == Metodo::Tipo::Texto) {
                    alvo = i;
                    break;
                }
            if (alvo == simples)
                throw ErroProtocolo::parametroInvalido(ps[simples - 1].nome, "segmentos em excesso");
            size_t extra = segs.size() - simples;
            std::string v = segs[alvo];
            for (size_t k = 1; k <= extra; ++k)
                v += "/" + segs[alvo + k];
            segs.erase(segs.begin() + static_cast<long>(alvo) + 1,
                       segs.begin() + static_cast<long>(alvo + extra) + 1);
            segs[alvo] = v;
        }
    }
    for (size_t i = 0; i < simples && i < segs.size(); ++i)
        brutos[i] = segs[i];

    std::vector<json> args;
    for (size_t i = 0; i < simples; ++i)
        args.push_back(converterSimples(ps[i], brutos[i]));
    if (simples < ps.size()) {
        const auto& p = ps[simples];
        if (corpo.empty()) throw ErroProtocolo::parametroInvalido(p.nome, "corpo da requisição vazio");
        json v = json::parse(corpo, nullptr, false);
        if (v.is_discarded()) throw ErroProtocolo::parametroInvalido(p.nome, "JSON inválido");
        if (v.is_object() && v.size() == 1 && v.contains("_parameters") && v["_parameters"].is_array()) {
            json lista = v["_parameters"];
            if (lista.empty()) throw ErroProtocolo::parametroInvalido(p.nome, "valor ausente");
            v = lista[0];
        }
        if (p.tipo == Metodo::Tipo::Objeto && !v.is_object())
            throw ErroProtocolo::parametroInvalido(p.nome, "um objeto JSON era esperado");
        if (p.tipo == Metodo::Tipo::Vetor && !v.is_array())
            throw ErroProtocolo::parametroInvalido(p.nome, "um vetor JSON era esperado");
        args.push_back(std::move(v));
    }
    return args;
}

void responder(httplib::Response& res, int status, const json& corpo) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(serializar(corpo), "application/json; charset=utf-8");
}

// Only the tokens the workstations use; anything else stops the server at start-up.
void verificarFormato(const std::string& chave, const std::string& formato, const std::string& letras) {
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
    const std::string data = config.texto("short_date_format", "dd/mm/yyyy");
    const std::string hora = config.texto("long_time_format", "hh:mm:ss");
    verificarFormato("short_date_format", data, "dmy");
    verificarFormato("long_time_format", hora, "hnms");
    vora::definirFormatoRegional(data, hora);
    Semeadura::verificarSenhaAdmin(config);
    const bool novo = !std::filesystem::exists(std::filesystem::path(config.dataDir()) / "vora.sqlite");
    const bool demo = config.demo() && novo;
    ctx_ = std::make_unique<Contexto>(std::move(config));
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
    http_ = std::make_unique<httplib::Server>();
    const size_t threads = static_cast<size_t>(std::max<int64_t>(1, cfg.inteiro("http_threads", 8)));
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http_->set_tcp_nodelay(true);
    http_->set_keep_alive_max_count(1000000);
    // Each open connection holds a worker thread: idle clients (pollers) must let go quickly.
    http_->set_keep_alive_timeout(2);
    http_->set_payload_max_length(static_cast<size_t>(cfg.inteiro("max_body_bytes", 16777216)));
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { atender(req, res); };
    for (const char* padrao : {".*"}) {
        http_->Get(padrao, handler);
        http_->Post(padrao, handler);
        http_->Put(padrao, handler);
        http_->Delete(padrao, handler);
        http_->Patch(padrao, handler);
        http_->Options(padrao, handler);
    }
    const bool forcar500 = cfg.texto("error_status") == "500";
    http_->set_error_handler([forcar500](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        std::string texto = res.status == 413   ? "Requisição grande demais."
                            : res.status == 414 ? "Endereço da requisição longo demais."
                                                : "Requisição inválida.";
        json j;
        j["error"] = texto;
        res.set_header("Cache-Control", "no-store");
        res.set_content(serializar(j), "application/json; charset=utf-8");
        if (forcar500) res.status = 500;
    });
    http_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        json j;
        j["error"] = "Erro interno no Servidor VORA.";
        responder(res, 500, j);
    });

    const std::string endereco = cfg.texto("bind_address", "127.0.0.1");
    const int porta = static_cast<int>(cfg.inteiro("port", 50000));
    if (porta == 0) {
        porta_ = http_->bind_to_any_port(endereco);
        if (porta_ <= 0) throw std::runtime_error("Não foi possível abrir uma porta em " + endereco + ".");
    } else {
        if (!http_->bind_to_port(endereco, porta))
            throw std::runtime_error("Não foi possível abrir a porta " + std::to_string(porta) + " em " +
                                     endereco + ".");
        porta_ = porta;
    }
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    while (!http_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return porta_;
}

void ServidorVora::aguardar() {
    if (thread_.joinable()) thread_.join();
}

void ServidorVora::parar() {
    if (parado_.exchange(true)) return;
    if (http_) http_->stop();
    if (thread_.joinable()) thread_.join();
    if (ctx_) ctx_->encerrar();
}

void ServidorVora::atender(const httplib::Request& req, httplib::Response& res) {
    auto& cfg = ctx_->config();
    const bool forcar500 = cfg.texto("error_status") == "500";
    auto erro = [&](int status, const std::string& texto) {
        json j;
        j["error"] = texto;
        responder(res, forcar500 ? 500 : status, j);
        if (status == 401) res.set_header("WWW-Authenticate", "Basic realm=\"VORA\"");
    };

    std::string alvo = req.target.substr(0, req.target.find('?'));
    std::vector<std::string> segs = dividir(alvo, '/');
    // "/datasnap/rest/C/m/" -> "", "datasnap", "rest", "C", "m", "": the client ends every path with "/".
    if (segs.size() > 1 && segs.back().empty()) segs.pop_back();
    if (segs.size() < 2 || !segs[0].empty() || minusculo(segs[1]) != "datasnap") {
        erro(404, "Recurso desconhecido.");
        return;
    }
    if (segs.size() < 3 || minusculo(segs[2]) != "rest") {
        erro(501, "Recurso não implementado neste servidor.");
        return;
    }
    auto classe = segs.size() > 3 ? decodificar(segs[3]) : std::optional<std::string>();
    auto nome = segs.size() > 4 ? decodificar(segs[4]) : std::optional<std::string>();
    if (!classe || !nome || !LeitorJson::utf8Valido(*classe) || !LeitorJson::utf8Valido(*nome)) {
        erro(404, "Método remoto desconhecido.");
        return;
    }
    if (nome->size() >= 2 && nome->front() == '"' && nome->back() == '"')
        *nome = nome->substr(1, nome->size() - 2);
    if (*classe == "DSAdmin" && *nome == "GetPlatformName") {
        responder(res, 200, json{{"result", json::array({"Linux"})}});
        return;
    }
    const Metodo* m = dispatcher_.procurar(*classe, *nome);
    if (!m) {
        erro(404, "Método remoto desconhecido: " + *classe + "." + *nome + ".");
        return;
    }
    const std::string verbo = m->verbo == Metodo::Verbo::Get ? "GET" : "POST";
    if (req.method != verbo) {
        erro(405, "Verbo HTTP " + req.method + " não permitido para " + *classe + "." + *nome + "; use " +
                      verbo + ".");
        res.set_header("Allow", verbo);
        return;
    }

    std::optional<Chamador> chamador;
    json resumo;
    resumo["metodo"] = *classe + "." + *nome;
    try {
        if (m->acesso != Metodo::Acesso::Aberto) {
            chamador =
                ctx_->autenticador().autenticarBasic(req.get_header_value("Authorization"), req.remote_addr);
            resumo["usuario"] = chamador->login;
            if (m->acesso == Metodo::Acesso::Admin && !chamador->admin())
                throw ErroProtocolo(403, textoAdmin);
            if (m->acesso == Metodo::Acesso::Log && !temDireitoLog(*ctx_, *chamador))
                throw ErroProtocolo(403, textoLog);
        }
        std::vector<std::string> parametros(segs.begin() + 5, segs.end());
        Chamada chamada(*ctx_, *m, lerArgumentos(*m, std::move(parametros), req.body), chamador,
                        req.remote_addr);
        json valor;
        try {
            valor = m->executar(chamada);
        } catch (const ErroVORA& e) {
            if (m->retorno != Metodo::Retorno::Envelope) throw;
            valor = Envelope::falha(e.what());
        }
        json corpo;
        corpo["result"] = json::array();
        if (m->retorno != Metodo::Retorno::Nenhum) corpo["result"].push_back(std::move(valor));
        responder(res, 200, corpo);
    } catch (const ErroProtocolo& e) {
        if (chamador && e.status() != 401) {
            try {
                ctx_->log().escrever(RegistroLog::aviso, e.what(), &resumo);
            } catch (...) {
            }
        }
        erro(e.status(), e.what());
    } catch (const ErroVORA& e) {
        try {
            ctx_->log().escrever(RegistroLog::aviso, e.what(), &resumo);
        } catch (...) {
        }
        erro(500, e.what());
    } catch (const std::exception& e) {
        int64_t id = 0;
        try {
            id = ctx_->log().escrever(RegistroLog::erro, std::string("Exceção: ") + e.what(), &resumo);
        } catch (...) {
        }
        erro(500, "Erro interno no Servidor VORA (ocorrência " + std::to_string(id) +
                      "). Consulte o log do servidor.");
    }
}
