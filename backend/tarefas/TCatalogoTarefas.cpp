/*
 * Answers questions about task types from TTiposTarefa's rows and about systems from Catalogo,
 * with fixed answers for codes that have no row. Every member is static and only reads those
 * tables. campos copies a type's field list and normalises it, and definicao searches such a copy,
 * so each call builds a fresh list.
 */
#include "backend/tarefas/TCatalogoTarefas.h"

#include <algorithm>

#include "backend/Catalogo.h"
#include "model/ErroVORA.h"
#include "model/TTiposTarefa.h"
#include "model/Tipos.h"

using nlohmann::ordered_json;

bool TCatalogoTarefas::conhecido(int32_t tipo) {
    return TTiposTarefa::nome(tipo) != nullptr;
}

bool TCatalogoTarefas::criavel(int32_t tipo) {
    const auto* t = TTiposTarefa::tipo(tipo);
    // A row without a name counts as unknown, so it is never creatable.
    return t && t->nome && t->criavel;
}

std::vector<int32_t> TCatalogoTarefas::tiposConhecidos() {
    std::vector<int32_t> v;
    for (const auto& t : TTiposTarefa::todos())
        if (t.nome) v.push_back(t.codigo);
    // Sorted by code, whatever order the table holds.
    std::sort(v.begin(), v.end());
    return v;
}

std::string TCatalogoTarefas::texto(int32_t tipo) {
    const char* nome = TTiposTarefa::nome(tipo);
    if (!nome) throw ErroVORA("TipoTarefa inválido '" + std::to_string(tipo) + "'.");
    return nome;
}

// A code without a row gets what a KORA task with a base has.
int32_t TCatalogoTarefas::sistema(int32_t tipo) {
    const auto* t = TTiposTarefa::tipo(tipo);
    return t ? t->sistema : siKORA;
}

TCatalogoTarefas::Exigencia TCatalogoTarefas::base(int32_t tipo) {
    const auto* t = TTiposTarefa::tipo(tipo);
    // With no row, a base is required.
    return t ? t->base : Exigencia::obrigatoria;
}

TCatalogoTarefas::Exigencia TCatalogoTarefas::empresas(int32_t tipo) {
    const auto* t = TTiposTarefa::tipo(tipo);
    // With no row, companies are not asked for.
    return t ? t->empresas : Exigencia::nenhuma;
}

ordered_json TCatalogoTarefas::campos(int32_t tipo) {
    const auto* t = TTiposTarefa::tipo(tipo);
    // A type without a row, or without a field builder, gives an empty list.
    ordered_json c = t && t->campos ? t->campos() : ordered_json::array();
    // Braced empty lists are JSON null; every list member must be an array.
    for (auto& f : c) {
        if (f["definicao"]["opcoes"].is_null()) f["definicao"]["opcoes"] = ordered_json::array();
        if (f["valores"].is_null()) f["valores"] = ordered_json::array();
    }
    return c;
}

ordered_json TCatalogoTarefas::definicao(int32_t tipo, const std::string& nome) {
    for (auto& f : campos(tipo))
        if (f["definicao"]["nome"] == nome) return f["definicao"];
    return nullptr;
}

ordered_json TCatalogoTarefas::sistemaJson(int32_t id) {
    // An id Catalogo doesn't know is described as siVORA.
    return Catalogo::sistemaJson(sistemaExiste(id) ? id : siVORA);
}

bool TCatalogoTarefas::sistemaExiste(int32_t id) {
    return Catalogo::sistema(id) != nullptr;
}

int32_t TCatalogoTarefas::idDaSigla(const std::string& sigla) {
    const Catalogo::Sistema* s = Catalogo::sistemaPorSigla(sigla);
    // Unknown siglas give 0, and unknown ids give an empty sigla.
    return s ? s->id : 0;
}

std::string TCatalogoTarefas::siglaDoId(int32_t id) {
    const Catalogo::Sistema* s = Catalogo::sistema(id);
    return s ? s->sigla : "";
}
