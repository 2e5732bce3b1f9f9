/*
 * Declares a JSON record holding an owned list of TLog entries under mensagens, handled through
 * the TClasseBase overrides. The list cannot be copied, so neither can the record.
 */
#pragma once

#include "model/TClasseBase.h"
#include "model/TListaGenerica.h"
#include "model/TLog.h"

#include <cstdint>
#include <string>
#include <vector>

// New entries of the server's log.
class TListaLogs : public TClasseBase {
public:
    TListaLogs();

    TListaGenerica<TLog>& mensagens() { return fMensagens; }
    const TListaGenerica<TLog>& mensagens() const { return fMensagens; }

    void fromJSON(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json toJSON() const override;
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    TListaGenerica<TLog> fMensagens;
};
