// Every record of model/ read from a document, as the client reads the server's answers, then
// written back. Input: one byte choosing the record, then the JSON text.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/ErroVORA.h"
#include "model/TAgenda.h"
#include "model/TAtributoConfiguracao.h"
#include "model/TAtributoSistema.h"
#include "model/TCampoDef.h"
#include "model/TCampoFormulario.h"
#include "model/TConfiguracao.h"
#include "model/TConfiguracaoTarefa.h"
#include "model/TGrupo.h"
#include "model/TListaLogs.h"
#include "model/TLog.h"
#include "model/TMensagem.h"
#include "model/TMensagemAgendamento.h"
#include "model/TMensagensPaginadas.h"
#include "model/TNotificacao.h"
#include "model/TOpcoesCampo.h"
#include "model/TPaginacao.h"
#include "model/TPermissao.h"
#include "model/TSincCampos.h"
#include "model/TSincronizacao.h"
#include "model/TSistema.h"
#include "model/TTarefa.h"
#include "model/TUsuario.h"

namespace {

using Fabrica = std::function<std::unique_ptr<TClasseBase>()>;

// Each factory makes a fresh, default-built record of type T behind the common TClasseBase
// pointer, so the table can hold every record type alike.
template <class T> Fabrica novo() {
    return [] { return std::make_unique<T>(); };
}

const std::vector<Fabrica>& registros() {
    // Built on first use and reused for every input; its order fixes which first byte picks which
    // record, e.g. with 22 entries a byte of 23 gives 23 % 22 = 1, TAtributoConfiguracao.
    static const std::vector<Fabrica> r = {
        novo<TAgenda>(),
        novo<TAtributoConfiguracao>(),
        novo<TAtributoSistema>(),
        novo<TCampoDef>(),
        novo<TCampoFormulario>(),
        novo<TConfiguracao>(),
        novo<TConfiguracaoTarefa>(),
        novo<TGrupo>(),
        novo<TListaLogs>(),
        novo<TLog>(),
        novo<TMensagem>(),
        novo<TMensagemAgendamento>(),
        novo<TMensagensPaginadas>(),
        novo<TNotificacao>(),
        novo<TOpcoesCampo>(),
        novo<TPaginacao>(),
        novo<TPermissao>(),
        novo<TSincCampos>(),
        novo<TSincronizacao>(),
        novo<TSistema>(),
        novo<TTarefa>(),
        novo<TUsuario>(),
    };
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    if (n < 1) return 0;
    auto registro = registros()[dados[0] % registros().size()]();
    // The client's own reading of an answer body.
    auto doc = nlohmann::ordered_json::parse(reinterpret_cast<const char*>(dados + 1),
                                             reinterpret_cast<const char*>(dados + n), nullptr, false);
    // The parse runs with exceptions off, so text that is not JSON comes back as a discarded value
    // and the input is simply dropped.
    if (doc.is_discarded()) return 0;
    // Only ErroVORA is caught: a record that rejects the document's content ends the run quietly,
    // while any other exception reaches the fuzzer.
    try {
        registro->fromJSON(doc);
        (void)registro->toJSON().dump();
        // The copy target is a second fresh record built from the same byte, so clonar always
        // copies between records of the same type.
        auto clone = registros()[dados[0] % registros().size()]();
        registro->clonar(*clone);
    } catch (const ErroVORA&) {
    }
    return 0;
}
