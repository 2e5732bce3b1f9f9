#include "backend/ServidorVora.h"

#include <httplib.h>

#include <algorithm>
#include <filesystem>

#include "backend/ArgumentosRest.h"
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

    auto rota = ArgumentosRest::rota(req.target);
    if (rota.tipo == ArgumentosRest::Rota::Tipo::NaoImplementada) {
        erro(501, "Recurso não implementado neste servidor.");
        return;
    }
    if (rota.tipo != ArgumentosRest::Rota::Tipo::Metodo) {
        erro(404, rota.tipo == ArgumentosRest::Rota::Tipo::Desconhecida ? "Recurso desconhecido."
                                                                        : "Método remoto desconhecido.");
        return;
    }
    const std::string* classe = &rota.classe;
    const std::string* nome = &rota.metodo;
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
        Chamada chamada(*ctx_, *m, ArgumentosRest::ler(*m, std::move(rota.params), req.body), chamador,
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
