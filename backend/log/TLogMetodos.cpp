/*
 * Defines the handlers of the remote class TLogMetodos and registers each with the dispatcher: the
 * handshake, paged reading of the log, reading by date period, and inserting an entry. Each
 * handler reads its positional arguments from the Chamada in the order declared at registration,
 * and returns JSON or null. Registration also fixes the verb, the access level and the return
 * kind, which the dispatcher applies before calling.
 */
#include "backend/log/TLogMetodos.h"

#include <algorithm>

#include "backend/Chamada.h"
#include "backend/Contexto.h"
#include "backend/DataHora.h"
#include "backend/Dispatcher.h"
#include "backend/ErroProtocolo.h"
#include "backend/LeitorJson.h"
#include "backend/LimiteTexto.h"
#include "backend/Transacao.h"
#include "backend/VersaoServidor.h"
#include "backend/log/TRepositorioLog.h"
#include "model/ErroVORA.h"
#include "model/TDateTime.h"
#include "model/Tipos.h"

using json = nlohmann::ordered_json;
using P = Metodo::Parametro;
using T = Metodo::Tipo;
using V = Metodo::Verbo;
using A = Metodo::Acesso;
using R = Metodo::Retorno;

namespace {

json handShake(Chamada& c) {
    // The clock's instant is converted to local time before formatting, so the client sees
    // server-local date and time.
    DataHora agora = DataHora::deLocal(c.ctx().relogio().agora());
    json j;
    j["servidor"] = "VORA";
    j["versao"] = VersaoServidor::texto;
    j["dataHora"] = agora.formatarDataHora();
    j["formatoDataCurta"] = vora::formatoDataCurta();
    j["formatoHoraLonga"] = vora::formatoHoraLonga();
    return j;
}

json getMensagensDoLog(Chamada& c) {
    // A negative "UltimoLog" is treated as 0. The page size comes from configuration, defaults to
    // 200 and is at least 1.
    int64_t ultimo = std::max<int64_t>(0, c.inteiro(0));
    int64_t limite = std::max<int64_t>(1, c.ctx().config().inteiro("log_page_limit", 200));
    auto con = c.ctx().banco().ler();
    // The newest entries when more are pending, still sent in ascending order.
    json j;
    j["mensagens"] = TRepositorioLog(*con).depoisDe(ultimo, limite);
    return j;
}

json getLogPorPeriodo(Chamada& c) {
    DataHora ini = DataHora::lerDataDoCliente(c.texto(0));
    DataHora fim = DataHora::lerDataDoCliente(c.texto(1));
    // Both dates are compared as ISO date texts. The same day for both is allowed and covers that
    // single day.
    if (ini.isoData() > fim.isoData())
        throw ErroProtocolo::parametroInvalido("strDataInicial", "a data inicial é posterior à data final");
    auto con = c.ctx().banco().ler();
    // At most 5000 entries are returned for one period.
    return TRepositorioLog(*con).periodo(ini.isoData(), fim.isoData(), 5000);
}

json inserirLog(Chamada& c) {
    const json& doc = c.json(0);
    std::string texto = LeitorJson::texto(doc, "mensagem").value_or("");
    if (texto.empty()) throw ErroVORA("A mensagem do log deve ser informada.");
    LimiteTexto::exigir(texto, LimiteTexto::textoLog, "Mensagem");
    // A missing type defaults to tlAviso. A type outside tlErro to tlDepuracao is rejected instead
    // of clamped.
    int32_t tipo = LeitorJson::inteiro(doc, "tipo").value_or(tlAviso);
    if (tipo < tlErro || tipo > tlDepuracao) throw ErroVORA("Tipo de log inválido.");
    int64_t agendamento = LeitorJson::inteiro(doc, "codigoHistoricoAgendamento").value_or(0);
    int64_t tarefa = LeitorJson::inteiro(doc, "codigoHistoricoTarefa").value_or(0);
    // Records the calling method and the caller's login alongside the message.
    json resumo;
    resumo["metodo"] = "TLogMetodos.inserirLog";
    resumo["usuario"] = c.chamador().login;
    c.ctx().log().escrever(tipo, texto, &resumo, agendamento, tarefa);
    // Null fits the R::Nenhum return kind declared at registration.
    return nullptr;
}

} // namespace

void registrarTLogMetodos(Dispatcher& d, Contexto&) {
    const std::string k = "TLogMetodos";
    // Every workstation calls it first and often: answered without waiting for a worker.
    d.registrar({.classe = k,
                 .nome = "handShake",
                 .verbo = V::Get,
                 .acesso = A::Aberto,
                 .retorno = R::Valor,
                 .executar = handShake,
                 .imediato = true});
    // The parameter names declared here are the ones quoted by parameter errors, such as
    // "strDataInicial" in getLogPorPeriodo.
    d.registrar({.classe = k,
                 .nome = "getMensagensDoLog",
                 .verbo = V::Get,
                 .parametros = {P{"UltimoLog", T::Inteiro}},
                 .acesso = A::Log,
                 .retorno = R::Valor,
                 .executar = getMensagensDoLog});
    d.registrar({.classe = k,
                 .nome = "getLogPorPeriodo",
                 .verbo = V::Get,
                 .parametros = {P{"strDataInicial", T::Texto}, P{"strDataFinal", T::Texto}},
                 .acesso = A::Log,
                 .retorno = R::Valor,
                 .executar = getLogPorPeriodo});
    // Only administrators may write log entries, while reading requires the Log access level.
    d.registrar({.classe = k,
                 .nome = "inserirLog",
                 .verbo = V::Post,
                 .parametros = {P{"jsLog", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Nenhum,
                 .executar = inserirLog});
}
