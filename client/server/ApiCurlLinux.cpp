#include "client/server/ApiCurl.h"

#include "client/server/ErroTransporte.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>

#ifndef VORA_SONAME_CURL
#define VORA_SONAME_CURL "libcurl.so.4"
#endif

namespace {

std::atomic<bool> pronta{false};

template <typename F> void resolver(void* biblioteca, F& funcao, const char* nome) {
    funcao = reinterpret_cast<F>(dlsym(biblioteca, nome));
    if (!funcao) throw ErroTransporte(std::string("libcurl: ") + nome + " não encontrada");
}

ApiCurl carregar() {
    // Never unloaded: the handles it creates live until the process ends.
    void* b = dlopen(VORA_SONAME_CURL, RTLD_NOW | RTLD_LOCAL);
    if (!b) {
        const char* e = dlerror();
        throw ErroTransporte(std::string("libcurl: ") + (e ? e : VORA_SONAME_CURL));
    }
    ApiCurl api{};
    resolver(b, api.global_init, "curl_global_init");
    resolver(b, api.easy_init, "curl_easy_init");
    resolver(b, api.easy_setopt, "curl_easy_setopt");
    resolver(b, api.easy_perform, "curl_easy_perform");
    resolver(b, api.easy_getinfo, "curl_easy_getinfo");
    resolver(b, api.easy_cleanup, "curl_easy_cleanup");
    resolver(b, api.easy_strerror, "curl_easy_strerror");
    resolver(b, api.slist_append, "curl_slist_append");
    resolver(b, api.slist_free_all, "curl_slist_free_all");
    resolver(b, api.share_init, "curl_share_init");
    resolver(b, api.share_setopt, "curl_share_setopt");
    resolver(b, api.share_cleanup, "curl_share_cleanup");
    if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        throw ErroTransporte("libcurl: curl_global_init failed");
    return api;
}

} // namespace

const ApiCurl& ApiCurl::obter() {
    // A failed load is tried again at the next request (a static initialiser that throws is
    // retried by the next caller).
    static const ApiCurl api = carregar();
    pronta = true;
    return api;
}

bool ApiCurl::carregada() {
    return pronta;
}
