/*
 * Registers the remote methods of TMensagemMetodos in the Dispatcher. Each handler reads its
 * parameters through Chamada and checks with exigirDonoMensagens that the caller may act on that
 * user's messages. It then uses TRepositorioMensagens on a Leitura snapshot, a read connection or
 * a Transacao. The two handlers marked imediato each keep a LembradoPorUsuario keyed by the
 * database generation, so repeated polls skip reads. Both call exigirTrabalhador before a filtered
 * or deep read, or before a write.
 */
#include "backend/mensagens/TMensagemMetodos.h"

#include <algorithm>
#include <map>
#include <memory>

#include "backend/Chamada.h"
#include "backend/Contexto.h"
#include "backend/DataHora.h"
#include "backend/Dispatcher.h"
#include "backend/EscritorJson.h"
#include "backend/LeitorJson.h"
#include "backend/Leitura.h"
#include "backend/LimiteTexto.h"
#include "backend/Transacao.h"
#include "backend/cadastro/TRepositorioCadastros.h"
#include "backend/mensagens/LembradoPorUsuario.h"
#include "backend/mensagens/TRepositorioMensagens.h"
#include "model/ErroVORA.h"
#include "model/TDateTime.h"
#include "model/Tipos.h"

using json = nlohmann::ordered_json;
using P = Metodo::Parametro;
using T = Metodo::Tipo;
using V = Metodo::Verbo;
using A = Metodo::Acesso;
using R = Metodo::Retorno;

