/*
 * Declares TSincCampos, a flat record of one company's registration data in one system:
 * identifiers, names, address, contact, closure and registry-office details. Each of the
 * twenty-nine private fields has a getter and a setter, with no logic between them. A field's JSON
 * key is fixed only by its entry in tabelaPropriedades. Adding a field therefore needs both a
 * member here and an entry there.
 */
#pragma once

#include "model/TClasseBase.h"

#include <cstdint>
#include <string>
#include <vector>

// The registration data of one company in one system.
class TSincCampos : public TClasseBase {
public:
    // Defaulted out of line in the source file.
    TSincCampos();

    // Text getters return references to the members. A held reference sees later setter changes
    // and dangles once the record is destroyed.
    const std::string& sistema() const { return fSistema; }
    // Setters copy the given text, and an empty string is stored as given.
    void setSistema(const std::string& valor) { fSistema = valor; }
    const std::string& grupo() const { return fGrupo; }
    void setGrupo(const std::string& valor) { fGrupo = valor; }
    // Kept as text, not as a number.
    const std::string& codigoEmpresa() const { return fCodigoEmpresa; }
    void setCodigoEmpresa(const std::string& valor) { fCodigoEmpresa = valor; }
    const std::string& inscricaoFederal() const { return fInscricaoFederal; }
    void setInscricaoFederal(const std::string& valor) { fInscricaoFederal = valor; }
    const std::string& inscricaoEstadual() const { return fInscricaoEstadual; }
    void setInscricaoEstadual(const std::string& valor) { fInscricaoEstadual = valor; }
    const std::string& inscricaoMunicipal() const { return fInscricaoMunicipal; }
    void setInscricaoMunicipal(const std::string& valor) { fInscricaoMunicipal = valor; }
    const std::string& nome() const { return fNome; }
    void setNome(const std::string& valor) { fNome = valor; }
    const std::string& nomeExtenso() const { return fNomeExtenso; }
    void setNomeExtenso(const std::string& valor) { fNomeExtenso = valor; }
    const std::string& nomeFantasia() const { return fNomeFantasia; }
    void setNomeFantasia(const std::string& valor) { fNomeFantasia = valor; }
    const std::string& logradouro() const { return fLogradouro; }
    void setLogradouro(const std::string& valor) { fLogradouro = valor; }
    // The street number is text, so it can hold any characters, not only digits.
    const std::string& numero() const { return fNumero; }
    void setNumero(const std::string& valor) { fNumero = valor; }
    const std::string& endereco() const { return fEndereco; }
    void setEndereco(const std::string& valor) { fEndereco = valor; }
    const std::string& complemento() const { return fComplemento; }
    void setComplemento(const std::string& valor) { fComplemento = valor; }
    const std::string& bairro() const { return fBairro; }
    void setBairro(const std::string& valor) { fBairro = valor; }
    // Held as text, so any leading zeros in the value given are kept.
    const std::string& cep() const { return fCep; }
    void setCep(const std::string& valor) { fCep = valor; }
    const std::string& codigoIbge() const { return fCodigoIbge; }
    void setCodigoIbge(const std::string& valor) { fCodigoIbge = valor; }
    const std::string& codigoFederal() const { return fCodigoFederal; }
    void setCodigoFederal(const std::string& valor) { fCodigoFederal = valor; }
    const std::string& cidade() const { return fCidade; }
    void setCidade(const std::string& valor) { fCidade = valor; }
    const std::string& estado() const { return fEstado; }
    void setEstado(const std::string& valor) { fEstado = valor; }
    const std::string& telefone() const { return fTelefone; }
    void setTelefone(const std::string& valor) { fTelefone = valor; }
    const std::string& email() const { return fEmail; }
    void setEmail(const std::string& valor) { fEmail = valor; }
    const std::string& web() const { return fWeb; }
    void setWeb(const std::string& valor) { fWeb = valor; }
    // An integer, not a TDateTime, and the table gives it no date format. How it encodes a date is
    // not set by this class.
    int32_t dataBaixa() const { return fDataBaixa; }
    void setDataBaixa(int32_t valor) { fDataBaixa = valor; }
    const std::string& motivoBaixa() const { return fMotivoBaixa; }
    void setMotivoBaixa(const std::string& valor) { fMotivoBaixa = valor; }
    // Uses the same integer form as dataBaixa.
    int32_t dataAlteracaoOrgaoRegistro() const { return fDataAlteracaoOrgaoRegistro; }
    void setDataAlteracaoOrgaoRegistro(int32_t valor) { fDataAlteracaoOrgaoRegistro = valor; }
    const std::string& inscricaoOrgaoRegistro() const { return fInscricaoOrgaoRegistro; }
    void setInscricaoOrgaoRegistro(const std::string& valor) { fInscricaoOrgaoRegistro = valor; }
    const std::string& tipoOrgaoRegistro() const { return fTipoOrgaoRegistro; }
    void setTipoOrgaoRegistro(const std::string& valor) { fTipoOrgaoRegistro = valor; }
    const std::string& chancelaOrgaoRegistro() const { return fChancelaOrgaoRegistro; }
    void setChancelaOrgaoRegistro(const std::string& valor) { fChancelaOrgaoRegistro = valor; }
    const std::string& protocoloOrgaoRegistro() const { return fProtocoloOrgaoRegistro; }
    void setProtocoloOrgaoRegistro(const std::string& valor) { fProtocoloOrgaoRegistro = valor; }

    // Overrides only the table lookup; reading and writing are left to TClasseBase.
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    std::string fSistema;
    std::string fGrupo;
    std::string fCodigoEmpresa;
    std::string fInscricaoFederal;
    std::string fInscricaoEstadual;
    std::string fInscricaoMunicipal;
    std::string fNome;
    std::string fNomeExtenso;
    std::string fNomeFantasia;
    std::string fLogradouro;
    std::string fNumero;
    std::string fEndereco;
    std::string fComplemento;
    std::string fBairro;
    std::string fCep;
    std::string fCodigoIbge;
    std::string fCodigoFederal;
    std::string fCidade;
    std::string fEstado;
    std::string fTelefone;
    std::string fEmail;
    std::string fWeb;
    // Zero until it is set.
    int32_t fDataBaixa{};
    std::string fMotivoBaixa;
    int32_t fDataAlteracaoOrgaoRegistro{};
    std::string fInscricaoOrgaoRegistro;
    std::string fTipoOrgaoRegistro;
    std::string fChancelaOrgaoRegistro;
    std::string fProtocoloOrgaoRegistro;
};
