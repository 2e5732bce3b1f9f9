#pragma once
// The users' messages (messages, and user_message_counts kept by triggers), on the caller's
// connection or transaction: who receives a system's messages, delivery, the filtered listings
// and their wire documents, the notification marks and deletion.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/mensagens/NovaMensagem.h"

class Conexao;
class EscritorJson;
class Relogio;

class TRepositorioMensagens {
public:
    // One user's messages: title (case-folded substring, "%" and "_" literal; "" = all), type
    // (0 = all) and date (ISO; "" = all).
    struct Filtro {
        int32_t usuario = 0;
        std::string titulo;
        int32_t tipo = 0;
        std::string data;
    };
    struct Pendente {
        int64_t id;
        int32_t sistema; // "sistemaDestino"
        int32_t tipo;
    };
    struct Ultima {
        int64_t id = 0;
        std::string titulo, mensagem;
        int32_t tipo = 0;
        std::string data, hora; // ISO
    };

    explicit TRepositorioMensagens(Conexao& con) : con_(con) {}

    // Every admin, and every user whose group links a permission granting 10002 (or 10001) on the system.
    std::vector<int32_t> destinatarios(int32_t sistema);
    // One copy for the user; empty data/hora are taken from the clock. Returns the id.
    int64_t entregar(const Relogio& relogio, int32_t usuario, const NovaMensagem& m);
    // One copy for each recipient of m.sistemaDestino (plus extra, once). Returns the number written.
    int entregarAosDestinatarios(const Relogio& relogio, const NovaMensagem& m, int32_t extra = 0);

    // Matching messages, newest first.
    int64_t contar(const Filtro& f);
    // Their wire documents, written as the elements of the array open in e.
    void escreverPagina(const Filtro& f, int64_t limite, int64_t deslocamento, EscritorJson& e);
    void excluir(const Filtro& f);

    // Unread messages not yet notified, oldest first.
    std::vector<Pendente> pendentes(int32_t usuario);
    void marcarNotificada(int64_t id);
    // Another user's message or an unknown id is left alone.
    void marcarVisualizada(int64_t id, int32_t usuario);
    void excluir(int64_t id, int32_t usuario);
    void excluirTodas(int32_t usuario);
    // (type, count) of the unread messages.
    std::vector<std::pair<int32_t, int64_t>> naoLidasPorTipo(int32_t usuario);
    std::optional<Ultima> ultima(int32_t usuario);
    // Titles of unread, not yet notified messages of type 10005, and their ids.
    std::vector<std::pair<int64_t, std::string>> atualizacoesPendentes(int32_t usuario);

private:
    Conexao& con_;
};
