#pragma once

#include <dlfcn.h>

#include <string>
#include <utility>

// A shared library opened by its soname when first needed and never closed (what its functions
// create lives until the process ends), its functions bound by name. Every failure goes to the
// caller's `falha(motivo)`, which throws the caller's own error: a missing library gives the
// loader's text (or the soname), a missing function "<nome> não encontrada".
template <class Falha> class TBibliotecaLinux {
public:
    TBibliotecaLinux(const char* soname, Falha falha)
        : fBiblioteca(dlopen(soname, RTLD_NOW | RTLD_LOCAL)), fFalha(std::move(falha)) {
        if (!fBiblioteca) {
            const char* e = dlerror();
            fFalha(std::string(e ? e : soname));
        }
    }

    template <class F> void resolver(F& funcao, const char* nome) const {
        funcao = reinterpret_cast<F>(dlsym(fBiblioteca, nome));
        if (!funcao) fFalha(std::string(nome) + " não encontrada");
    }

private:
    void* fBiblioteca;
    Falha fFalha;
};
