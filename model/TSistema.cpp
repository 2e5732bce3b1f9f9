#include "model/TSistema.h"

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

const TabelaPropriedades& TSistema::propriedades() const { return tabelaPropriedades(); }

namespace {
struct LinhaSistema {
    const char* sigla;
    int32_t id;
    const char* nome;
    bool visivel;
};
const LinhaSistema sistemas[] = {
    {"WEXO", 10001, "WEXO-Correção/Depreciação", true},
    {"LUVE", 10002, "LUVE-Folha de Pagamento", true},
    {"KORA", 10003, "KORA-Escrita Fiscal", true},
    {"TANE", 10004, "TANE-Contabilidade", true},
    {"MIRO", 10005, "MIRO-Gerenciador de Escritórios", true},
    {"PAXI", 10006, "PAXI-Editor de Arquivos da EFD", false},
    {"VORA", 10007, "VORA-Robô", true},
    {"BKP", 10008, "Backup", false},
    {"ATU", 10009, "Atualização", false},
    {"INT", 10010, "Interligação", false},
    {"VORAZERADOV", 10011, "VORA-Zeradov", false},
    {"OUTRO", 11000, "Outro - Sistema não identificado", false},
};
} // namespace

void TSistema::Setsigla(const std::string& sigla) {
    fSigla = sigla;
    for (char& c : fSigla)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const LinhaSistema& s : sistemas) {
        if (fSigla == s.sigla) {
            fIdSistema = s.id;
            fNome = s.nome;
            fVisivel = s.visivel;
            return;
        }
    }
}

void TSistema::lerSistema(const ordered_json& value) {
    if (const ordered_json* v = chave(value, "id")) fIdSistema = inteiroEstrito(*v);
    if (const ordered_json* v = chave(value, "sigla")) Setsigla(textoDoValor(*v));
    if (const ordered_json* v = chave(value, "nome")) fNome = textoDoValor(*v);
    if (const ordered_json* v = chave(value, "visivel")) fVisivel = textoDoValor(*v) == "true";
}

void TSistema::fromJSON(const ordered_json& value) { lerSistema(value); }

ordered_json TSistema::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    escreverExtensoes(documento);
    return documento;
}
