/*
 * Builds one catalogue entry: the verb text, the command text, and one parameter description per
 * input, followed by one for the return value.
 */
#include "client/server/TMetodoRemoto.h"

namespace {

// Vetor, and any other Tipo, falls to the default and is described as TJSONArray.
TDSRestParameterMetaData descricaoParametro(const char* nome, int32_t direcao, TMetodoRemoto::Tipo tipo) {
    switch (tipo) {
    case TMetodoRemoto::Texto:
        return {nome, direcao, dbx::TipoTexto, "String"};
    case TMetodoRemoto::Inteiro:
        return {nome, direcao, dbx::TipoInteiro, "Integer"};
    case TMetodoRemoto::Booleano:
        return {nome, direcao, dbx::TipoBooleano, "Boolean"};
    case TMetodoRemoto::Objeto:
        return {nome, direcao, dbx::TipoJSON, "TJSONObject"};
    default:
        return {nome, direcao, dbx::TipoJSON, "TJSONArray"};
    }
}

} // namespace

TMetodoRemoto::TMetodoRemoto(const char* classe, Verbo v, const char* m,
                             std::initializer_list<Entrada> entradas, Tipo retorno, unsigned tr)
    : verbo(v == Post ? "POST" : "GET"), metodo(m),
      texto(std::string(classe) + (v == Post ? ".\"" + std::string(m) + "\"" : "." + std::string(m))),
      tratamento(tr) {
    for (const Entrada& e : entradas)
        parametros.push_back(descricaoParametro(e.nome, dbx::DirecaoEntrada, e.tipo));
    // For example, getMensagensDoLog (one Integer input, Objeto return) ends with two
    // descriptions. So quantidade is 2 and entradas() gives 1, while inserirLog (SemRetorno) keeps
    // only its input.
    if (retorno != SemRetorno) parametros.push_back(descricaoParametro("", dbx::DirecaoRetorno, retorno));
    quantidade = parametros.size();
}
