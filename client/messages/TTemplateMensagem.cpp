/*
 * Loads a rich-text template as lines and fills it from a message. preencher joins the stored
 * lines, then runs substituirTodos once per placeholder. Only the body first goes through
 * escaparCorpo, which turns backslashes, braces and line breaks into their rich-text forms.
 */
#include "client/messages/TTemplateMensagem.h"

#include "model/ErroVORA.h"
#include "model/TDateTime.h"
#include "model/TMensagem.h"
#include "model/Tipos.h"

#include <fstream>
#include <utility>

void TTemplateMensagem::carregar(const std::string& caminho) {
    // Binary mode keeps the bytes as they are; the CR of CR LF endings is removed by hand below.
    std::ifstream arquivo(caminho, std::ios::binary);
    if (!arquivo) throw ErroVORA("Não foi possível abrir o arquivo \"" + caminho + "\".");
    std::vector<std::string> linhas;
    std::string linha;
    while (std::getline(arquivo, linha)) {
        // Strips one trailing CR, so CR LF and LF files give the same lines.
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        linhas.push_back(std::move(linha));
    }
    // The stored lines change only after a successful open; a file that cannot be opened leaves
    // the previous lines in place.
    fLinhas = std::move(linhas);
}

std::string TTemplateMensagem::substituirTodos(const std::string& texto, const std::string& de,
                                               const std::string& para) {
    // An empty search text would match at every position without advancing, so the text is
    // returned unchanged.
    if (de.empty()) return texto;
    std::string resultado;
    resultado.reserve(texto.size());
    std::size_t inicio = 0;
    // Searching resumes after the replaced text, so inserted text is never rescanned. Example:
    // "aXbX" with X to YY gives "aYYbYY".
    for (std::size_t pos = texto.find(de); pos != std::string::npos; pos = texto.find(de, inicio)) {
        resultado.append(texto, inicio, pos - inicio);
        resultado += para;
        inicio = pos + de.size();
    }
    resultado.append(texto, inicio, std::string::npos);
    return resultado;
}

std::string TTemplateMensagem::escaparCorpo(const std::string& corpo) {
    // Backslashes are doubled first, or the backslashes added before braces would be doubled too.
    std::string s = substituirTodos(corpo, "\\", "\\\\");
    s = substituirTodos(s, "{", "\\{");
    s = substituirTodos(s, "}", "\\}");
    // CR LF and LF CR are replaced before the bare line feed, so each pair gives one paragraph,
    // not two.
    s = substituirTodos(s, "\r\n", " \\par ");
    s = substituirTodos(s, "\n\r", " \\par ");
    // A bare line feed (the server's own messages end lines so) is a line break too.
    s = substituirTodos(s, "\n", " \\par ");
    return substituirTodos(s, "\\n", " \\par ");
}

std::string TTemplateMensagem::preencher(const TMensagem& m) const {
    std::string texto;
    for (std::size_t i = 0; i < fLinhas.size(); ++i) {
        if (i > 0) texto += "\r\n";
        texto += fLinhas[i];
    }
    const std::pair<const char*, std::string> valores[] = {
        {"%QZ$titulo$QZ%", m.titulo()},
        {"%QZ$sistemaOrigem$QZ%", m.sistemaOrigem().nome()},
        {"%QZ$sistemaDestino$QZ%", m.sistemaDestino().nome()},
        {"%QZ$tipo$QZ%", vora::textoTipoMensagemJanela(m.tipo())},
        {"%QZ$data$QZ%", vora::formatarData(m.data())},
        {"%QZ$hora$QZ%", vora::formatarHora(m.hora())},
        {"%QZ$mensagem$QZ%", escaparCorpo(m.mensagem())},
        {"%QZ$empresa$QZ%", m.nomeEmpresa()},
        {"%QZ$cnpj$QZ%", m.cpfCnpj()},
        {"%QZ$numeroDocumento$QZ%", std::to_string(m.numeroDocumento())},
        {"%QZ$identificador$QZ%", m.identificador()},
        {"%QZ$lancamento$QZ%", std::to_string(m.lancamento())},
        {"%QZ$operacao$QZ%", vora::textoOperacao(m.operacao())},
        {"%QZ$registro$QZ%", m.registro()},
        {"%QZ$campo$QZ%", std::to_string(m.campo())},
        {"%QZ$linha$QZ%", std::to_string(m.linha())},
    };
    // Each pass scans the whole text, so a value that contains a later placeholder has it replaced
    // as well.
    for (const auto& [marcador, valor] : valores)
        texto = substituirTodos(texto, marcador, valor);
    return texto;
}
