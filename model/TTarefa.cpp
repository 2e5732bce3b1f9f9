/*
 * Represents a job with a system, a type code and a list of form fields. The type code resolves to
 * a name through the shared task-type table, and fields are looked up by their definition's name.
 * Reading JSON first runs the base class's reading, then updates the nested system, the fields and
 * the company codes.
 */
#include "model/TTarefa.h"

#include "model/TTiposTarefa.h"

using nlohmann::ordered_json;

TTarefa::TTarefa() = default;

const TabelaPropriedades& TTarefa::tabelaPropriedades() {
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TTarefa::fId>("id"),
            propriedade<&TTarefa::fDescricao>("descricao"),
            propriedade<&TTarefa::fSistema>("sistema"),
            propriedade<&TTarefa::fTipoTarefa>("tipoTarefa"),
            propriedade<&TTarefa::fCampos>("campos"),
            propriedade<&TTarefa::fBase>("base"),
            propriedade<&TTarefa::fListaCodigosEmpresas>("listaCodigosEmpresas"),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TTarefa::propriedades() const {
    return tabelaPropriedades();
}

std::string TTarefa::getOperacaoTextual() const {
    return getOperacaoTextual(fTipoTarefa);
}

// Throws both for a code with no row and for a row the record library does not name, e.g.
// ttDistribuicaoSatNfcom, which has a name in the table but nomeNoRegistro false.
std::string TTarefa::getOperacaoTextual(TipoTarefa tipo) {
    const TTiposTarefa::Tipo* t = TTiposTarefa::tipo(tipo);
    if (!t || !t->nomeNoRegistro) throw ErroVORA("TipoTarefa inválido '" + std::to_string(tipo) + "'.");
    return t->nome;
}

TCampoFormulario* TTarefa::getCampoFormularioPorNome(const std::string& nome) const {
    // Linear scan in list order, so with duplicate names the first wins; an empty list always
    // throws.
    for (TCampoFormulario* campo : fCampos)
        if (campo->definicao().nome() == nome) return campo;
    throw ErroVORA("Campo '" + nome + "' não encontrado na lista de Campos da Tarefa.");
}

void TTarefa::fromJSON(const ordered_json& value) {
    TClasseBase::fromJSON(value);
    if (const ordered_json* v = chave(value, "campos"); v && v->is_array()) {
        const int n = fCampos.Count();
        const int m = static_cast<int>(v->size());
        // Same count: each incoming entry updates the existing field whose name matches its
        // definicao.nome, and an entry with no match or no name is skipped. With a different
        // nonzero count the incoming fields are not read.
        if (n == m) {
            // Same shape: update the fields by name.
            for (const ordered_json& e : *v) {
                std::string nome;
                if (const ordered_json* d = chave(e, "definicao"))
                    if (const ordered_json* nm = chave(*d, "nome")) nome = textoDoValor(*nm);
                for (TCampoFormulario* campo : fCampos) {
                    if (campo->definicao().nome() == nome) {
                        campo->fromJSON(e);
                        break;
                    }
                }
            }
        }
        // Empty list: a new field is created for each entry and added to the list before it reads
        // its entry.
        if (n == 0) {
            for (const ordered_json& e : *v) {
                auto* campo = new TCampoFormulario;
                fCampos.Add(campo);
                campo->fromJSON(e);
            }
        }
    }
    if (const ordered_json* v = chave(value, "sistema")) fSistema.fromJSON(*v);
    if (const ordered_json* v = chave(value, "listaCodigosEmpresas"); v && v->is_array()) {
        // Codes are appended to those already held, each converted to text.
        for (const ordered_json& e : *v)
            fListaCodigosEmpresas.push_back(textoDoValor(e));
    }
}

ordered_json TTarefa::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    escreverExtensoes(documento);
    return documento;
}
