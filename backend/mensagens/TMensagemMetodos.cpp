#include "backend/mensagens/TMensagemMetodos.h"

#include <algorithm>
#include <map>

#include "backend/Chamada.h"
#include "backend/Consulta.h"
#include "backend/Contexto.h"
#include "backend/DataHora.h"
#include "backend/Dispatcher.h"
#include "backend/LeitorJson.h"
#include "backend/Transacao.h"
#include "backend/cadastro/Cadastros.h"
#include "backend/mensagens/CaixaMensagens.h"
#include "model/ErroVORA.h"
#include "model/TDateTime.h"

using json = nlohmann::ordered_json;
using P = Metodo::Parametro;
using T = Metodo::Tipo;
using V = Metodo::Verbo;
using A = Metodo::Acesso;
using R = Metodo::Retorno;

namespace {

constexpr int32_t porPagina = 5;

// The client replaces every blank of a title filter by "#espaco#".
std::string tituloDoCliente(const std::string& t) {
    const std::string marca = "#espaco#";
    std::string r;
    size_t ini = 0;
    for (size_t p = t.find(marca); p != std::string::npos; p = t.find(marca, ini)) {
        r.append(t, ini, p - ini);
        r += ' ';
        ini = p + marca.size();
    }
    r.append(t, ini, std::string::npos);
    return r;
}

// Title (case-folded substring, "%" and "_" literal), type (0 = all) and date ("" = all).
struct Filtro {
    int32_t usuario = 0;
    std::string titulo;
    int32_t tipo = 0;
    std::string data;
};

// Only the filters in use reach the SQL, so the plain listing walks the (user_id, id) index alone.
// Parameters: ?1 user, ?2 title, ?3 type, ?4 date.
std::string condicao(const Filtro& f) {
    std::string w = " WHERE user_id = ?1";
    if (!f.titulo.empty()) w += " AND instr(vora_dobrar(title), vora_dobrar(?2)) > 0";
    if (f.tipo != 0) w += " AND type = ?3";
    if (!f.data.empty()) w += " AND msg_date = ?4";
    return w;
}

bool semFiltro(const Filtro& f) {
    return f.titulo.empty() && f.tipo == 0 && f.data.empty();
}

json pagina(Chamada& c, const Filtro& f, int32_t pedida) {
    auto con = c.ctx().banco().ler();
    int64_t n = 0;
    {
        if (semFiltro(f)) {
            Consulta q(*con, "SELECT total FROM user_message_counts WHERE user_id = ?", f.usuario);
            if (q.proxima()) n = q.inteiro64(0);
        } else {
            Consulta q(*con, "SELECT count(*) FROM messages" + condicao(f), f.usuario, f.titulo, f.tipo,
                       f.data);
            if (q.proxima()) n = q.inteiro64(0);
        }
    }
    int64_t maximo = std::max<int64_t>(1, (n + porPagina - 1) / porPagina);
    int64_t atual = std::clamp<int64_t>(pedida, 1, maximo);
    json mensagens = json::array();
    if (n > 0) {
        Consulta q(*con,
                   std::string("SELECT ") + CaixaMensagens::colunas() + " FROM messages" + condicao(f) +
                       " ORDER BY id DESC LIMIT ?5 OFFSET ?6",
                   f.usuario, f.titulo, f.tipo, f.data, porPagina, (atual - 1) * porPagina);
        while (q.proxima())
            mensagens.push_back(CaixaMensagens::mensagemJson(q));
    }
    json j;
    j["infoPaginacao"] = {{"maximoPaginas", maximo}, {"paginaAtual", atual}};
    j["limiteMensagensPorPagina"] = porPagina;
    j["quantidadeElementos"] = n;
    j["mensagens"] = std::move(mensagens);
    return j;
}

void excluir(Chamada& c, const Filtro& f) {
    Transacao t(c.ctx().banco());
    Consulta(t.conexao(), "DELETE FROM messages" + condicao(f), f.usuario, f.titulo, f.tipo, f.data)
        .executar();
    t.confirmar();
}

int32_t dono(Chamada& c) {
    int32_t id = c.inteiro(0);
    c.exigirDonoMensagens(id);
    return id;
}

// Buckets of the counts: errors include certificate errors; 10006 and 10008 are never counted.
const char* balde(int32_t tipo) {
    switch (tipo) {
    case 10001:
        return "interrupcoes";
    case 10002:
    case 10007:
        return "erros";
    case 10003:
        return "sucessos";
    case 10004:
        return "informacoes";
    case 10005:
        return "atualizacoes";
    default:
        return nullptr;
    }
}

json contagemZerada() {
    json j;
    for (const char* k : {"erros", "interrupcoes", "informacoes", "sucessos", "atualizacoes"})
        j[k] = 0;
    return j;
}

bool casaComConfiguracao(const ConfiguracaoUsuario& conf, int32_t sistema, int32_t tipo) {
    if (tipo == 10005 && conf.atualizarSistemas) return true;
    int32_t procurado = tipo == 10007 ? 10002 : tipo;
    for (auto [s, t] : conf.pares)
        if (s == sistema && t == procurado) return true;
    return false;
}

// Unread, not yet notified messages matching the user's settings.
std::vector<std::pair<int64_t, int32_t>> pendentes(Conexao& con, int32_t usuario,
                                                   const ConfiguracaoUsuario& conf) {
    std::vector<std::pair<int64_t, int32_t>> r;
    Consulta q(
        con,
        "SELECT id, target_system_id, type FROM messages WHERE user_id = ? AND notified = 0 AND viewed = 0 "
        "ORDER BY id",
        usuario);
    while (q.proxima())
        if (balde(q.inteiro(2)) && casaComConfiguracao(conf, q.inteiro(1), q.inteiro(2)))
            r.emplace_back(q.inteiro64(0), q.inteiro(2));
    return r;
}

json getNotificacao(Chamada& c) {
    int32_t usuario = dono(c);
    json j = contagemZerada();
    ConfiguracaoUsuario conf;
    {
        auto con = c.ctx().banco().ler();
        conf = Cadastros::lerConfiguracao(*con, usuario);
        if (!conf.notificar || pendentes(*con, usuario, conf).empty()) return j;
    }
    // The answer is the notification: the counted messages are marked in the same transaction.
    Transacao t(c.ctx().banco());
    for (auto [id, tipo] : pendentes(t.conexao(), usuario, conf)) {
        j[balde(tipo)] = j[balde(tipo)].get<int64_t>() + 1;
        Consulta(t.conexao(), "UPDATE messages SET notified = 1 WHERE id = ?", id).executar();
    }
    t.confirmar();
    return j;
}

json marcarMensagemVisualizada(Chamada& c) {
    int32_t mensagem = c.inteiro(0);
    int32_t usuario = c.inteiro(1);
    c.exigirDonoMensagens(usuario);
    Transacao t(c.ctx().banco());
    Consulta(t.conexao(), "UPDATE messages SET viewed = 1, notified = 1 WHERE id = ? AND user_id = ?",
             mensagem, usuario)
        .executar();
    t.confirmar();
    return nullptr;
}

json excluirMensagem(Chamada& c) {
    int32_t mensagem = c.inteiro(0);
    int32_t usuario = c.inteiro(1);
    c.exigirDonoMensagens(usuario);
    Transacao t(c.ctx().banco());
    Consulta(t.conexao(), "DELETE FROM messages WHERE id = ? AND user_id = ?", mensagem, usuario).executar();
    t.confirmar();
    return nullptr;
}

json getResumoMensagensPorUsuario(Chamada& c) {
    int32_t usuario = dono(c);
    json j = contagemZerada();
    auto con = c.ctx().banco().ler();
    {
        Consulta q(*con, "SELECT type, count(*) FROM messages WHERE user_id = ? AND viewed = 0 GROUP BY type",
                   usuario);
        while (q.proxima())
            if (const char* b = balde(q.inteiro(0))) j[b] = j[b].get<int64_t>() + q.inteiro64(1);
    }
    json ultima;
    ultima["id"] = 0;
    ultima["titulo"] = "";
    ultima["mensagem"] = "";
    ultima["tipo"] = 0;
    ultima["data"] = "";
    ultima["hora"] = "";
    Consulta q(
        *con,
        "SELECT id, title, body, type, msg_date, msg_time FROM messages WHERE user_id = ? ORDER BY id DESC "
        "LIMIT 1",
        usuario);
    if (q.proxima()) {
        ultima["id"] = q.inteiro64(0);
        ultima["titulo"] = q.texto(1);
        ultima["mensagem"] = q.texto(2);
        ultima["tipo"] = q.inteiro(3);
        auto d = DataHora::deIso(q.texto(4));
        auto h = DataHora::deIso(q.texto(5));
        ultima["data"] = d ? d->formatarData() : q.texto(4);
        ultima["hora"] = h ? h->formatarHora() : q.texto(5);
    }
    j["ultimaMensagem"] = std::move(ultima);
    return j;
}

json getMensagensPaginadas(Chamada& c) {
    Filtro f{dono(c), tituloDoCliente(c.texto(2)), 0, ""};
    return pagina(c, f, c.inteiro(1));
}

json getMensagensFiltroTipo(Chamada& c) {
    Filtro f{dono(c), tituloDoCliente(c.texto(3)), c.inteiro(2), ""};
    return pagina(c, f, c.inteiro(1));
}

json getMensagensFiltroData(Chamada& c) {
    int32_t usuario = dono(c);
    Filtro f{usuario, tituloDoCliente(c.texto(3)), 0, DataHora::lerDataDoCliente(c.texto(2)).isoData()};
    return pagina(c, f, c.inteiro(1));
}

json excluirTodasMensagensPorUsuario(Chamada& c) {
    excluir(c, Filtro{dono(c), tituloDoCliente(c.texto(1)), 0, ""});
    return nullptr;
}

json excluirMensagensUsuarioFiltroData(Chamada& c) {
    int32_t usuario = dono(c);
    excluir(
        c, Filtro{usuario, tituloDoCliente(c.texto(2)), 0, DataHora::lerDataDoCliente(c.texto(1)).isoData()});
    return nullptr;
}

json excluirMensagensUsuarioFiltroTipo(Chamada& c) {
    int32_t usuario = dono(c);
    excluir(c, Filtro{usuario, tituloDoCliente(c.texto(2)), c.inteiro(1), ""});
    return nullptr;
}

json getMensagensPorUsuario(Chamada& c) {
    int32_t usuario = dono(c);
    json lista = json::array();
    auto con = c.ctx().banco().ler();
    Consulta q(*con,
               std::string("SELECT ") + CaixaMensagens::colunas() +
                   " FROM messages WHERE user_id = ? ORDER BY id DESC LIMIT 500",
               usuario);
    while (q.proxima())
        lista.push_back(CaixaMensagens::mensagemJson(q));
    json j;
    j["mensagens"] = std::move(lista);
    return j;
}

std::string isoOuVazio(const std::string& texto, bool data) {
    if (texto.empty()) return {};
    try {
        DataHora d = DataHora::deTDateTime(data ? vora::lerData(texto) : vora::lerHora(texto));
        return data ? d.isoData() : d.isoHora();
    } catch (const std::exception&) {
        return {};
    }
}

json inserirMensagem(Chamada& c) {
    const json& doc = c.json(0);
    NovaMensagem m;
    m.tipo = LeitorJson::inteiro(doc, "tipo").value_or(0);
    m.titulo = LeitorJson::texto(doc, "titulo").value_or("");
    if (!Catalogo::tipoMensagemValido(m.tipo) || m.titulo.empty()) throw ErroVORA("Mensagem inválida.");
    auto sistema = [&](const char* k) {
        auto it = doc.find(k);
        return it == doc.end() ? std::optional<int32_t>() : Catalogo::sistemaDeDocumento(*it);
    };
    m.sistemaDestino = sistema("sistemaDestino").value_or(Catalogo::sistemaVora);
    m.sistemaOrigem = sistema("sistemaOrigem").value_or(Catalogo::sistemaVora);
    m.cpfCnpj = LeitorJson::texto(doc, "cpfCnpj").value_or("");
    m.mensagem = LeitorJson::texto(doc, "mensagem").value_or("");
    m.identificador = LeitorJson::texto(doc, "identificador").value_or("");
    m.operacao = LeitorJson::inteiro(doc, "operacao").value_or(10007);
    m.numeroDocumento = LeitorJson::inteiro(doc, "numeroDocumento").value_or(0);
    m.linha = LeitorJson::inteiro(doc, "linha").value_or(0);
    m.registro = LeitorJson::texto(doc, "registro").value_or("");
    m.campo = LeitorJson::inteiro(doc, "campo").value_or(0);
    m.lancamento = LeitorJson::inteiro(doc, "lancamento").value_or(0);
    m.nomeEmpresa = LeitorJson::texto(doc, "nomeEmpresa").value_or("");
    m.data = isoOuVazio(LeitorJson::texto(doc, "data").value_or(""), true);
    m.hora = isoOuVazio(LeitorJson::texto(doc, "hora").value_or(""), false);
    Transacao t(c.ctx().banco());
    int n = CaixaMensagens::entregarAosDestinatarios(t.conexao(), c.ctx().relogio(), m);
    t.confirmar();
    return n > 0;
}

json getNotificacaoAtualizacao(Chamada& c) {
    int32_t usuario = dono(c);
    json j;
    j["listaDescricao"] = json::array();
    j["tipo"] = 10001;
    ConfiguracaoUsuario conf;
    {
        auto con = c.ctx().banco().ler();
        conf = Cadastros::lerConfiguracao(*con, usuario);
    }
    if (!conf.atualizarSistemas) return j;
    j["tipo"] = 10002;
    Transacao t(c.ctx().banco());
    std::vector<int64_t> ids;
    {
        Consulta q(t.conexao(),
                   "SELECT id, title FROM messages WHERE user_id = ? AND type = 10005 AND viewed = 0 AND "
                   "notified = 0 "
                   "ORDER BY id",
                   usuario);
        while (q.proxima()) {
            ids.push_back(q.inteiro64(0));
            j["listaDescricao"].push_back(q.texto(1));
        }
    }
    for (int64_t id : ids)
        Consulta(t.conexao(), "UPDATE messages SET notified = 1 WHERE id = ?", id).executar();
    t.confirmar();
    return j;
}

} // namespace

