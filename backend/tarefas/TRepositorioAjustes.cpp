/*
 * Reads and writes single key/value rows of server_settings on the connection it is given. gravar
 * inserts the key or, when it exists, replaces its value in one statement.
 */
#include "backend/tarefas/TRepositorioAjustes.h"

#include "backend/Consulta.h"

std::optional<std::string> TRepositorioAjustes::ler(const std::string& chave) {
    Consulta q(con_, "SELECT value FROM server_settings WHERE key = ?", chave);
    // No row gives nullopt.
    if (!q.proxima()) return std::nullopt;
    return q.texto(0);
}

void TRepositorioAjustes::gravar(const std::string& chave, const std::string& valor) {
    Consulta(con_,
             "INSERT INTO server_settings (key, value) VALUES (?, ?) "
             "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
             chave, valor)
        .executar();
}
