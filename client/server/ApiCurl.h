#pragma once

#include <curl/curl.h>

// The libcurl functions the connection uses, loaded when the first request is made: the client
// shows its login without the HTTP library and the libraries it brings (TLS, Kerberos, LDAP...).
struct ApiCurl {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL* curl, CURLoption opcao, ...);
    CURLcode (*easy_perform)(CURL* curl);
    CURLcode (*easy_getinfo)(CURL* curl, CURLINFO info, ...);
    void (*easy_cleanup)(CURL* curl);
    const char* (*easy_strerror)(CURLcode codigo);
    curl_slist* (*slist_append)(curl_slist* lista, const char* texto);
    void (*slist_free_all)(curl_slist* lista);
    CURLSH* (*share_init)();
    CURLSHcode (*share_setopt)(CURLSH* share, CURLSHoption opcao, ...);
    CURLSHcode (*share_cleanup)(CURLSH* share);

    // Loaded and globally set up once, thread-safe; throws ErroTransporte when the library is
    // missing. carregada() tells whether that has happened.
    static const ApiCurl& obter();
    static bool carregada();
};