void registrarTMensagemMetodos(Dispatcher& d, Contexto&) {
    const std::string k = "TMensagemMetodos";
    auto reg = [&](const char* nome, V v, std::vector<P> ps, A a, R r, json (*f)(Chamada&)) {
        d.registrar(Metodo{k, nome, v, std::move(ps), a, r, f});
    };
    const P usuario{"id_usuario", T::Inteiro}, pag{"pagina", T::Inteiro}, titulo{"titulo", T::Texto};
    const P tipo{"tipo", T::Inteiro}, data{"data", T::Texto}, msg{"id_mensagem", T::Inteiro};
    reg("getNotificacao", V::Get, {usuario}, A::Proprio, R::Valor, getNotificacao);
    reg("marcarMensagemVisualizada", V::Get, {msg, usuario}, A::Proprio, R::Nenhum,
        marcarMensagemVisualizada);
    reg("excluirMensagem", V::Get, {msg, usuario}, A::Proprio, R::Nenhum, excluirMensagem);
    reg("getResumoMensagensPorUsuario", V::Get, {usuario}, A::Proprio, R::Valor,
        getResumoMensagensPorUsuario);
    reg("getMensagensPaginadas", V::Get, {usuario, pag, titulo}, A::Proprio, R::Valor, getMensagensPaginadas);
    reg("getMensagensFiltroTipo", V::Get, {usuario, pag, tipo, titulo}, A::Proprio, R::Valor,
        getMensagensFiltroTipo);
    reg("getMensagensFiltroData", V::Get, {usuario, pag, data, titulo}, A::Proprio, R::Valor,
        getMensagensFiltroData);
    reg("excluirTodasMensagensPorUsuario", V::Get, {usuario, titulo}, A::Proprio, R::Nenhum,
        excluirTodasMensagensPorUsuario);
    reg("excluirMensagensUsuarioFiltroData", V::Get, {usuario, data, titulo}, A::Proprio, R::Nenhum,
        excluirMensagensUsuarioFiltroData);
    reg("excluirMensagensUsuarioFiltroTipo", V::Get, {usuario, tipo, titulo}, A::Proprio, R::Nenhum,
        excluirMensagensUsuarioFiltroTipo);
    reg("getMensagensPorUsuario", V::Get, {usuario}, A::Proprio, R::Valor, getMensagensPorUsuario);
    reg("inserirMensagem", V::Post, {P{"mensagem", T::Objeto}}, A::Admin, R::Valor, inserirMensagem);
    reg("getNotificacaoAtualizacao", V::Get, {usuario}, A::Proprio, R::Valor, getNotificacaoAtualizacao);
}
