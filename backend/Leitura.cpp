#include "backend/Leitura.h"

#include "backend/Consulta.h"

Leitura::Leitura(BancoDados& banco) : con_(banco.ler()) {
    Consulta(*con_, "BEGIN").executar();
}

Leitura::~Leitura() {
    // Nothing was written: ending the transaction only lets go of the snapshot.
    try {
        Consulta(*con_, "COMMIT").executar();
    } catch (...) {
        try {
            con_->executar("ROLLBACK");
        } catch (...) {
        }
    }
}
