#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Chamada;
class EscritorJson;

// One remote method of the dispatch table: its name, verb, parameters, access class and handler.
// Registered with the members named, in this order: d.registrar({.classe = …, .nome = …, .verbo = …,
// .parametros = {…}, .acesso = …, .retorno = …, .executar = …, .imediato = true}).
struct Metodo {
    enum class Verbo { Get, Post };
    // Aberto: no credentials. Usuario: any user. Proprio: any user; the handler checks the user
    // argument (Chamada::exigirProprio...). Log: admin or the log grant. Admin: group 10001.
    enum class Acesso { Aberto, Usuario, Proprio, Log, Admin };
    enum class Tipo { Texto, Inteiro, Objeto, Vetor };
    // Valor: the handler's value is the result. Nenhum: {"result":[]}. Envelope: an ErroVORA
    // thrown by the handler becomes the failure envelope (status 200).
    enum class Retorno { Valor, Nenhum, Envelope };

    struct Parametro {
        std::string nome;
        Tipo tipo;
    };

    std::string classe{};
    std::string nome{};
    Verbo verbo = Verbo::Get;
    std::vector<Parametro> parametros{};
    Acesso acesso = Acesso::Admin;
    Retorno retorno = Retorno::Valor;
    std::function<nlohmann::ordered_json(Chamada&)> executar{};
    // The request carries a password: its URL and body never reach the log.
    bool carregaSenha = false;
    // The handler computes password hashes: it runs on the endpoint's password threads, never
    // holding a worker for that long.
    bool calculaSenha = false;
    // Answered on the network thread, without the hand-over to a worker and back: only for open
    // methods that build their answer in memory (no database, no password, nothing logged).
    bool imediato = false;
    // Large listings write their result as text instead (set in place of executar): the same
    // bytes, without a document of thousands of members built first.
    std::function<void(Chamada&, EscritorJson&)> escrever = nullptr;
    // With escrever: the answer depends on nothing but the arguments and the main database (not the
    // caller, the clock or other files), so it is kept and given again until the next committed write.
    bool lembrar = false;
};
