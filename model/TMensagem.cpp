/*
 * Maps an operator message to and from JSON. The static table gives the shared TClasseBase
 * conversion its keys and date formats. After the base has run, fromJSON reads the two flags, the
 * operation, the date, the time and both systems itself. toJSON adds to the base document only
 * what escreverExtensoes writes.
 */
#include "model/TMensagem.h"

using nlohmann::ordered_json;

TMensagem::TMensagem() = default;

// Built once on first use and shared by all TMensagem objects. data uses FormatoData::Data and
// hora uses FormatoData::Hora, which match the lerData and lerHora calls in fromJSON.
const TabelaPropriedades& TMensagem::tabelaPropriedades() {
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TMensagem::fId>("id"),
            propriedade<&TMensagem::fSistemaDestino>("sistemaDestino", true),
            propriedade<&TMensagem::fSistemaOrigem>("sistemaOrigem", true),
            propriedade<&TMensagem::fCpfCnpj>("cpfCnpj"),
            propriedade<&TMensagem::fData>("data", false, FormatoData::Data),
            propriedade<&TMensagem::fHora>("hora", false, FormatoData::Hora),
            propriedade<&TMensagem::fTipo>("tipo"),
            propriedade<&TMensagem::fTitulo>("titulo"),
            propriedade<&TMensagem::fMensagem>("mensagem"),
            propriedade<&TMensagem::fIdentificador>("identificador"),
            propriedade<&TMensagem::fOperacao>("operacao"),
            propriedade<&TMensagem::fNumeroDocumento>("numeroDocumento"),
            propriedade<&TMensagem::fLinha>("linha"),
            propriedade<&TMensagem::fRegistro>("registro"),
            propriedade<&TMensagem::fCampo>("campo"),
            propriedade<&TMensagem::fLancamento>("lancamento"),
            propriedade<&TMensagem::fNomeEmpresa>("nomeEmpresa"),
            propriedade<&TMensagem::fVisualizada>("visualizada"),
            propriedade<&TMensagem::fNotificada>("notificada"),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TMensagem::propriedades() const {
    return tabelaPropriedades();
}

// The base reads first, so each assignment below has the final say for its field, whatever the
// base set. A key that is absent leaves its field as it was, and tipo is never read here.
void TMensagem::fromJSON(const ordered_json& value) {
    TClasseBase::fromJSON(value);
    if (const ordered_json* v = chave(value, "visualizada")) fVisualizada = booleanoDoValor(*v);
    if (const ordered_json* v = chave(value, "notificada")) fNotificada = booleanoDoValor(*v);
    if (const ordered_json* v = chave(value, "operacao"))
        fOperacao = static_cast<TipoOperacaoVORA>(inteiroDoValor(*v));
    if (const ordered_json* v = chave(value, "data")) fData = vora::lerData(textoDoValor(*v));
    if (const ordered_json* v = chave(value, "hora")) fHora = vora::lerHora(textoDoValor(*v));
    // Each system fills itself in place through TSistema::fromJSON.
    if (const ordered_json* v = chave(value, "sistemaDestino")) fSistemaDestino.fromJSON(*v);
    if (const ordered_json* v = chave(value, "sistemaOrigem")) fSistemaOrigem.fromJSON(*v);
}

ordered_json TMensagem::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    escreverExtensoes(documento);
    return documento;
}
