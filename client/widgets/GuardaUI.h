#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <string>
#include <utility>

// The one guard every UI handler (slot, timer, menu action) runs through: an exception never
// crosses Qt's event loop; its text goes to the application's exception display
// (Prompts::erro), the handler stops there and the window keeps its state.
class GuardaUI {
public:
    // Runs `acao`; returns false when it threw (the text has been shown).
    static bool executar(const std::function<void()>& acao);

    // Wraps a handler for QObject::connect / QTimer::singleShot:
    //   connect(btn, &QPushButton::clicked, this, GuardaUI::envolver([this] { salvar(); }));
    template <class F> static auto envolver(F acao) {
        // Callable only with the arguments `acao` takes, so Qt drops the signal's extra ones.
        return [acao = std::move(acao)]<class... A>(A && ... args) mutable requires std::invocable<F&, A...> {
            executar([&] { acao(std::forward<A>(args)...); });
        };
    }

    // The operator text of an exception in flight; an object that is not a std::exception
    // gives the empty text.
    static std::string textoDe(std::exception_ptr erro);

    // Shows an exception in flight through the exception display.
    static void mostrar(std::exception_ptr erro);
};
