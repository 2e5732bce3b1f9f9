#pragma once
// Incoming task documents: read the way the client writes them, then checked against the
// catalogue, the drives and the sibling systems' bases (check V). Throws ErroVORA with the
// operator's text.
#include <nlohmann/json.hpp>

#include "backend/tarefas/TRepositorioTarefas.h"

class Conexao;
class TAmbienteTarefas;

class TLeitorTarefas {
public:
    using Dados = TRepositorioTarefas::Dados;

    explicit TLeitorTarefas(TAmbienteTarefas& ambiente) : ambiente_(ambiente) {}

    // "sistema" and the field definitions come from the catalogue, never from the document.
    Dados ler(const nlohmann::ordered_json& doc);
    void validar(const Dados& d);
    // The types a server holds at most one task of: refused when another exists. Called again on
    // the write's own transaction, where simultaneous saves are serialised.
    static void exigirUnica(Conexao& con, const Dados& d);

private:
    TAmbienteTarefas& ambiente_;
};