namespace {

// Also sent to the client as limiteMensagensPorPagina.
constexpr int32_t porPagina = 5;
// On the network thread only the plain listing is read, and only its first pages: a filter or a
// deep page walks many rows and goes to a worker.
constexpr int64_t deslocamentoNaRede = 1000;

// The client replaces every blank of a title filter by "#espaco#".
std::string tituloDoCliente(const std::string& t) {
    const std::string marca = "#espaco#";
    std::string r;
    size_t ini = 0;
    // Example: "a#espaco#b" becomes "a b". With no marker the loop does not run, and the whole
    // text is appended after it.
    for (size_t p = t.find(marca); p != std::string::npos; p = t.find(marca, ini)) {
        r.append(t, ini, p - ini);
        r += ' ';
        ini = p + marca.size();
    }
    r.append(t, ini, std::string::npos);
    return r;
}

using Filtro = TRepositorioMensagens::Filtro;

// Example: n 12 gives maximo 3, so a requested page 0 becomes 1 and page 9 becomes 3. With n 0,
// maximo is still 1 and page 1 comes back with an empty list.
void pagina(Chamada& c, const Filtro& f, int32_t pedida, EscritorJson& e) {
    if (!f.titulo.empty() || f.tipo != 0 || !f.data.empty()) c.exigirTrabalhador();
    // The count and the page from one snapshot.
    Leitura leitura(c.ctx().banco());
    TRepositorioMensagens mensagens(leitura.conexao());
    const int64_t n = mensagens.contar(f);
    const int64_t maximo = std::max<int64_t>(1, (n + porPagina - 1) / porPagina);
    const int64_t atual = std::clamp<int64_t>(pedida, 1, maximo);
    // Example: page 201 starts at offset 1000 and stays on the network thread; page 202, at offset
    // 1005, needs a worker.
    if ((atual - 1) * porPagina > deslocamentoNaRede) c.exigirTrabalhador();
    e.abrirObjeto();
    e.chave("infoPaginacao");
    e.abrirObjeto();
    e.inteiro("maximoPaginas", maximo);
    e.inteiro("paginaAtual", atual);
    e.fecharObjeto();
    e.inteiro("limiteMensagensPorPagina", porPagina);
    e.inteiro("quantidadeElementos", n);
    e.chave("mensagens");
    e.abrirVetor();
    // With no matching rows the page query is skipped.
    if (n > 0) mensagens.escreverPagina(f, porPagina, (atual - 1) * porPagina, e);
    e.fecharVetor();
    e.fecharObjeto();
}

// The filtered delete runs in its own transaction and is committed at once.
void excluir(Chamada& c, const Filtro& f) {
    Transacao t(c.ctx().banco());
    TRepositorioMensagens(t.conexao()).excluir(f);
    t.confirmar();
}

// Parameter 0 is the user whose messages are touched, checked before any read.
int32_t dono(Chamada& c) {
    int32_t id = c.inteiro(0);
    c.exigirDonoMensagens(id);
    return id;
}

// Buckets of the counts: errors include certificate errors; 10006 and 10008 are never counted.
const char* balde(int32_t tipo) {
    switch (tipo) {
    case tmInterrupcao:
        return "interrupcoes";
    case tmErro:
    case tmErroCertificado:
        return "erros";
    case tmSucesso:
        return "sucessos";
    case tmInformacao:
        return "informacoes";
    case tmAtualizacao:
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

// atualizarSistemas accepts update messages from any system. A certificate error is matched
// against the user's plain error pairs.
bool casaComConfiguracao(const ConfiguracaoUsuario& conf, int32_t sistema, int32_t tipo) {
    if (tipo == tmAtualizacao && conf.atualizarSistemas) return true;
    int32_t procurado = tipo == tmErroCertificado ? tmErro : tipo;
    for (auto [s, t] : conf.pares)
        if (s == sistema && t == procurado) return true;
    return false;
}

// Unread, not yet notified messages matching the user's settings.
std::vector<TRepositorioMensagens::Pendente> pendentes(Conexao& con, int32_t usuario,
                                                       const ConfiguracaoUsuario& conf) {
    std::vector<TRepositorioMensagens::Pendente> r;
    for (const auto& p : TRepositorioMensagens(con).pendentes(usuario))
        if (balde(p.tipo) && casaComConfiguracao(conf, p.sistema, p.tipo)) r.push_back(p);
    return r;
}

json getNotificacao(Chamada& c, LembradoPorUsuario& semNovidades) {
    int32_t usuario = dono(c);
    json j = contagemZerada();
    // Taken before reading: a write committed meanwhile makes the next poll read again.
    const uint64_t geracao = c.ctx().banco().geracao();
    // A hit under request 0 means "nothing new at this generation", so zero counts are returned
    // without reading.
    if (std::string nada; semNovidades.ler(usuario, geracao, 0, nada)) return j;
    ConfiguracaoUsuario conf;
    {
        // One snapshot for both reads: half the cost of two, and settings and messages agree.
        Leitura leitura(c.ctx().banco());
        conf = TRepositorioCadastros(leitura.conexao()).lerConfiguracao(usuario);
        // Notifications turned off are remembered as nothing new as well.
        if (!conf.notificar || pendentes(leitura.conexao(), usuario, conf).empty()) {
            semNovidades.guardar(usuario, geracao, 0, {});
            return j;
        }
    }
    // The answer is the notification: the counted messages are marked in the same transaction,
    // which is a worker's job.
    c.exigirTrabalhador();
    Transacao t(c.ctx().banco());
    TRepositorioMensagens mensagens(t.conexao());
    // The pending messages are read again inside the transaction, since the snapshot above is
    // already closed. Example: two pending errors and one success give erros 2 and sucessos 1, and
    // all three are marked, so the next poll finds none.
    for (const auto& p : pendentes(t.conexao(), usuario, conf)) {
        j[balde(p.tipo)] = j[balde(p.tipo)].get<int64_t>() + 1;
        mensagens.marcarNotificada(p.id);
    }
    t.confirmar();
    return j;
}

json marcarMensagemVisualizada(Chamada& c) {
    int32_t mensagem = c.inteiro(0);
    int32_t usuario = c.inteiro(1);
    c.exigirDonoMensagens(usuario);
    Transacao t(c.ctx().banco());
    // The user id goes with the message id, so the update is scoped to the checked owner.
    TRepositorioMensagens(t.conexao()).marcarVisualizada(mensagem, usuario);
    t.confirmar();
    return nullptr;
}

json excluirMensagem(Chamada& c) {
    int32_t mensagem = c.inteiro(0);
    int32_t usuario = c.inteiro(1);
    c.exigirDonoMensagens(usuario);
    Transacao t(c.ctx().banco());
    // The braces widen the message id to int64_t before the call.
    TRepositorioMensagens(t.conexao()).excluir(int64_t{mensagem}, usuario);
    t.confirmar();
    return nullptr;
}

// Counts every unread message by bucket and drops types that have no bucket. ultimaMensagem always
// has the same keys, with zeros and empty text when the user has no message.
json getResumoMensagensPorUsuario(Chamada& c) {
    int32_t usuario = dono(c);
    json j = contagemZerada();
    auto con = c.ctx().banco().ler();
    TRepositorioMensagens mensagens(*con);
    for (auto [tipo, n] : mensagens.naoLidasPorTipo(usuario))
        if (const char* b = balde(tipo)) j[b] = j[b].get<int64_t>() + n;
    json ultima;
    ultima["id"] = 0;
    ultima["titulo"] = "";
    ultima["mensagem"] = "";
    ultima["tipo"] = 0;
    ultima["data"] = "";
    ultima["hora"] = "";
    if (auto u = mensagens.ultima(usuario)) {
        ultima["id"] = u->id;
        ultima["titulo"] = u->titulo;
        ultima["mensagem"] = u->mensagem;
        ultima["tipo"] = u->tipo;
        auto d = DataHora::deIso(u->data);
        auto h = DataHora::deIso(u->hora);
        ultima["data"] = d ? d->formatarData() : u->data;
        ultima["hora"] = h ? h->formatarHora() : u->hora;
    }
    j["ultimaMensagem"] = std::move(ultima);
    return j;
}

void getMensagensPaginadas(Chamada& c, EscritorJson& e, LembradoPorUsuario& ultimas) {
    // Parameters: 0 user, 1 page, 2 title. A title filter bypasses the cache because its reads go
    // to a worker.
    Filtro f{dono(c), tituloDoCliente(c.texto(2)), 0, ""};
    if (!f.titulo.empty()) return pagina(c, f, c.inteiro(1), e);
    // The plain listing is what the pollers ask again and again: its text is kept until a write.
    const uint64_t geracao = c.ctx().banco().geracao();
    std::string texto;
    // The cache key includes the page, so moving to another page replaces the remembered text. The
    // text is stored under the generation taken before reading, so a commit during the read forces
    // a fresh read next time.
    if (!ultimas.ler(f.usuario, geracao, c.inteiro(1), texto)) {
        EscritorJson escritor(texto);
        pagina(c, f, c.inteiro(1), escritor);
        ultimas.guardar(f.usuario, geracao, c.inteiro(1), texto);
    }
    // Cached or fresh, the text is written out verbatim.
    e.escrito(texto);
}

void getMensagensFiltroTipo(Chamada& c, EscritorJson& e) {
    // Parameters: 0 user, 1 page, 2 type, 3 title.
    Filtro f{dono(c), tituloDoCliente(c.texto(3)), c.inteiro(2), ""};
    pagina(c, f, c.inteiro(1), e);
}

void getMensagensFiltroData(Chamada& c, EscritorJson& e) {
    int32_t usuario = dono(c);
    // The client's date text is turned into an ISO date for the filter.
    Filtro f{usuario, tituloDoCliente(c.texto(3)), 0, DataHora::lerDataDoCliente(c.texto(2)).isoData()};
    pagina(c, f, c.inteiro(1), e);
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

void getMensagensPorUsuario(Chamada& c, EscritorJson& e) {
    int32_t usuario = dono(c);
    auto con = c.ctx().banco().ler();
    e.abrirObjeto();
    e.chave("mensagens");
    e.abrirVetor();
    // Up to 500 messages from offset 0, without pagination info.
    TRepositorioMensagens(*con).escreverPagina(Filtro{usuario, "", 0, ""}, 500, 0, e);
    e.fecharVetor();
    e.fecharObjeto();
}

// Empty or unparseable input gives empty text, which entregar replaces with the current date or
// time.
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
    // A message is rejected for an invalid type or an empty title before any other field is read.
    if (!Catalogo::tipoMensagemValido(m.tipo) || m.titulo.empty()) throw ErroVORA("Mensagem inválida.");
    auto sistema = [&](const char* k) {
        auto it = doc.find(k);
        // An absent key, or a value sistemaDeDocumento does not resolve, falls back to the default
        // system.
        return it == doc.end() ? std::optional<int32_t>() : Catalogo::sistemaDeDocumento(*it);
    };
    m.sistemaDestino = sistema("sistemaDestino").value_or(Catalogo::sistemaVora);
    m.sistemaOrigem = sistema("sistemaOrigem").value_or(Catalogo::sistemaVora);
    m.cpfCnpj = LeitorJson::texto(doc, "cpfCnpj").value_or("");
    m.mensagem = LeitorJson::texto(doc, "mensagem").value_or("");
    m.identificador = LeitorJson::texto(doc, "identificador").value_or("");
    m.operacao = LeitorJson::inteiro(doc, "operacao").value_or(tovoraOutros);
    m.numeroDocumento = LeitorJson::inteiro(doc, "numeroDocumento").value_or(0);
    m.linha = LeitorJson::inteiro(doc, "linha").value_or(0);
    m.registro = LeitorJson::texto(doc, "registro").value_or("");
    m.campo = LeitorJson::inteiro(doc, "campo").value_or(0);
    m.lancamento = LeitorJson::inteiro(doc, "lancamento").value_or(0);
    m.nomeEmpresa = LeitorJson::texto(doc, "nomeEmpresa").value_or("");
    m.data = isoOuVazio(LeitorJson::texto(doc, "data").value_or(""), true);
    m.hora = isoOuVazio(LeitorJson::texto(doc, "hora").value_or(""), false);
    // Lengths are checked after every field is read and before the transaction opens, so a failure
    // writes nothing.
    LimiteTexto::exigir(m.titulo, LimiteTexto::tituloMensagem, "Título");
    LimiteTexto::exigir(m.mensagem, LimiteTexto::corpoMensagem, "Mensagem");
    for (auto [texto, campo] : {std::pair{&m.cpfCnpj, "CPF/CNPJ"},
                                {&m.identificador, "Identificador"},
                                {&m.registro, "Registro"},
                                {&m.nomeEmpresa, "Nome da Empresa"}})
        LimiteTexto::exigir(*texto, LimiteTexto::curto, campo);
    Transacao t(c.ctx().banco());
    int n = TRepositorioMensagens(t.conexao()).entregarAosDestinatarios(c.ctx().relogio(), m);
    t.confirmar();
    // True when at least one copy was written.
    return n > 0;
}

// Without update notifications the answer is tnNormal with an empty list. Otherwise each pending
// update's title is listed and marked notified in the same transaction, so it is reported once.
json getNotificacaoAtualizacao(Chamada& c) {
    int32_t usuario = dono(c);
    json j;
    j["listaDescricao"] = json::array();
    j["tipo"] = tnNormal;
    ConfiguracaoUsuario conf;
    {
        auto con = c.ctx().banco().ler();
        conf = TRepositorioCadastros(*con).lerConfiguracao(usuario);
    }
    if (!conf.atualizarSistemas) return j;
    j["tipo"] = tnAtualizacao;
    Transacao t(c.ctx().banco());
    TRepositorioMensagens mensagens(t.conexao());
    for (const auto& [id, titulo] : mensagens.atualizacoesPendentes(usuario)) {
        j["listaDescricao"].push_back(titulo);
        mensagens.marcarNotificada(id);
    }
    t.confirmar();
    return j;
}

} // namespace

// The context is not used; each cache lives in the shared_ptr captured by its lambda, for as long
// as the dispatch table keeps it.
void registrarTMensagemMetodos(Dispatcher& d, Contexto&) {
    const std::string k = "TMensagemMetodos";
    const P usuario{"id_usuario", T::Inteiro}, pag{"pagina", T::Inteiro}, titulo{"titulo", T::Texto};
    const P tipo{"tipo", T::Inteiro}, data{"data", T::Texto}, msg{"id_mensagem", T::Inteiro};
    {
        // Every workstation asks every few seconds: answered on the network thread while there is
        // nothing new to mark.
        // Users whose last poll found nothing new.
        auto semNovidades = std::make_shared<LembradoPorUsuario>();
        d.registrar({.classe = k,
                     .nome = "getNotificacao",
                     .verbo = V::Get,
                     .parametros = {usuario},
                     .acesso = A::Proprio,
                     .retorno = R::Valor,
                     .executar = [semNovidades](Chamada& c) { return getNotificacao(c, *semNovidades); },
                     .imediato = true});
    }
    d.registrar({.classe = k,
                 .nome = "marcarMensagemVisualizada",
                 .verbo = V::Get,
                 .parametros = {msg, usuario},
                 .acesso = A::Proprio,
                 .retorno = R::Nenhum,
                 .executar = marcarMensagemVisualizada});
    d.registrar({.classe = k,
                 .nome = "excluirMensagem",
                 .verbo = V::Get,
                 .parametros = {msg, usuario},
                 .acesso = A::Proprio,
                 .retorno = R::Nenhum,
                 .executar = excluirMensagem});
    d.registrar({.classe = k,
                 .nome = "getResumoMensagensPorUsuario",
                 .verbo = V::Get,
                 .parametros = {usuario},
                 .acesso = A::Proprio,
                 .retorno = R::Valor,
                 .executar = getResumoMensagensPorUsuario});
    // The pollers' page: answered on the network thread when it is the plain listing.
    {
        // Each user's last plain page.
        auto ultimas = std::make_shared<LembradoPorUsuario>();
        d.registrar(
            {.classe = k,
             .nome = "getMensagensPaginadas",
             .verbo = V::Get,
             .parametros = {usuario, pag, titulo},
             .acesso = A::Proprio,
             .retorno = R::Valor,
             .imediato = true,
             .escrever = [ultimas](Chamada& c, EscritorJson& e) { getMensagensPaginadas(c, e, *ultimas); }});
    }
    d.registrar({.classe = k,
                 .nome = "getMensagensFiltroTipo",
                 .verbo = V::Get,
                 .parametros = {usuario, pag, tipo, titulo},
                 .acesso = A::Proprio,
                 .retorno = R::Valor,
                 .escrever = getMensagensFiltroTipo});
    d.registrar({.classe = k,
                 .nome = "getMensagensFiltroData",
                 .verbo = V::Get,
                 .parametros = {usuario, pag, data, titulo},
                 .acesso = A::Proprio,
                 .retorno = R::Valor,
                 .escrever = getMensagensFiltroData});
    d.registrar({.classe = k,
                 .nome = "excluirTodasMensagensPorUsuario",
                 .verbo = V::Get,
                 .parametros = {usuario, titulo},
                 .acesso = A::Proprio,
                 .retorno = R::Nenhum,
                 .executar = excluirTodasMensagensPorUsuario});
    d.registrar({.classe = k,
                 .nome = "excluirMensagensUsuarioFiltroData",
                 .verbo = V::Get,
                 .parametros = {usuario, data, titulo},
                 .acesso = A::Proprio,
                 .retorno = R::Nenhum,
                 .executar = excluirMensagensUsuarioFiltroData});
    d.registrar({.classe = k,
                 .nome = "excluirMensagensUsuarioFiltroTipo",
                 .verbo = V::Get,
                 .parametros = {usuario, tipo, titulo},
                 .acesso = A::Proprio,
                 .retorno = R::Nenhum,
                 .executar = excluirMensagensUsuarioFiltroTipo});
    d.registrar({.classe = k,
                 .nome = "getMensagensPorUsuario",
                 .verbo = V::Get,
                 .parametros = {usuario},
                 .acesso = A::Proprio,
                 .retorno = R::Valor,
                 .escrever = getMensagensPorUsuario});
    // Creating messages is the only POST here and the only method restricted to administrators.
    d.registrar({.classe = k,
                 .nome = "inserirMensagem",
                 .verbo = V::Post,
                 .parametros = {P{"mensagem", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = inserirMensagem});
    d.registrar({.classe = k,
                 .nome = "getNotificacaoAtualizacao",
                 .verbo = V::Get,
                 .parametros = {usuario},
                 .acesso = A::Proprio,
                 .retorno = R::Valor,
                 .executar = getNotificacaoAtualizacao});
}
