/*
 * Gives TSincCampos its property table, which lists the twenty-nine keys of a company's
 * registration data. The keys come in the same order in which the header declares the fields. With
 * no fromJSON or toJSON override, all conversion to and from JSON goes through TClasseBase using
 * this table alone.
 */
#include "model/TSincCampos.h"

using nlohmann::ordered_json;

// Every text field starts empty and both integer fields start at zero.
TSincCampos::TSincCampos() = default;

const TabelaPropriedades& TSincCampos::tabelaPropriedades() {
    // Built once on the first call and shared by every instance. No entry passes a flag or a
    // FormatoData. As a result, dataBaixa and dataAlteracaoOrgaoRegistro are handled as plain
    // integers, not as dates like dataHora in TLog.
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TSincCampos::fSistema>("sistema"),
            propriedade<&TSincCampos::fGrupo>("grupo"),
            propriedade<&TSincCampos::fCodigoEmpresa>("codigoEmpresa"),
            propriedade<&TSincCampos::fInscricaoFederal>("inscricaoFederal"),
            propriedade<&TSincCampos::fInscricaoEstadual>("inscricaoEstadual"),
            propriedade<&TSincCampos::fInscricaoMunicipal>("inscricaoMunicipal"),
            propriedade<&TSincCampos::fNome>("nome"),
            propriedade<&TSincCampos::fNomeExtenso>("nomeExtenso"),
            propriedade<&TSincCampos::fNomeFantasia>("nomeFantasia"),
            propriedade<&TSincCampos::fLogradouro>("logradouro"),
            propriedade<&TSincCampos::fNumero>("numero"),
            propriedade<&TSincCampos::fEndereco>("endereco"),
            propriedade<&TSincCampos::fComplemento>("complemento"),
            propriedade<&TSincCampos::fBairro>("bairro"),
            propriedade<&TSincCampos::fCep>("cep"),
            propriedade<&TSincCampos::fCodigoIbge>("codigoIbge"),
            propriedade<&TSincCampos::fCodigoFederal>("codigoFederal"),
            propriedade<&TSincCampos::fCidade>("cidade"),
            propriedade<&TSincCampos::fEstado>("estado"),
            propriedade<&TSincCampos::fTelefone>("telefone"),
            propriedade<&TSincCampos::fEmail>("email"),
            propriedade<&TSincCampos::fWeb>("web"),
            propriedade<&TSincCampos::fDataBaixa>("dataBaixa"),
            propriedade<&TSincCampos::fMotivoBaixa>("motivoBaixa"),
            propriedade<&TSincCampos::fDataAlteracaoOrgaoRegistro>("dataAlteracaoOrgaoRegistro"),
            propriedade<&TSincCampos::fInscricaoOrgaoRegistro>("inscricaoOrgaoRegistro"),
            propriedade<&TSincCampos::fTipoOrgaoRegistro>("tipoOrgaoRegistro"),
            propriedade<&TSincCampos::fChancelaOrgaoRegistro>("chancelaOrgaoRegistro"),
            propriedade<&TSincCampos::fProtocoloOrgaoRegistro>("protocoloOrgaoRegistro"),
        },
        TabelaPropriedades{});
    return t;
}

// Every instance answers with the same static table.
const TabelaPropriedades& TSincCampos::propriedades() const {
    return tabelaPropriedades();
}
