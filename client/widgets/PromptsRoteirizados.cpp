/*
 * Implements the scripted prompts: each box call appends a Registro, and boxes that answer take
 * the front of their queue, or a fixed answer when it is empty. Confirmations and Win32 boxes
 * share fRespostas, so answers must be queued in the order those boxes appear. Input boxes take
 * from fEntradas instead.
 */
#include "client/widgets/PromptsRoteirizados.h"

// definir runs in the initializer, so this object answers from construction on; the implementation
// it displaced is restored by the destructor, which means nested instances must be destroyed in
// reverse order.
PromptsRoteirizados::PromptsRoteirizados() : fAnterior(Prompts::definir(this)) {}

PromptsRoteirizados::~PromptsRoteirizados() {
    Prompts::definir(fAnterior);
}

void PromptsRoteirizados::proximaResposta(Resposta r) {
    fRespostas.push_back(r);
}

void PromptsRoteirizados::proximaEntrada(std::optional<std::string> valor) {
    fEntradas.push_back(std::move(valor));
}

std::vector<std::string> PromptsRoteirizados::textos() const {
    std::vector<std::string> r;
    for (const auto& reg : fRegistros)
        r.push_back(reg.texto);
    return r;
}

std::vector<std::string> PromptsRoteirizados::erros() const {
    std::vector<std::string> r;
    for (const auto& reg : fRegistros)
        if (reg.tipo == tpErro) r.push_back(reg.texto);
    return r;
}

void PromptsRoteirizados::mensagem(const std::string& texto) {
    fRegistros.push_back({tpMensagem, texto, {}, 0});
}

void PromptsRoteirizados::informacao(const std::string& texto) {
    fRegistros.push_back({tpInformacao, texto, {}, 0});
}

void PromptsRoteirizados::erro(const std::string& texto) {
    fRegistros.push_back({tpErro, texto, {}, 0});
}

Prompts::Resposta PromptsRoteirizados::confirmar(const std::string& texto, bool comCancelar, Resposta) {
    // The default answer is ignored; whether Cancel was offered is recorded in flags as 1 or 0.
    fRegistros.push_back({tpConfirmacao, texto, {}, comCancelar ? 1u : 0u});
    if (fRespostas.empty()) return Sim;
    const Resposta r = fRespostas.front();
    fRespostas.pop_front();
    return r;
}

bool PromptsRoteirizados::entrada(const std::string& titulo, const std::string& rotulo, std::string& valor) {
    fRegistros.push_back({tpEntrada, rotulo, titulo, 0});
    if (fEntradas.empty()) return false;
    auto r = fEntradas.front();
    fEntradas.pop_front();
    // A queued nullopt counts as a cancel, and valor keeps its old value.
    if (!r) return false;
    valor = *r;
    return true;
}

int PromptsRoteirizados::caixaWin32(const std::string& texto, const std::string& titulo, unsigned flags) {
    fRegistros.push_back({tpWin32, texto, titulo, flags});
    if (fRespostas.empty()) return Ok;
    const Resposta r = fRespostas.front();
    fRespostas.pop_front();
    return r;
}
