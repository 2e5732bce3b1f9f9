#include "client/admin/TCredenciaisLogin.h"

#include "client/app/TdmRecursos.h"
#include "client/platform/ProtecaoSenha.h"
#include "client/server/TCM.h"
#include "model/TUsuario.h"

#include <QSettings>

bool TCredenciaisLogin::doUsuarioCorrente(int id) {
    const TUsuario* u = dmRecursos ? dmRecursos->usuarioCorrente() : nullptr;
    return u && u->id() == id;
}

void TCredenciaisLogin::aceitas(const std::string& usuarioNovo, const std::string& senhaNova) {
    TUsuario* u = dmRecursos ? dmRecursos->usuarioCorrente() : nullptr;
    auto& conexao = CM->DSRestConnection1();
    const std::string usuarioAntigo =
        conexao.possuiCredenciais() ? conexao.usuario() : (u ? u->usuario() : std::string());
    const std::string usuario = usuarioNovo.empty() ? usuarioAntigo : usuarioNovo;
    // The login's own password (the server never sends a stored one back).
    const std::string senha = !senhaNova.empty() ? senhaNova : (u ? u->senha() : std::string());
    conexao.setCredenciais(usuario, senha);
    if (u) {
        u->setUsuario(usuario);
        u->setSenha(senha);
    }

    // The login always remembers the last user and password typed on this workstation.
    auto chave = TdmRecursos::abrirChave();
    if (!chave->isWritable() || chave->status() != QSettings::NoError) return;
    const QString lembrado = chave->value(QStringLiteral("usuario")).toString();
    // Login names are compared as the server does, without letter case.
    if (lembrado.compare(QString::fromStdString(usuarioAntigo), Qt::CaseInsensitive) != 0) return;
    chave->setValue(QStringLiteral("usuario"), QString::fromStdString(usuario));
    if (!senhaNova.empty())
        chave->setValue(QStringLiteral("senha"), ProtecaoSenha::criar()->proteger(senhaNova));
    chave->sync();
}
