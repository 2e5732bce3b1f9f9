/*
 * Runs BEGIN IMMEDIATE on construction and ROLLBACK on destruction unless confirmar() committed
 * first.
 */
#include "backend/Transacao.h"

Transacao::Transacao(BancoDados& banco) : banco_(banco), trava_(banco.escritaMutex()), con_(banco.ler()) {
    con_->executar("BEGIN IMMEDIATE");
    aberta_ = true;
}

Transacao::~Transacao() {
    if (aberta_) {
        try {
            // Errors are swallowed because a destructor must not throw.
            con_->executar("ROLLBACK");
        } catch (...) {
        }
    }
}

void Transacao::confirmar() {
    con_->executar("COMMIT");
    aberta_ = false;
    banco_.escritaConfirmada();
}
