/*
 * Runs a UI action under a catch-all, turns any failure into text and hands that text to the
 * installed prompts' error box.
 */
#include "client/widgets/GuardaUI.h"

#include "client/widgets/Prompts.h"

bool GuardaUI::executar(const std::function<void()>& acao) {
    try {
        acao();
        return true;
    } catch (...) {
        mostrar(std::current_exception());
        return false;
    }
}

std::string GuardaUI::textoDe(std::exception_ptr erro) {
    try {
        // A null pointer and any object not derived from std::exception both end at the empty
        // text.
        if (erro) std::rethrow_exception(erro);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return {};
}

void GuardaUI::mostrar(std::exception_ptr erro) {
    const std::string texto = textoDe(erro);
    // Showing the box must not throw out of a handler either.
    try {
        prompts().erro(texto);
    } catch (...) {
    }
}
