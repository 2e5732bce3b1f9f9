/*
 * Declares the Qt implementation of Prompts: each method opens a modal box and returns only when
 * the operator closes it.
 */
#pragma once

#include "client/widgets/Prompts.h"

// The real boxes: QMessageBox and QInputDialog, parented to the active window.
class PromptsQt : public Prompts {
public:
    void mensagem(const std::string& texto) override;
    void informacao(const std::string& texto) override;
    void erro(const std::string& texto) override;
    Resposta confirmar(const std::string& texto, bool comCancelar, Resposta padrao) override;
    bool entrada(const std::string& titulo, const std::string& rotulo, std::string& valor) override;
    int caixaWin32(const std::string& texto, const std::string& titulo, unsigned flags) override;
};
