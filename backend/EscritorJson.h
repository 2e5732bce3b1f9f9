#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Writes JSON text straight into a string, byte for byte as the server dumps its documents
// (ASCII only: \uXXXX escapes, invalid UTF-8 replaced by U+FFFD). For listings of thousands of
// rows, where building the document first costs more than the answer itself.
// Commas are placed by the writer; keys and values alternate inside objects.
class EscritorJson {
public:
    explicit EscritorJson(std::string& saida);

    void abrirObjeto();
    void fecharObjeto();
    void abrirVetor();
    void fecharVetor();
    void chave(std::string_view nome);
    // A key as chave writes it, colon included (escrita("nome")): a listing that writes the same
    // keys on every row escapes them once.
    void chaveEscrita(std::string_view escrita);
    static std::string escrita(std::string_view nome);

    void texto(std::string_view valor);
    void inteiro(int64_t valor);
    void booleano(bool valor);
    void nulo();
    // A small document (a record's toJSON, a stored definition) in the same bytes as the rest.
    void documento(const nlohmann::ordered_json& valor);
    // A value already written in these bytes (by another writer or documento), copied as it is:
    // a document that recurs many times in one answer is written once.
    void escrito(std::string_view valor);

    // Member shorthands.
    void texto(std::string_view nome, std::string_view valor) {
        chave(nome);
        texto(valor);
    }
    void inteiro(std::string_view nome, int64_t valor) {
        chave(nome);
        inteiro(valor);
    }

    // The quoted, escaped form of a text, as dump writes it.
    static void escapar(std::string& saida, std::string_view valor);

private:
    void antesDeValor();

    std::string& s_;
    // Per open container: whether the next value needs a comma before it.
    std::vector<bool> virgula_;
    bool depoisDeChave_ = false;
};
