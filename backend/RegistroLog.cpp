#include "backend/RegistroLog.h"

#include "backend/DataHora.h"
#include "backend/Relogio.h"
#include "backend/Transacao.h"
#include "backend/log/TRepositorioLog.h"

RegistroLog::RegistroLog(BancoDados& banco, Relogio& relogio, bool depuracao)
    : banco_(banco), relogio_(relogio), depuracao_(depuracao) {}

int64_t RegistroLog::escrever(int32_t tipo, const std::string& texto,
                              const nlohmann::ordered_json* requisicao, int64_t agendamento, int64_t tarefa) {
    Transacao t(banco_);
    int64_t id = escrever(t.conexao(), tipo, texto, requisicao, agendamento, tarefa);
    t.confirmar();
    return id;
}

int64_t RegistroLog::escrever(Conexao& con, int32_t tipo, const std::string& texto,
                              const nlohmann::ordered_json* requisicao, int64_t agendamento, int64_t tarefa) {
    std::optional<std::string> req;
    if (requisicao && !requisicao->is_null())
        req = requisicao->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return TRepositorioLog(con).inserir(relogio_.local().iso(), tipo, texto, req, agendamento, tarefa);
}

void RegistroLog::depurar(const std::string& texto) {
    if (depuracao_) escrever(depuracao, texto);
}
