#pragma once

#include <string>
#include <vector>

class TCampoFormulario;
class TOpcoesCampo;
class TTarefa;

// A task's named fields as the specialised editors read and write them. A field the task does
// not carry is skipped both ways (reading gives the empty value). Check boxes are stored as the
// single line "TRUE" or "FALSE" and read as true when the first line, in upper case, is "TRUE".
class TCamposTarefa {
public:
    // The field named `nome`, or null when the task has none.
    static TCampoFormulario* campo(const TTarefa& tarefa, const std::string& nome);
    static bool possui(const TTarefa& tarefa, const std::string& nome);

    static std::vector<std::string> linhas(const TTarefa& tarefa, const std::string& nome);
    // The first line, "" when the field is missing or has none.
    static std::string primeiraLinha(const TTarefa& tarefa, const std::string& nome);
    static bool marcado(const TTarefa& tarefa, const std::string& nome);
    // The option texts of the field's definition, in order (empty when the field is missing).
    static std::vector<std::string> opcoes(const TTarefa& tarefa, const std::string& nome);
    static std::vector<const TOpcoesCampo*> opcoesCampo(const TTarefa& tarefa, const std::string& nome);
    // The field's title (titulo of its definition), "" when missing.
    static std::string titulo(const TTarefa& tarefa, const std::string& nome);

    static void definirLinhas(TTarefa& tarefa, const std::string& nome,
                              const std::vector<std::string>& valores);
    // One line, or no line at all for an empty text.
    static void definirTexto(TTarefa& tarefa, const std::string& nome, const std::string& valor);
    static void definirMarcado(TTarefa& tarefa, const std::string& nome, bool valor);

    // Memo text <-> value lines ("\r\n" and "\n" both end a line; a last empty line is dropped).
    static std::vector<std::string> separarLinhas(const std::string& texto);
    static std::string juntarLinhas(const std::vector<std::string>& linhas);
};
