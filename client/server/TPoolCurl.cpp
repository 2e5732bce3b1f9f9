#include "client/server/TPoolCurl.h"

#include "client/server/ErroTransporte.h"

namespace {

// Read size per receive: large answers arrive in fewer, larger pieces.
constexpr long bufferRecepcao = 512 * 1024;

} // namespace

TPoolCurl::TPoolCurl() : fApi(ApiCurl::obter()) {
    fCompartilhado = fApi.share_init();
    if (fCompartilhado) {
        fApi.share_setopt(fCompartilhado, CURLSHOPT_LOCKFUNC, &TPoolCurl::travar);
        fApi.share_setopt(fCompartilhado, CURLSHOPT_UNLOCKFUNC, &TPoolCurl::destravar);
        fApi.share_setopt(fCompartilhado, CURLSHOPT_USERDATA, this);
        fApi.share_setopt(fCompartilhado, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        fApi.share_setopt(fCompartilhado, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    }
    for (const char* h : {"Accept: application/JSON", "Content-Type: text/plain;charset=UTF-8",
                          "Connection: Keep-Alive", "Expect:"})
        fCabecalhos = fApi.slist_append(fCabecalhos, h);
}

TPoolCurl::~TPoolCurl() {
    // The handles first: the shared caches cannot go while a handle uses them.
    for (auto& h : fTodos)
        fApi.easy_cleanup(h->curl);
    if (fCompartilhado) fApi.share_cleanup(fCompartilhado);
    if (fCabecalhos) fApi.slist_free_all(fCabecalhos);
}

void TPoolCurl::travar(CURL*, curl_lock_data dado, curl_lock_access, void* pool) {
    static_cast<TPoolCurl*>(pool)->fTravasCompartilhadas[static_cast<size_t>(dado)].lock();
}

void TPoolCurl::destravar(CURL*, curl_lock_data dado, void* pool) {
    static_cast<TPoolCurl*>(pool)->fTravasCompartilhadas[static_cast<size_t>(dado)].unlock();
}

void TPoolCurl::configurar(Handle& h) {
    CURL* c = h.curl;
    fApi.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // TLS 1.2 at least; which authority or key is trusted is set per call by the connection.
    fApi.easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    fApi.easy_setopt(c, CURLOPT_PROXY, ""); // the server is reached directly, never via $http_proxy
    fApi.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    fApi.easy_setopt(c, CURLOPT_TCP_NODELAY, 1L);
    fApi.easy_setopt(c, CURLOPT_ERRORBUFFER, h.erro);
    fApi.easy_setopt(c, CURLOPT_BUFFERSIZE, bufferRecepcao);
    // Every encoding this libcurl decodes is offered; large listings then travel compressed.
    fApi.easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    fApi.easy_setopt(c, CURLOPT_HTTPHEADER, fCabecalhos);
    if (fCompartilhado) fApi.easy_setopt(c, CURLOPT_SHARE, fCompartilhado);
}

TPoolCurl::Emprestimo TPoolCurl::emprestar() {
    std::lock_guard trava(fMutex);
    if (!fLivres.empty()) {
        Handle* h = fLivres.back();
        fLivres.pop_back();
        return Emprestimo(this, h);
    }
    auto h = std::make_unique<Handle>();
    h->curl = fApi.easy_init();
    if (!h->curl) throw ErroTransporte("libcurl: curl_easy_init failed");
    configurar(*h);
    fTodos.push_back(std::move(h));
    return Emprestimo(this, fTodos.back().get());
}

void TPoolCurl::devolver(Handle* h) {
    std::lock_guard trava(fMutex);
    fLivres.push_back(h);
}

size_t TPoolCurl::handles() const {
    std::lock_guard trava(fMutex);
    return fTodos.size();
}
