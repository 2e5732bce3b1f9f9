/*
 * Turns client JSON for user settings, group permission lists and permission grants into plain
 * values, rejecting bad input with ErroVORA messages meant for the operator. configuracaoNova
 * decides between the defaults and configuracao, which validates the settings. permissoesDoGrupo
 * and concessoes keep the client's order and duplicates; deduplication happens later, when the
 * repository writes them.
 */
#include "backend/cadastro/TLeitorCadastros.h"

#include <set>

#include "backend/Catalogo.h"
#include "backend/LeitorJson.h"
#include "backend/LimiteTexto.h"
#include "model/ErroVORA.h"
#include "model/Texto.h"
#include "model/Tipos.h"

using json = nlohmann::ordered_json;

ConfiguracaoUsuario TLeitorCadastros::configuracao(const json& doc) {
    ConfiguracaoUsuario c;
    // Starts from an empty pair list whatever the default constructor holds, so only pairs read
    // below are kept.
    c.pares.clear();
    c.notificar = LeitorJson::booleano(doc, "notificar").value_or(false);
    c.utilizarSom = LeitorJson::booleano(doc, "utilizarSom").value_or(false);
    c.atualizarSistemas = LeitorJson::booleano(doc, "atualizarSistemasQz").value_or(false);
    c.arquivoSom = LeitorJson::texto(doc, "arquivoSom").value_or("");
    c.minutos = LeitorJson::inteiro(doc, "tempoVerificacaoNotificacao").value_or(0);
    // Zero is allowed only while notificar is false; with notificar true the period must be 5 to
    // 1440.
    if (c.minutos < 0 || c.minutos > 1440 || (c.notificar && c.minutos < 5))
        throw ErroVORA("O 'tempo de verificação' deve ser preenchido com no mínimo 5 minutos.");
    if (vora::caracteres(c.arquivoSom) > LimiteTexto::caminho)
        throw ErroVORA("O arquivo de som deve ter no máximo 260 caracteres.");
    std::set<std::pair<int32_t, int32_t>> vistos;
    auto it = doc.find("sistemasNotificacao");
    if (it != doc.end() && it->is_array()) {
        for (const auto& p : *it) {
            auto sistema = Catalogo::sistemaDeDocumento(p);
            auto tipo = LeitorJson::inteiro(p, "tipo");
            // Malformed or out-of-range entries are skipped silently here, unlike concessoes,
            // which throws.
            if (!sistema || !tipo || *tipo < tmInterrupcao || *tipo > tmAtualizacao) continue;
            // Keeps the first occurrence. For example, [(3,t),(3,t),(4,t)] yields [(3,t),(4,t)] in
            // that order.
            if (vistos.insert({*sistema, *tipo}).second) c.pares.emplace_back(*sistema, *tipo);
        }
    }
    return c;
}

ConfiguracaoUsuario TLeitorCadastros::configuracaoNova(const json& usuario) {
    auto it = usuario.find("configuracao");
    if (it == usuario.end() || !it->is_object()) return ConfiguracaoUsuario::padrao();
    auto pares = it->find("sistemasNotificacao");
    const bool semPares = pares == it->end() || !pares->is_array() || pares->empty();
    // The blank record is id 0, period 0 and no pairs. It gets the defaults even if its flags are
    // set.
    if (LeitorJson::inteiro(*it, "id").value_or(0) == 0 &&
        LeitorJson::inteiro(*it, "tempoVerificacaoNotificacao").value_or(0) == 0 && semPares)
        return ConfiguracaoUsuario::padrao();
    return configuracao(*it);
}

std::vector<int32_t> TLeitorCadastros::permissoesDoGrupo(const json& grupo) {
    std::vector<int32_t> r;
    auto it = grupo.find("permissoes");
    if (it == grupo.end() || !it->is_array()) return r;
    for (const auto& p : *it) {
        auto id = LeitorJson::inteiro(p, "id");
        // A non-numeric id is quoted in the message when it is text, so "x" gives "Permissão x não
        // encontrada.".
        if (!id)
            throw ErroVORA("Permissão " + (p.is_object() ? LeitorJson::texto(p, "id").value_or("") : "") +
                           " não encontrada.");
        r.push_back(*id);
    }
    return r;
}

std::vector<std::pair<int32_t, int32_t>> TLeitorCadastros::concessoes(const json& permissao) {
    std::vector<std::pair<int32_t, int32_t>> r;
    auto it = permissao.find("sistemas");
    if (it == permissao.end() || !it->is_array()) return r;
    for (const auto& s : *it) {
        auto atributo = LeitorJson::inteiro(s, "atributo");
        // Checks the attribute before the system, so an entry with both wrong reports "Atributo
        // inválido.".
        if (!atributo || *atributo < taPermitirTudo || *atributo > taVizualizar)
            throw ErroVORA("Atributo inválido.");
        auto sistema = Catalogo::sistemaDeDocumento(s);
        if (!sistema) throw ErroVORA("Sistema inválido.");
        r.emplace_back(*sistema, *atributo);
    }
    return r;
}
