#include "model/TListagens.h"

#include "model/TAgenda.h"
#include "model/TLeitorRegistros.h"
#include "model/TTarefa.h"

#include <exception>

namespace {

using L = TLeitorOnDemand;

// The records of the return value (the last element of "result"; none when it is not an array),
// each read by `ler`; a record it leaves is read from its text through the document, and the first
// failure of such a reading is the answer's once the whole text was checked.
template <class T, class Ler> std::unique_ptr<TListaGenerica<T>> listagem(std::string& resposta, Ler ler) {
    auto lista = std::make_unique<TListaGenerica<T>>();
    std::exception_ptr falha;
    L::lerResposta(
        resposta,
        [&] {
            lista->Clear();
            falha = nullptr;
        },
        [&](L::Valor& valor) {
            L::elementos(valor, 2, [&](L::Valor& e) {
                const char* inicio = L::inicio(e);
                auto* r = new T;
                const int i = lista->Add(r);
                if (ler(e, 3, *r)) return;
                r = new T;
                delete lista->Get(i);
                lista->Put(i, r);
                // Only an object is left to the document, so the text walked is the record's.
                const nlohmann::ordered_json d = L::documentoDoTrecho(
                    std::string_view(inicio, static_cast<size_t>(L::depois(e) - inicio)), 3);
                if (falha) return;
                try {
                    r->fromJSON(d);
                } catch (...) {
                    falha = std::current_exception();
                }
            });
        },
        [&] {
            if (falha) std::rethrow_exception(falha);
        });
    return lista;
}

} // namespace

std::unique_ptr<TListaGenerica<TAgenda>> TListagens::agendas(std::string& resposta) {
    return listagem<TAgenda>(resposta, &TLeitorRegistros::agenda);
}

std::unique_ptr<TListaGenerica<TTarefa>> TListagens::tarefas(std::string& resposta) {
    return listagem<TTarefa>(resposta, &TLeitorRegistros::tarefa);
}
