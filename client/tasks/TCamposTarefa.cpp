/*
 * Reads and writes a task's form fields by name, and every accessor goes through campo, so a
 * missing name reads as empty and writing to it does nothing. Line lists are the stored form of a
 * field, and separarLinhas and juntarLinhas turn memo text into such lists and back.
 */
#include "client/tasks/TCamposTarefa.h"

#include "model/TCampoFormulario.h"
#include "model/TOpcoesCampo.h"
#include "model/TTarefa.h"

#include <algorithm>
#include <cctype>

TCampoFormulario* TCamposTarefa::campo(const TTarefa& tarefa, const std::string& nome) {
    // A linear search with an exact, case-sensitive name match; when two fields share a name, only
    // the first is ever read or written.
    for (TCampoFormulario* c : tarefa.campos())
        if (c->definicao().nome() == nome) return c;
    return nullptr;
}

bool TCamposTarefa::possui(const TTarefa& tarefa, const std::string& nome) {
    return campo(tarefa, nome) != nullptr;
}

std::vector<std::string> TCamposTarefa::linhas(const TTarefa& tarefa, const std::string& nome) {
    const TCampoFormulario* c = campo(tarefa, nome);
    return c ? c->valores() : std::vector<std::string>{};
}

std::string TCamposTarefa::primeiraLinha(const TTarefa& tarefa, const std::string& nome) {
    const TCampoFormulario* c = campo(tarefa, nome);
    // Checks that the field has lines before calling front(), so a field with no lines gives ""
    // instead of undefined behaviour.
    return c && !c->valores().empty() ? c->valores().front() : std::string();
}

bool TCamposTarefa::marcado(const TTarefa& tarefa, const std::string& nome) {
    std::string v = primeiraLinha(tarefa, nome);
    // Upper-casing makes "true" and "True" count as marked; any other text, including the "" of a
    // missing field, reads as false.
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char ch) { return std::toupper(ch); });
    return v == "TRUE";
}

std::vector<std::string> TCamposTarefa::opcoes(const TTarefa& tarefa, const std::string& nome) {
    std::vector<std::string> r;
    for (const TOpcoesCampo* o : opcoesCampo(tarefa, nome))
        r.push_back(o->texto());
    return r;
}

std::vector<const TOpcoesCampo*> TCamposTarefa::opcoesCampo(const TTarefa& tarefa, const std::string& nome) {
    std::vector<const TOpcoesCampo*> r;
    if (const TCampoFormulario* c = campo(tarefa, nome))
        for (const TOpcoesCampo* o : c->definicao().opcoes())
            r.push_back(o);
    return r;
}

std::string TCamposTarefa::titulo(const TTarefa& tarefa, const std::string& nome) {
    const TCampoFormulario* c = campo(tarefa, nome);
    return c ? c->definicao().titulo() : std::string();
}

void TCamposTarefa::definirLinhas(TTarefa& tarefa, const std::string& nome,
                                  const std::vector<std::string>& valores) {
    // Assigns through the reference that valores() returns; a missing field is skipped without an
    // error.
    if (TCampoFormulario* c = campo(tarefa, nome)) c->valores() = valores;
}

void TCamposTarefa::definirTexto(TTarefa& tarefa, const std::string& nome, const std::string& valor) {
    // An empty text leaves zero lines rather than one empty line, so primeiraLinha gives "" in
    // both cases.
    definirLinhas(tarefa, nome, valor.empty() ? std::vector<std::string>{} : std::vector<std::string>{valor});
}

void TCamposTarefa::definirMarcado(TTarefa& tarefa, const std::string& nome, bool valor) {
    definirLinhas(tarefa, nome, {valor ? "TRUE" : "FALSE"});
}

std::vector<std::string> TCamposTarefa::separarLinhas(const std::string& texto) {
    std::vector<std::string> r;
    std::string linha;
    for (size_t i = 0; i < texto.size(); ++i) {
        const char ch = texto[i];
        // A lone "\r" also ends a line; "a\n\nb" gives {"a", "", "b"}.
        if (ch == '\r' || ch == '\n') {
            r.push_back(linha);
            linha.clear();
            // Skips the "\n" of a "\r\n" pair, so "a\r\nb" gives {"a", "b"} and not an extra empty
            // line.
            if (ch == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        } else {
            linha += ch;
        }
    }
    // Text after the last break is kept, and a text ending in a break adds nothing: "a\n" gives
    // {"a"}.
    if (!linha.empty()) r.push_back(linha);
    return r;
}

std::string TCamposTarefa::juntarLinhas(const std::vector<std::string>& linhas) {
    std::string r;
    for (size_t i = 0; i < linhas.size(); ++i) {
        // Joins with "\n" only, and a last empty line does not survive the round trip: {"a", ""}
        // becomes "a\n" and reads back as {"a"}.
        if (i) r += '\n';
        r += linhas[i];
    }
    return r;
}
