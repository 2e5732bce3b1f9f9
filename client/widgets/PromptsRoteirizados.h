#pragma once

#include "client/widgets/Prompts.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

// Scripted prompts for tests: answers are queued in advance, every box shown is recorded.
// Installs itself on construction and puts the previous implementation back on destruction.
class PromptsRoteirizados : public Prompts {
public:
    enum Tipo { tpMensagem, tpInformacao, tpErro, tpConfirmacao, tpEntrada, tpWin32 };

    struct Registro {
        Tipo tipo;
        std::string texto;  // the message, or the prompt of an input box
        std::string titulo; // input box and Win32 box title; empty otherwise
        unsigned flags = 0; // Win32 flags; for a confirmation 1 when it had Cancel
    };

    PromptsRoteirizados();
    ~PromptsRoteirizados() override;
    PromptsRoteirizados(const PromptsRoteirizados&) = delete;
    PromptsRoteirizados& operator=(const PromptsRoteirizados&) = delete;

    // Next answer of a confirmation or Win32 box (default when none queued: Sim / IDOK).
    void proximaResposta(Resposta r);
    // Next answer of an input box; std::nullopt = cancelled (default when none queued).
    void proximaEntrada(std::optional<std::string> valor);

    const std::vector<Registro>& registros() const { return fRegistros; }
    // Texts of every box shown, in order.
    std::vector<std::string> textos() const;
    // Texts of the error displays only.
    std::vector<std::string> erros() const;
    void limpar() { fRegistros.clear(); }
    // Queued answers no box has taken yet (a test that queued one expected a box).
    size_t naoUsadas() const { return fRespostas.size() + fEntradas.size(); }

    void mensagem(const std::string& texto) override;
    void informacao(const std::string& texto) override;
    void erro(const std::string& texto) override;
    Resposta confirmar(const std::string& texto, bool comCancelar, Resposta padrao) override;
    bool entrada(const std::string& titulo, const std::string& rotulo, std::string& valor) override;
    int caixaWin32(const std::string& texto, const std::string& titulo, unsigned flags) override;

private:
    Prompts* fAnterior;
    std::vector<Registro> fRegistros;
    std::deque<Resposta> fRespostas;
    std::deque<std::optional<std::string>> fEntradas;
};
