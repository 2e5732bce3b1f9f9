#pragma once

#include "model/Tipos.h"

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

// Every task type in one table: the server's catalogue and runners, the task catalogue window,
// the generic task editor and the schedules window all read it. A new type is one row here
// (and its code in Tipos.h).
class TTiposTarefa {
public:
    enum class Exigencia { nenhuma, opcional, obrigatoria };
    // The task catalogue window's group; nenhum: the window does not offer the type.
    enum class Grupo { kora, luve, miro, outros, nenhum };
    // The server's runner of the type; nenhum: this server answers it is not available here.
    enum class Executor { nenhum, backup, externo, sincronizacao, retencaoLog };

    struct Tipo {
        TipoTarefa codigo;
        // The type's name (the server's catalogue, the log, the schedules window); nullptr: none.
        const char* nome;
        // Whether the record library (TTarefa::getOperacaoTextual) names it too.
        bool nomeNoRegistro;
        int32_t sistema; // the "sistema" of a new task
        bool criavel;    // the catalogue creates tasks of the type
        Exigencia base;
        Exigencia empresas;
        // The generic editor shows the company list.
        bool listaEmpresas;
        // The description the generic editor proposes; nullptr: none. With comBase the base's
        // name follows it.
        const char* descricaoAutomatica;
        bool comBase;
        Executor executor;
        // The catalogue window's entry.
        Grupo grupo;
        const char* botao;        // the entry button's object name
        const char* legenda;      // its caption
        const char* editor;       // the registered editor's name; nullptr: the generic editor
        const char* tituloEditor; // the generic editor's caption
        int contextoAjuda;        // the generic editor's help context
        // The task's fields with their initial values, in order (FIELD documents); nullptr: none.
        nlohmann::ordered_json (*campos)();
    };

    // Every row, in the catalogue window's order (the types it does not offer last).
    static const std::vector<Tipo>& todos();
    // The row of a code; nullptr for a code without one.
    static const Tipo* tipo(TipoTarefa codigo);
    // The name of a code with a name; nullptr otherwise.
    static const char* nome(TipoTarefa codigo);
    // The system an integration of a task of type ttInterligacao reads from; the "OUTRO"
    // system's id for an unknown kind.
    static int32_t sistemaDaInterligacao(int32_t tipoInterligacao);
};
