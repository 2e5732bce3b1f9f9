/*
 * Implements the remote methods of "TCadastroMetodos": maintenance of users, groups and
 * permissions, plus read-only catalogues. Each handler takes a Chamada and returns JSON, and
 * registrarTCadastroMetodos binds it to the Dispatcher with its verb, wire parameter names, access
 * level and reply shape. Reads use banco().ler(). Writes validate the document first, then run
 * their checks and changes through TRepositorioCadastros inside one Transacao. They answer with
 * Envelope::sucesso only after confirmar, so an ErroVORA thrown on the way leaves the transaction
 * unconfirmed.
 */
#include "backend/cadastro/TCadastroMetodos.h"

#include <filesystem>

#include "backend/Chamada.h"
#include "backend/ChaveLogin.h"
#include "backend/Contexto.h"
#include "backend/Dispatcher.h"
#include "backend/Envelope.h"
#include "backend/LeitorJson.h"
#include "backend/LimiteTexto.h"
#include "backend/Transacao.h"
#include "backend/cadastro/TLeitorCadastros.h"
#include "backend/cadastro/TRepositorioCadastros.h"
#include "backend/mensagens/TRepositorioMensagens.h"
#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/sistemas/TSistemasIrmaos.h"
#include "model/ErroVORA.h"
#include "model/Texto.h"
#include "model/Tipos.h"

using json = nlohmann::ordered_json;
using P = Metodo::Parametro;
using T = Metodo::Tipo;
using V = Metodo::Verbo;
using A = Metodo::Acesso;
using R = Metodo::Retorno;

