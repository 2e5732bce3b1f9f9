#pragma once
// What one task run ended with: the status of task_runs and the message its recipients get.
#include <functional>
#include <string>

class TResultadoTarefa {
public:
    enum Situacao { sucesso, erro, indisponivel, interrompida };

    // Progress (10005) and failure (10001) entries a runner writes while it works.
    using Registro = std::function<void(int tipo, const std::string& texto)>;

    Situacao situacao = sucesso;
    std::string titulo;   // message title; empty = no message
    std::string mensagem; // message body
    std::string resumo;   // one line for task_runs.summary
    bool alterou = true;  // false when a continuous run found nothing to do

    static TResultadoTarefa ok(std::string titulo, std::string mensagem, std::string resumo = "") {
        TResultadoTarefa r;
        r.titulo = std::move(titulo);
        r.mensagem = std::move(mensagem);
        r.resumo = std::move(resumo);
        return r;
    }
    static TResultadoTarefa falha(std::string titulo, std::string mensagem) {
        TResultadoTarefa r;
        r.situacao = erro;
        r.titulo = std::move(titulo);
        r.resumo = mensagem;
        r.mensagem = std::move(mensagem);
        return r;
    }
    // "sucesso", "erro", "não disponível" as the log writes them.
    std::string textoResultado() const {
        switch (situacao) {
        case sucesso:
            return "sucesso";
        case indisponivel:
            return "não disponível";
        case interrompida:
            return "interrompida";
        default:
            return "erro";
        }
    }
    // task_runs.status
    std::string status() const {
        switch (situacao) {
        case sucesso:
            return "ok";
        case indisponivel:
            return "unavailable";
        case interrompida:
            return "interrupted";
        default:
            return "error";
        }
    }
};
