/*
 * Checks the admin password length, then hashes the configured built-in passwords before opening a
 * transaction. That transaction seeds the administrators' group and the three users and is
 * committed by confirmar.
 */
#include "backend/Semeadura.h"

#include "backend/Contexto.h"
#include "backend/Transacao.h"
#include "backend/cadastro/TRepositorioCadastros.h"
#include "model/ErroVORA.h"
#include "model/Tipos.h"

namespace {

struct Embutido {
    int32_t id;
    const char* login;
    const char* nome;
    const char* chaveSenha;
};

const Embutido embutidos[] = {
    {idUsuarioAdmin, "admin", "Administrador", "admin"},
    {idUsuarioSuporte, "suporte", "Suporte", "support"},
    {idUsuarioRobo, "robo", "Robô VORA", "robot"},
};

} // namespace

void Semeadura::verificarSenhaAdmin(const Configuracao& cfg) {
    // With 8 as the minimum, a 7-character admin password throws before anything is hashed or
    // written.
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
        // A missing or empty password leaves that hash empty, and the empty hash is still passed
        // to semearUsuarioEmbutido.
        if (s && !s->empty()) hashes[i] = ctx.autenticador().hash().gerar(*s);
    }

    Transacao t(ctx.banco());
    TRepositorioCadastros cadastros(t.conexao());
    cadastros.semearGrupoAdministradores();
    for (int i = 0; i < 3; ++i)
        cadastros.semearUsuarioEmbutido(embutidos[i].id, embutidos[i].login, embutidos[i].nome, hashes[i]);
    t.confirmar();
}
