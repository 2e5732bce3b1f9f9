#include "backend/Semeadura.h"

#include "backend/Consulta.h"
#include "backend/Contexto.h"
#include "backend/Transacao.h"
#include "backend/cadastro/Cadastros.h"
#include "model/ErroVORA.h"

namespace {

struct Embutido {
    int32_t id;
    const char* login;
    const char* nome;
    const char* chaveSenha;
};

const Embutido embutidos[] = {
    {10001, "admin", "Administrador", "admin"},
    {10002, "suporte", "Suporte", "support"},
    {10003, "robo", "Robô VORA", "robot"},
};

} // namespace

void Semeadura::verificarSenhaAdmin(const Configuracao& cfg) {
    const size_t minimo = static_cast<size_t>(cfg.inteiro("password_min_length", 8));
    auto senhaAdmin = cfg.senha("admin");
    if (!senhaAdmin || senhaAdmin->size() < minimo)
        throw ErroVORA("Senha do administrador não configurada ou curta demais (admin_password).");
}

void Semeadura::semear(Contexto& ctx) {
    auto& cfg = ctx.config();
    verificarSenhaAdmin(cfg);

    // Hash outside the write lock: each one is slow on purpose.
    std::string hashes[3];
    for (int i = 0; i < 3; ++i) {
        auto s = cfg.senha(embutidos[i].chaveSenha);
        if (s && !s->empty()) hashes[i] = ctx.autenticador().hash().gerar(*s);
    }

    Transacao t(ctx.banco());
    Conexao& con = t.conexao();
    Consulta(con,
             "INSERT OR IGNORE INTO groups (id, description, builtin) VALUES (10001, 'Administradores', 1)")
        .executar();
    Consulta(con, "UPDATE groups SET builtin = 1 WHERE id = 10001").executar();
    for (int i = 0; i < 3; ++i) {
        const Embutido& e = embutidos[i];
        bool existia;
        {
            Consulta q(con, "SELECT 1 FROM users WHERE id = ?", e.id);
            existia = q.proxima();
        }
        if (!existia) {
            Consulta(
                con,
                "INSERT INTO users (id, login, name, password_hash, password_version, group_id, builtin) "
                "VALUES (?, ?, ?, ?, 1, 10001, 1)",
                e.id, e.login, e.nome, hashes[i])
                .executar();
            Cadastros::gravarConfiguracao(con, e.id, ConfiguracaoUsuario::padrao());
        } else {
            Consulta(con,
                     "UPDATE users SET password_hash = ?, password_version = password_version + 1, group_id "
                     "= 10001, "
                     "builtin = 1 WHERE id = ?",
                     hashes[i], e.id)
                .executar();
        }
    }
    t.confirmar();
}
