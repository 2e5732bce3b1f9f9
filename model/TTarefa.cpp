#include "model/TTarefa.h"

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

std::string TTarefa::getOperacaoTextual(TipoTarefa tipo) {
    switch (tipo) {
    case 10001:
        return "Geração de SPED ICMS/IPI";
    case 10002:
        return "Certidão de Negativas";
    case 10004:
        return "Cópia de Segurança - Backup";
    case 10005:
        return "Atualizações";
    case 10006:
        return "Interligação";
    case 10007:
        return "Comunicação eSocial";
    case 10008:
        return "Comunicação ReInf";
    case 10009:
        return "Download Distribuição SAT/SC";
    case 10010:
        return "Tarefa Externa";
    case 10012:
        return "Comunicação com Coletor";
    case 10013:
        return "Sincronização dos Cadastros - Sistemas QZ";
    case 10014:
        return "Download comprovante de arrecadação";
    case 10015:
        return "Interligação NF-e";
    case 10017:
        return "Download Documentos Cofre";
    case 10018:
        return "Preservação dos Logs LGPD";
    case 10020:
        return "Interligação NFs-e";
    case 10021:
        return "Download Cte Distribuição SAT/SC";
    case 10022:
        return "Download Guia FGTS Mensal";
    case 10023:
        return "Interligação CT-e";
    case 10024:
        return "Download Guias DCTFWeb - SERPRO";
    case 10025:
        return "Download XMLs Esocial";
    case 10026:
        return "Download Econsignado";
    case 10027:
        return "Interligação NFCom";
    case 10028:
        return "Download NFC-e Distribuição SAT/SC";
    case 10029:
        return "Download NFS-e - Portal Nacional";
    case 10031:
        return "Download Distribuição Nacional";
    default:
        throw ErroVORA("TipoTarefa inválido '" + std::to_string(tipo) + "'.");
    }
}

TCampoFormulario* TTarefa::getCampoFormularioPorNome(const std::string& nome) const {
    for (TCampoFormulario* campo : fCampos)
        if (campo->definicao().nome() == nome) return campo;
    throw ErroVORA("Campo '" + nome + "' não encontrado na lista de Campos da Tarefa.");
}

void TTarefa::fromJSON(const ordered_json& value) {
    TClasseBase::fromJSON(value);
    if (const ordered_json* v = chave(value, "campos"); v && v->is_array()) {
        const int n = fCampos.Count();
        const int m = static_cast<int>(v->size());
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
        for (const ordered_json& e : *v)
            fListaCodigosEmpresas.push_back(textoDoValor(e));
    }
}

ordered_json TTarefa::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    escreverExtensoes(documento);
    return documento;
}
