#pragma once

#include "client/server/ApiCurl.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

// The libcurl easy handles of one connection: each call borrows one for its whole request and
// gives it back after, so calls from different threads run at the same time (a slow call holds
// only its own handle). The pool grows to the largest number of calls in flight at once, a few
// here (the interface thread, the notification poller, the summary and login threads, a window's
// worker). The handles share one connection cache and one DNS cache through libcurl's share
// interface, so a keep-alive connection serves whichever handle comes next.
//
// Every option that is the same for all calls is set in one place, configurar(): transport
// choices (TLS, Accept-Encoding, ...) belong there. What changes per call (URL, verb, body,
// credentials, timeouts) is set by the caller on the borrowed handle.
//
//   TPoolCurl::Emprestimo h = pool.emprestar();
//   curl.easy_setopt(h.curl(), CURLOPT_URL, ...);
//   curl.easy_perform(h.curl());   // h.erro() holds libcurl's text of a failure
class TPoolCurl {
public:
    // Needs libcurl loaded (ApiCurl::obter()).
    TPoolCurl();
    ~TPoolCurl();
    TPoolCurl(const TPoolCurl&) = delete;
    TPoolCurl& operator=(const TPoolCurl&) = delete;

    class Emprestimo;
    // A free handle, or a new one when every handle is in use. Throws ErroTransporte when
    // libcurl cannot create one.
    Emprestimo emprestar();
    // Handles created so far.
    size_t handles() const;

private:
    struct Handle {
        CURL* curl = nullptr;
        char erro[CURL_ERROR_SIZE] = {0};
    };
    void configurar(Handle& h);
    void devolver(Handle* h);
    static void travar(CURL*, curl_lock_data dado, curl_lock_access, void* pool);
    static void destravar(CURL*, curl_lock_data dado, void* pool);

    const ApiCurl& fApi;
    CURLSH* fCompartilhado = nullptr;
    curl_slist* fCabecalhos = nullptr;
    // One lock per kind of shared data, as libcurl asks for.
    std::array<std::mutex, CURL_LOCK_DATA_LAST> fTravasCompartilhadas;
    mutable std::mutex fMutex;
    std::vector<std::unique_ptr<Handle>> fTodos;
    std::vector<Handle*> fLivres;

public:
    // A borrowed handle, given back when it goes out of scope.
    class Emprestimo {
    public:
        Emprestimo(TPoolCurl* pool, Handle* h) : fPool(pool), fHandle(h) {}
        ~Emprestimo() {
            if (fHandle) fPool->devolver(fHandle);
        }
        Emprestimo(Emprestimo&& o) noexcept : fPool(o.fPool), fHandle(o.fHandle) { o.fHandle = nullptr; }
        Emprestimo(const Emprestimo&) = delete;
        Emprestimo& operator=(const Emprestimo&) = delete;
        Emprestimo& operator=(Emprestimo&&) = delete;

        CURL* curl() const { return fHandle->curl; }
        // libcurl's text of the last failure of this handle (empty when it gave none).
        char* erro() const { return fHandle->erro; }

    private:
        TPoolCurl* fPool;
        Handle* fHandle;
    };
};
