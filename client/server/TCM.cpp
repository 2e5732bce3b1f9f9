/*
 * Gives lazy, shared access to the server's service objects. Each getter goes through obter, which
 * creates the service under the connection's lock on its first call and returns the same pointer
 * afterwards. The destructor clears the global CM only when it points at this module.
 */
#include "client/server/TCM.h"

#include <mutex>

TCM* CM = nullptr;

namespace {

template <class T> T* obter(std::unique_ptr<T>& servico, TDSRestConnection& conexao, bool instanceOwner) {
    std::lock_guard trava(conexao.mutex());
    if (!servico) servico = std::make_unique<T>(&conexao, instanceOwner);
    return servico.get();
}

} // namespace

TCM::TCM() {
    fInstanceOwner = true;
    // Our server is stateless: no session id travels between requests.
    fDSRestConnection1.setPreserveSessionID(false);
}

TCM::~TCM() {
    if (CM == this) CM = nullptr;
}

TCadastroMetodos* TCM::getCadastroMetodos() {
    return obter(fCadastroMetodos, fDSRestConnection1, fInstanceOwner);
}

TMensagemMetodos* TCM::getMensagemMetodos() {
    return obter(fMensagemMetodos, fDSRestConnection1, fInstanceOwner);
}

TTarefaMetodos* TCM::getTarefaMetodos() {
    return obter(fTarefaMetodos, fDSRestConnection1, fInstanceOwner);
}

TLogMetodos* TCM::getLogMetodos() {
    return obter(fLogMetodos, fDSRestConnection1, fInstanceOwner);
}
