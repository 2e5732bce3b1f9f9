/*
 * Models one system row keyed by an upper-case code: setting the code looks it up in a fixed table
 * and copies that row's id, name and visibility, and reading JSON passes the code through the same
 * lookup. The property list drives the base class's generic writing, to which toJSON then adds the
 * extensions.
 */
#include "model/TSistema.h"

#include "model/Texto.h"

using nlohmann::ordered_json;

TSistema::TSistema() = default;

const TabelaPropriedades& TSistema::tabelaPropriedades() {
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TSistema::fIdSistema>("id"),
            propriedade<&TSistema::fSigla>("sigla"),
            propriedade<&TSistema::fNome>("nome", true),
            propriedade<&TSistema::fVisivel>("visivel", true),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TSistema::propriedades() const {
    return tabelaPropriedades();
}

const std::vector<TSistema::LinhaSistema>& TSistema::tabelaSistemas() {
    static const std::vector<LinhaSistema> tabela = {
        {10001, "WEXO", "WEXO-Correção/Depreciação", true},
        {10002, "LUVE", "LUVE-Folha de Pagamento", true},
        {10003, "KORA", "KORA-Escrita Fiscal", true},
        {10004, "TANE", "TANE-Contabilidade", true},
        {10005, "MIRO", "MIRO-Gerenciador de Escritórios", true},
        {10006, "PAXI", "PAXI-Editor de Arquivos da EFD", false},
        {10007, "VORA", "VORA-Robô", true},
        {10008, "BKP", "Backup", false},
        {10009, "ATU", "Atualização", false},
        {10010, "INT", "Interligação", false},
        {10011, "VORAZERADOV", "VORA-Zeradov", false},
        {11000, "OUTRO", "Outro - Sistema não identificado", false},
    };
    return tabela;
}

// "kora" is stored as "KORA" and takes id 10003 and name "KORA-Escrita Fiscal"; an unknown code
// such as "xyz" is stored as "XYZ" while id, nome and visivel keep their previous values.
void TSistema::Setsigla(const std::string& sigla) {
    fSigla = vora::maiusculas(sigla);
    for (const LinhaSistema& s : tabelaSistemas()) {
        if (fSigla == s.sigla) {
            fIdSistema = s.id;
            fNome = s.nome;
            fVisivel = s.visivel;
            return;
        }
    }
}

void TSistema::lerSistema(const ordered_json& value) {
    // Order matters: a known sigla replaces the id read here, while nome and visivel read
    // afterwards override the table's values; {"id":5,"sigla":"luve"} ends with id 10002.
    if (const ordered_json* v = chave(value, "id")) fIdSistema = inteiroEstrito(*v);
    if (const ordered_json* v = chave(value, "sigla")) Setsigla(textoDoValor(*v));
    if (const ordered_json* v = chave(value, "nome")) fNome = textoDoValor(*v);
    // Only text exactly "true" makes the system visible; any other text sets false.
    if (const ordered_json* v = chave(value, "visivel")) fVisivel = textoDoValor(*v) == "true";
}

void TSistema::fromJSON(const ordered_json& value) {
    lerSistema(value);
}

ordered_json TSistema::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    escreverExtensoes(documento);
    return documento;
}
