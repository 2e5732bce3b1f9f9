/*
 * Loads libcurl by soname on the first request, binds the functions the connection uses and runs
 * its global set-up once. A failure becomes ErroTransporte and is tried again on the next call.
 */
#include "client/server/ApiCurl.h"

#include "client/platform/TBibliotecaLinux.h"
#include "client/server/ErroTransporte.h"

#include <atomic>
#include <mutex>
#include <string>

#ifndef VORA_SONAME_CURL
#define VORA_SONAME_CURL "libcurl.so.4"
#endif

namespace {

// Atomic, so carregada() can be read from any thread while another thread is loading.
std::atomic<bool> pronta{false};

ApiCurl carregar() {
    const TBibliotecaLinux b(VORA_SONAME_CURL,
                             [](const std::string& motivo) { throw ErroTransporte("libcurl: " + motivo); });
    ApiCurl api{};
    b.resolver(api.global_init, "curl_global_init");
    b.resolver(api.easy_init, "curl_easy_init");
    b.resolver(api.easy_setopt, "curl_easy_setopt");
    b.resolver(api.easy_perform, "curl_easy_perform");
    b.resolver(api.easy_getinfo, "curl_easy_getinfo");
    b.resolver(api.easy_cleanup, "curl_easy_cleanup");
    b.resolver(api.easy_strerror, "curl_easy_strerror");
    b.resolver(api.slist_append, "curl_slist_append");
    b.resolver(api.slist_free_all, "curl_slist_free_all");
    b.resolver(api.share_init, "curl_share_init");
    b.resolver(api.share_setopt, "curl_share_setopt");
    b.resolver(api.share_cleanup, "curl_share_cleanup");
    // Runs once per successful load, before any handle is made with the bound functions.
    if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        throw ErroTransporte("libcurl: curl_global_init failed");
    return api;
}

} // namespace

const ApiCurl& ApiCurl::obter() {
    // A failed load is tried again at the next request (a static initialiser that throws is
    // retried by the next caller).
    static const ApiCurl api = carregar();
    // Reached only when the load did not throw, so carregada() never reports a failed load.
    pronta = true;
    return api;
}

bool ApiCurl::carregada() {
    return pronta;
}