namespace {

const char* const naoEncontrado = "Usuário não encontrado.";

// Ids in the closed range idUsuarioAdmin..idUsuarioRobo are built-in users. They cannot be
// deleted, are edited only by themselves, and keep their password, login and group.
bool embutido(int32_t id) {
    return id >= idUsuarioAdmin && id <= idUsuarioRobo;
}

// A missing or non-integer "id" reads as 0, which then simply fails the lookups that follow.
int32_t idDe(const json& doc) {
    return LeitorJson::inteiro(doc, "id").value_or(0);
}

// proprioId excludes the user's own row, so keeping one's login is not "in use"; new users pass 0.
// Checks run cheapest first, and the database is consulted last.
void validarLogin(Conexao& con, const std::string& login, int32_t proprioId) {
    if (login.empty()) throw ErroVORA("Um usuário deve ser informado.");
    if (vora::caracteres(login) > LimiteTexto::login || login.find(':') != std::string::npos)
        throw ErroVORA("O usuário deve ter no máximo 60 caracteres e não pode conter ':'.");
    if (!ChaveLogin::alfabetoSeguro(login))
        throw ErroVORA("O usuário não pode conter caracteres de controle ou invisíveis.");
    if (TRepositorioCadastros(con).loginEmUso(login, proprioId))
        throw ErroVORA("Já existe um usuário com este login.");
}

// The minimum comes from configuration key "password_min_length", defaulting to 8. Unset, a
// 7-character password fails with "no mínimo 8".
void validarSenha(Contexto& ctx, const std::string& senha) {
    LimiteTexto::exigir(senha, LimiteTexto::senha, "Senha");
    const auto minimo = ctx.config().inteiro("password_min_length", 8);
    if (static_cast<int64_t>(vora::caracteres(senha)) < minimo)
        throw ErroVORA("A senha deve ter no mínimo " + std::to_string(minimo) + " caracteres.");
}

bool grupoExiste(Conexao& con, int32_t id) {
    return TRepositorioCadastros(con).grupoExiste(id);
}

// ---- users ----

json autenticaUsuario(Chamada& c) {
    // Any failed verification, or a verified user whose record is gone, answers JSON null instead
    // of throwing.
    Chamador chamador;
    const std::string senha = c.texto(1);
    if (c.ctx().autenticador().verificar(c.texto(0), senha, c.endereco(), chamador) !=
        Autenticador::Resultado::Ok)
        return nullptr;
    auto con = c.ctx().banco().ler();
    auto u = TRepositorioCadastros(*con).usuario(chamador.id);
    if (!u) return nullptr;
    // Only what this very request carried: the settings window checks the current password against it.
    if (c.ctx().config().booleano("echo_login_password", true)) (*u)["senha"] = senha;
    return *u;
}

json getUsuarioPorId(Chamada& c) {
    int32_t id = c.inteiro(0);
    // The caller check runs before any database access.
    c.exigirProprioCadastro(id);
    auto con = c.ctx().banco().ler();
    auto u = TRepositorioCadastros(*con).usuario(id);
    if (!u) throw ErroVORA(naoEncontrado);
    return *u;
}

json getUsuarios(Chamada& c) {
    auto con = c.ctx().banco().ler();
    return TRepositorioCadastros(*con).usuarios();
}

// Login and group are checked once on a read connection so a bad request fails before paying for
// the hash. They are checked again inside the transaction because either may have changed in
// between.
json inserirUsuario(Chamada& c) {
    const json& doc = c.json(0);
    std::string nome = vora::aparar(LeitorJson::texto(doc, "nome").value_or(""));
    std::string login = vora::aparar(LeitorJson::texto(doc, "usuario").value_or(""));
    std::string senha = LeitorJson::texto(doc, "senha").value_or("");
    if (nome.empty()) throw ErroVORA("Uma descrição deve ser informada.");
    LimiteTexto::exigir(nome, LimiteTexto::descricao, "Nome");
    if (login.empty()) throw ErroVORA("Um usuário deve ser informado.");
    validarSenha(c.ctx(), senha);
    int32_t grupo = 0;
    // The group comes from "grupo"."id"; without it the id is 0 and grupoExiste decides.
    if (auto g = doc.find("grupo"); g != doc.end()) grupo = idDe(*g);
    ConfiguracaoUsuario conf = TLeitorCadastros::configuracaoNova(doc);
    {
        auto con = c.ctx().banco().ler();
        validarLogin(*con, login, 0);
        if (!grupoExiste(*con, grupo)) throw ErroVORA("Um Grupo deve ser selecionado.");
    }
    // Hashing runs between the two check rounds, outside the Transacao.
    std::string hash = c.ctx().autenticador().hash().gerar(senha);

    Transacao t(c.ctx().banco());
    Conexao& con = t.conexao();
    validarLogin(con, login, 0);
    if (!grupoExiste(con, grupo)) throw ErroVORA("Um Grupo deve ser selecionado.");
    TRepositorioCadastros cadastros(con);
    const int32_t id = cadastros.inserirUsuario(login, nome, hash, grupo);
    cadastros.gravarConfiguracao(id, conf);
    t.confirmar();
    return Envelope::sucesso(id, "Usuário cadastrado com sucesso.");
}

json deletarUsuario(Chamada& c) {
    int32_t id = idDe(c.json(0));
    // The refusals come first and touch no data. The user's messages are removed in the same
    // transaction, so an unknown id also leaves them in place.
    if (embutido(id)) throw ErroVORA("Usuário padrão do sistema, não pode ser excluído.");
    if (id == c.chamador().id) throw ErroVORA("Não é possível excluir o próprio usuário.");
    Transacao t(c.ctx().banco());
    Conexao& con = t.conexao();
    TRepositorioMensagens(con).excluirTodas(id);
    if (!TRepositorioCadastros(con).excluirUsuario(id)) throw ErroVORA(naoEncontrado);
    t.confirmar();
    // The authenticator forgets the user only after the delete is committed.
    c.ctx().autenticador().esquecerUsuario(id);
    return Envelope::sucesso(id, "Usuário excluído com sucesso.");
}

json alterarUsuario(Chamada& c) {
    const json& doc = c.json(0);
    const int32_t id = idDe(doc);
    c.exigirProprioCadastro(id);
    const Chamador& quem = c.chamador();
    const bool proprio = id == quem.id;
    // Only a built-in user edits itself: for anyone else its record would answer guesses at its
    // password ("senha" unchanged or refused), with no throttling.
    if (embutido(id) && !proprio)
        throw ErroVORA("Usuário padrão do sistema, só pode ser alterado por ele mesmo.");
    std::string nome = vora::aparar(LeitorJson::texto(doc, "nome").value_or(""));
    if (nome.empty()) throw ErroVORA("Uma descrição deve ser informada.");
    LimiteTexto::exigir(nome, LimiteTexto::descricao, "Nome");

    // The slow hash work is done before the write lock. "The current password sent back" is only
    // ever a reason not to write the password, so a change made meanwhile is kept.
    std::string hashLido;
    {
        auto con = c.ctx().banco().ler();
        auto atual = TRepositorioCadastros(*con).credencial(id);
        if (!atual) throw ErroVORA(naoEncontrado);
        hashLido = atual->hash;
    }
    // An empty password, or the current one sent back, keeps it.
    std::optional<std::string> novoHash;
    std::string senha = LeitorJson::texto(doc, "senha").value_or("");
    // A sent password that matches the stored hash is the echo from autenticaUsuario and changes
    // nothing. A different one is refused for built-in users; for others it must pass validarSenha
    // and is hashed here.
    if (!senha.empty() && !c.ctx().autenticador().hash().verificar(hashLido, senha)) {
        if (embutido(id)) throw ErroVORA("Usuário padrão do sistema, senha não pode ser alterada.");
        validarSenha(c.ctx(), senha);
        novoHash = c.ctx().autenticador().hash().gerar(senha);
    }
    std::optional<int32_t> grupoPedido;
    // The group is read only from an object carrying "id"; a missing "grupo" leaves the group as
    // stored.
    if (auto g = doc.find("grupo"); g != doc.end() && g->is_object() && g->contains("id"))
        grupoPedido = idDe(*g);
    std::optional<std::string> loginPedido;
    // Only administrators may rename a login, and never a built-in user's; anyone else's "usuario"
    // is ignored.
    if (quem.admin() && !embutido(id))
        if (auto l = LeitorJson::texto(doc, "usuario")) loginPedido = vora::aparar(*l);
    std::optional<ConfiguracaoUsuario> conf;
    // Settings are replaced only when "configuracao" is an object; otherwise the stored ones stay.
    if (auto it = doc.find("configuracao"); it != doc.end() && it->is_object())
        conf = TLeitorCadastros::configuracao(*it);

    // Read, checks and write in one transaction, so a concurrent change by an administrator is
    // never written over with what was read before it.
    Transacao t(c.ctx().banco());
    Conexao& con = t.conexao();
    TRepositorioCadastros cadastros(con);
    auto atual = cadastros.credencial(id);
    if (!atual) throw ErroVORA(naoEncontrado);
    // A self-edit stands on the credentials it was authenticated with: once an administrator has
    // changed this user's password or group, it is refused instead of undoing that change.
    if (proprio && atual->versao != quem.versao)
        throw ErroVORA("O cadastro foi alterado por um administrador durante esta operação. Entre novamente "
                       "no VORA e refaça a alteração.");
    // Only what this caller may change is written; every other column keeps its stored value.
    std::optional<std::string> login;
    // An unchanged login is not revalidated.
    if (loginPedido && *loginPedido != atual->login) {
        validarLogin(con, *loginPedido, id);
        login = loginPedido;
    }
    std::optional<int32_t> grupo;
    if (grupoPedido && *grupoPedido != atual->grupo) {
        if (proprio) throw ErroVORA("Não é permitido alterar o próprio grupo.");
        if (!embutido(id)) {
            if (!grupoExiste(con, *grupoPedido)) throw ErroVORA("Um Grupo deve ser selecionado.");
            grupo = grupoPedido;
        }
    }
    cadastros.alterarUsuario(id, nome, login, grupo, novoHash);
    // Settings are written in the same transaction as the user row, so both are committed together
    // or not at all.
    if (conf) cadastros.gravarConfiguracao(id, *conf);
    t.confirmar();
    return Envelope::sucesso(id, "Usuário alterado com sucesso.");
}

// ---- groups ----

json getGrupos(Chamada& c) {
    auto con = c.ctx().banco().ler();
    return TRepositorioCadastros(*con).grupos();
}

json getGrupoPorId(Chamada& c) {
    auto con = c.ctx().banco().ler();
    // The id comes from the first call parameter, not from a document.
    auto g = TRepositorioCadastros(*con).grupo(c.inteiro(0));
    if (!g) throw ErroVORA("Grupo não encontrado.");
    return *g;
}

json inserirGrupo(Chamada& c) {
    const json& doc = c.json(0);
    std::string descricao = vora::aparar(LeitorJson::texto(doc, "descricao").value_or(""));
    if (descricao.empty()) throw ErroVORA("Uma descrição deve ser informada.");
    LimiteTexto::exigir(descricao, LimiteTexto::descricao, "Descrição");
    // The permission list is read from the document before the transaction opens.
    const auto permissoes = TLeitorCadastros::permissoesDoGrupo(doc);
    Transacao t(c.ctx().banco());
    TRepositorioCadastros cadastros(t.conexao());
    const int32_t id = cadastros.inserirGrupo(descricao);
    // The new group's id from inserirGrupo is what its permission links are written under.
    cadastros.gravarPermissoesDoGrupo(id, permissoes);
    t.confirmar();
    return Envelope::sucesso(id, "Grupo cadastrado com sucesso.");
}

json deletarGrupo(Chamada& c) {
    int32_t id = idDe(c.json(0));
    // idGrupoAdministradores can never be deleted. Any other group is refused while users still
    // point to it, and both checks run inside the transaction.
    if (id == idGrupoAdministradores) throw ErroVORA("O grupo padrão do sistema não pode ser excluído.");
    Transacao t(c.ctx().banco());
    TRepositorioCadastros cadastros(t.conexao());
    if (cadastros.grupoTemUsuarios(id))
        throw ErroVORA("Existem usuários vinculados a este grupo; ele não pode ser excluído.");
    if (!cadastros.excluirGrupo(id)) throw ErroVORA("Grupo não encontrado.");
    t.confirmar();
    return Envelope::sucesso(id, "Grupo excluído com sucesso.");
}

json alterarGrupo(Chamada& c) {
    const json& doc = c.json(0);
    int32_t id = idDe(doc);
    std::string descricao = vora::aparar(LeitorJson::texto(doc, "descricao").value_or(""));
    if (descricao.empty()) throw ErroVORA("Uma descrição deve ser informada.");
    LimiteTexto::exigir(descricao, LimiteTexto::descricao, "Descrição");
    const auto permissoes = TLeitorCadastros::permissoesDoGrupo(doc);
    Transacao t(c.ctx().banco());
    TRepositorioCadastros cadastros(t.conexao());
    // A false result means no group has this id; nothing is written and the permission list stays
    // untouched.
    if (!cadastros.renomearGrupo(id, descricao)) throw ErroVORA("Grupo não encontrado.");
    cadastros.gravarPermissoesDoGrupo(id, permissoes);
    t.confirmar();
    return Envelope::sucesso(id, "Grupo alterado com sucesso.");
}

// ---- permissions ----

json getPermissoes(Chamada& c) {
    auto con = c.ctx().banco().ler();
    return TRepositorioCadastros(*con).permissoes();
}

json inserirPermissao(Chamada& c) {
    const json& doc = c.json(0);
    std::string descricao = vora::aparar(LeitorJson::texto(doc, "descricao").value_or(""));
    if (descricao.empty()) throw ErroVORA("Uma descrição deve ser informada.");
    LimiteTexto::exigir(descricao, LimiteTexto::descricao, "Descrição");
    // Grants are read from the document before the transaction opens.
    const auto concessoes = TLeitorCadastros::concessoes(doc);
    Transacao t(c.ctx().banco());
    TRepositorioCadastros cadastros(t.conexao());
    const int32_t id = cadastros.inserirPermissao(descricao);
    cadastros.gravarConcessoes(id, concessoes);
    t.confirmar();
    return Envelope::sucesso(id, "Permissão cadastrada com sucesso.");
}

json deletarPermissao(Chamada& c) {
    int32_t id = idDe(c.json(0));
    Transacao t(c.ctx().banco());
    TRepositorioCadastros cadastros(t.conexao());
    // A permission still linked to a group is refused before the delete is attempted.
    if (cadastros.permissaoVinculada(id))
        throw ErroVORA("Esta permissão está vinculada a um ou mais grupos; ela não pode ser excluída.");
    if (!cadastros.excluirPermissao(id))
        throw ErroVORA("Permissão " + std::to_string(id) + " não encontrada.");
    t.confirmar();
    return Envelope::sucesso(id, "Permissão excluída com sucesso.");
}

json alterarPermissao(Chamada& c) {
    const json& doc = c.json(0);
    int32_t id = idDe(doc);
    std::string descricao = vora::aparar(LeitorJson::texto(doc, "descricao").value_or(""));
    if (descricao.empty()) throw ErroVORA("Uma descrição deve ser informada.");
    LimiteTexto::exigir(descricao, LimiteTexto::descricao, "Descrição");
    const auto concessoes = TLeitorCadastros::concessoes(doc);
    Transacao t(c.ctx().banco());
    TRepositorioCadastros cadastros(t.conexao());
    // An unknown id aborts before the grants are replaced.
    if (!cadastros.renomearPermissao(id, descricao))
        throw ErroVORA("Permissão " + std::to_string(id) + " não encontrada.");
    cadastros.gravarConcessoes(id, concessoes);
    t.confirmar();
    return Envelope::sucesso(id, "Permissão alterada com sucesso.");
}

// ---- catalogues ----

json getSistemas(Chamada&) {
    // Lists every entry of Catalogo::sistemas() in catalogue order, hidden ones included, each
    // with its visivel flag.
    json lista = json::array();
    for (const auto& s : Catalogo::sistemas())
        lista.push_back(Catalogo::sistemaJson(s.id));
    return lista;
}

json getAtributos(Chamada&) {
    // 10001 is not offered: the permissions grid has no text for it (a stored one still counts).
    json lista = json::array();
    // Each entry carries "id_atributo" and the attribute's text in "descricao".
    for (int32_t a : {Catalogo::atributoReceberMensagens, Catalogo::atributoVisualizarLog}) {
        json j;
        j["id_atributo"] = a;
        j["descricao"] = Catalogo::descricaoAtributo(a);
        lista.push_back(std::move(j));
    }
    return lista;
}

json getTipoMensagens(Chamada&) {
    json lista = json::array();
    // Each type goes out as a two-element array: its number as a string and its window text, in
    // this fixed order.
    for (TipoMensagemVORA t :
         {tmInterrupcao, tmErro, tmSucesso, tmInformacao, tmAtualizacao, tmErroCertificado})
        lista.push_back(json::array({std::to_string(t), vora::textoTipoMensagemJanela(t)}));
    return lista;
}

json getEmpresasDoGrupo(Chamada& c) {
    const json& doc = c.json(0);
    std::string grupo = LeitorJson::texto(doc, "grupo").value_or("");
    std::string sistema = LeitorJson::texto(doc, "sistema").value_or("");
    std::string tipo = LeitorJson::texto(doc, "tipo_tarefa").value_or("");
    // A non-empty tipo_tarefa must parse as an integer, else the call fails naming it.
    if (!tipo.empty() && !LeitorJson::lerInteiro(tipo))
        throw ErroVORA("Tipo de tarefa inválido: '" + tipo + "'.");
    // The same message covers no configured root, a system that is not a sibling, a bad base name
    // and a missing base.
    const std::string falta = "A base '" + grupo + "' não existe no sistema " + sistema + ".";
    std::string raiz = c.ctx().raizSistemas();
    if (raiz.empty() || !TSistemasIrmaos::ehIrma(sistema) || !TSistemasIrmaos::nomeBaseValido(grupo))
        throw ErroVORA(falta);
    TSistemasIrmaos irmaos{std::filesystem::path(raiz)};
    if (!irmaos.existeBase(sistema, grupo)) throw ErroVORA(falta);
    // The base is opened read-only, and companies are returned sorted by codigo.
    TBaseEmpresas base(irmaos.arquivoBase(sistema, grupo), TBaseEmpresas::SomenteLeitura{});
    auto empresas = base.empresas();
    std::sort(empresas.begin(), empresas.end(),
              [](const auto& a, const auto& b) { return a.codigo < b.codigo; });
    json lista = json::array();
    for (const auto& e : empresas) {
        json j;
        j["codigo"] = e.codigo;
        j["nome"] = e.valor("nome");
        j["dataBaixa"] = e.dataBaixa();
        j["inscricaoFederal"] = e.inscricaoFederal();
        lista.push_back(std::move(j));
    }
    return lista;
}

} // namespace

