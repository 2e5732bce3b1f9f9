#pragma once

#include <string>

// Every message box, confirmation and input box of the program goes through this interface,
// so tests can answer them (PromptsRoteirizados) and read the exact texts shown.
class Prompts {
public:
    // Buttons of a confirmation; the values are the Win32 button identifiers, so the run-now
    // exchange can store them as they are.
    enum Resposta { Ok = 1, Cancelar = 2, Abortar = 3, Repetir = 4, Ignorar = 5, Sim = 6, Nao = 7 };

    virtual ~Prompts() = default;

    // A plain notice with an OK button.
    virtual void mensagem(const std::string& texto) = 0;
    // An information notice (information icon).
    virtual void informacao(const std::string& texto) = 0;
    // The application's exception display: the failure's text in an error box.
    virtual void erro(const std::string& texto) = 0;
    // Yes/No (or Yes/No/Cancel) question; `padrao` is the button that has the focus.
    virtual Resposta confirmar(const std::string& texto, bool comCancelar = false, Resposta padrao = Sim) = 0;
    // Input box. Returns false when cancelled; `valor` holds the start text and the answer.
    virtual bool entrada(const std::string& titulo, const std::string& rotulo, std::string& valor) = 0;
    // Message box described by Win32 type flags (MB_YESNO | MB_ICONQUESTION ...); returns the
    // Win32 identifier of the pressed button (IDOK 1 ... IDNO 7).
    virtual int caixaWin32(const std::string& texto, const std::string& titulo, unsigned flags) = 0;
    // Win32 Yes/No, question icon, second button (No) as the default.
    static constexpr unsigned simNaoPadraoNao = 0x4u | 0x20u | 0x100u;

    // The implementation in use. Defaults to PromptsQt; tests install a scripted one.
    static Prompts& atual();
    // Installs `p` (not owned; nullptr goes back to the Qt boxes) and returns the previous one.
    static Prompts* definir(Prompts* p);

private:
    // The real boxes (defined with PromptsQt, so this interface needs no header of it).
    static Prompts& padrao();
};

// Shorthand for Prompts::atual().
Prompts& prompts();
