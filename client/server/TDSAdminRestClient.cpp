#include "client/server/TDSAdminRestClient.h"

#include <mutex>

nlohmann::ordered_json TDSAdminRestClient::chamar(std::unique_ptr<TDSRestCommand>& comando, const char* tipo,
                                                  const char* texto, const TDSRestParameterMetaData* meta,
                                                  std::size_t n,
                                                  std::initializer_list<nlohmann::ordered_json> argumentos,
                                                  const std::string& requestFilter) {
    std::lock_guard trava(fConexao->mutex());
    if (!comando) {
        comando = fConexao->CreateCommand();
        comando->setRequestType(tipo);
        comando->setText(texto);
        comando->Prepare(meta, n);
        fComandos[texto] = comando.get();
    }
    std::size_t ordinal = 0;
    for (const auto& arg : argumentos) {
        TDSRestParameter& p = comando->parameter(ordinal++);
        switch (p.metaData().DBXType) {
        case dbx::TipoInteiro:
            p.setAsInteger(arg.get<int32_t>());
            break;
        case dbx::TipoTexto:
            p.setAsString(arg.get<std::string>());
            break;
        case dbx::TipoBooleano:
            p.setAsBoolean(arg.get<bool>());
            break;
        default:
            p.setAsJSONValue(arg, fInstanceOwner);
            break;
        }
    }
    comando->Execute(requestFilter);
    return comando->takeReturnValue();
}

const TDSRestCommand* TDSAdminRestClient::comandoPreparado(const std::string& texto) const {
    std::lock_guard trava(fConexao->mutex());
    const auto it = fComandos.find(texto);
    return it == fComandos.end() ? nullptr : it->second;
}