// Registers 19 methods under class "TCadastroMetodos"; the Contexto argument is not read.
// Parameter names such as "JSONUsuario" are the names on the wire.
void registrarTCadastroMetodos(Dispatcher& d, Contexto&) {
    const std::string k = "TCadastroMetodos";
    // autenticaUsuario is the only method open without authentication.
    d.registrar({.classe = k,
                 .nome = "autenticaUsuario",
                 .verbo = V::Get,
                 .parametros = {P{"usuario", T::Texto}, P{"senha", T::Texto}},
                 .acesso = A::Aberto,
                 .retorno = R::Valor,
                 .executar = autenticaUsuario,
                 .carregaSenha = true,
                 .calculaSenha = true});
    // getUsuarioPorId and alterarUsuario use A::Proprio and also call exigirProprioCadastro with
    // the target id inside the handler.
    d.registrar({.classe = k,
                 .nome = "getUsuarioPorId",
                 .verbo = V::Get,
                 .parametros = {P{"id", T::Inteiro}},
                 .acesso = A::Proprio,
                 .retorno = R::Valor,
                 .executar = getUsuarioPorId});
    d.registrar({.classe = k,
                 .nome = "getUsuarios",
                 .verbo = V::Get,
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = getUsuarios});
    d.registrar({.classe = k,
                 .nome = "inserirUsuario",
                 .verbo = V::Post,
                 .parametros = {P{"JSONUsuario", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Envelope,
                 .executar = inserirUsuario,
                 .carregaSenha = true,
                 .calculaSenha = true});
    // deletarUsuario sets carregaSenha but not calculaSenha, unlike the three methods that take a
    // password.
    d.registrar({.classe = k,
                 .nome = "deletarUsuario",
                 .verbo = V::Post,
                 .parametros = {P{"JSONUsuario", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Envelope,
                 .executar = deletarUsuario,
                 .carregaSenha = true});
    d.registrar({.classe = k,
                 .nome = "alterarUsuario",
                 .verbo = V::Post,
                 .parametros = {P{"JSONUsuario", T::Objeto}},
                 .acesso = A::Proprio,
                 .retorno = R::Envelope,
                 .executar = alterarUsuario,
                 .carregaSenha = true,
                 .calculaSenha = true});
    d.registrar({.classe = k,
                 .nome = "getGrupos",
                 .verbo = V::Get,
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = getGrupos});
    d.registrar({.classe = k,
                 .nome = "inserirGrupo",
                 .verbo = V::Post,
                 .parametros = {P{"JSONGrupo", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Envelope,
                 .executar = inserirGrupo});
    d.registrar({.classe = k,
                 .nome = "deletarGrupo",
                 .verbo = V::Post,
                 .parametros = {P{"JSONGrupo", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Envelope,
                 .executar = deletarGrupo});
    d.registrar({.classe = k,
                 .nome = "alterarGrupo",
                 .verbo = V::Post,
                 .parametros = {P{"JSONGrupo", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Envelope,
                 .executar = alterarGrupo});
    d.registrar({.classe = k,
                 .nome = "getGrupoPorId",
                 .verbo = V::Get,
                 .parametros = {P{"id", T::Inteiro}},
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = getGrupoPorId});
    d.registrar({.classe = k,
                 .nome = "getPermissoes",
                 .verbo = V::Get,
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = getPermissoes});
    d.registrar({.classe = k,
                 .nome = "inserirPermissao",
                 .verbo = V::Post,
                 .parametros = {P{"JSONPermissao", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Envelope,
                 .executar = inserirPermissao});
    d.registrar({.classe = k,
                 .nome = "deletarPermissao",
                 .verbo = V::Post,
                 .parametros = {P{"JSONPermissao", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Envelope,
                 .executar = deletarPermissao});
    d.registrar({.classe = k,
                 .nome = "alterarPermissao",
                 .verbo = V::Post,
                 .parametros = {P{"JSONPermissao", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Envelope,
                 .executar = alterarPermissao});
    // getSistemas and getTipoMensagens are open to any user; every other catalogue needs an
    // administrator.
    d.registrar({.classe = k,
                 .nome = "getSistemas",
                 .verbo = V::Get,
                 .acesso = A::Usuario,
                 .retorno = R::Valor,
                 .executar = getSistemas});
    d.registrar({.classe = k,
                 .nome = "getAtributos",
                 .verbo = V::Get,
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = getAtributos});
    d.registrar({.classe = k,
                 .nome = "getTipoMensagens",
                 .verbo = V::Get,
                 .acesso = A::Usuario,
                 .retorno = R::Valor,
                 .executar = getTipoMensagens});
    // Registered as Post although it only reads, taking its arguments as one "jsEmpresasGrupo"
    // object.
    d.registrar({.classe = k,
                 .nome = "getEmpresasDoGrupo",
                 .verbo = V::Post,
                 .parametros = {P{"jsEmpresasGrupo", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = getEmpresasDoGrupo});
}
