#pragma once

#include "client/server/TCanalREST.h"
#include "client/server/TRespostaREST.h"

#include <memory>
#include <mutex>
#include <string>

class TDSRestCommand;

// The one HTTP link to the server: host, port, credentials, timeouts and a single keep-alive
// libcurl handle. Its recursive mutex is THE lock of the remote layer: every call and the
// creation of service objects hold it, so worker threads never interleave on the handle.
class TDSRestConnection : public TCanalREST {
public:
    TDSRestConnection();
    ~TDSRestConnection() override;
    TDSRestConnection(const TDSRestConnection&) = delete;
    TDSRestConnection& operator=(const TDSRestConnection&) = delete;

    void setHost(const std::string& host);
    std::string host() const;
    void setPort(int port);
    int port() const;

    // No session is kept by our client; the flag is held for completeness.
    void setPreserveSessionID(bool preservar);
    bool preserveSessionID() const;

    // HTTP Basic credentials sent with every call once a login succeeded.
    void setCredenciais(const std::string& usuario, const std::string& senha);
    void limparCredenciais();
    bool possuiCredenciais() const;
    std::string usuario() const;

    // Milliseconds; 0 means no limit.
    void setConnectTimeout(int ms);
    int connectTimeout() const;
    void setCommunicationTimeout(int ms);
    int communicationTimeout() const;

    std::unique_ptr<TDSRestCommand> CreateCommand();
    int comandosCriados() const;

    // Sends one request and waits for the whole answer. Throws ErroTransporte when no complete
    // HTTP answer arrives; any status is returned to the caller to judge.
    TRespostaREST executar(const std::string& verbo, const std::string& caminho, const std::string& corpo,
                           bool temCorpo) override;

    // Number of TCP connections opened so far (keep-alive reuses one).
    long conexoesAbertas() const;

    std::recursive_mutex& mutex() const { return fMutex; }

    static constexpr int ConnectTimeoutPadrao = 5000;
    static constexpr int CommunicationTimeoutPadrao = 120000;

private:
    std::string url(const std::string& caminho) const;
    void prepararHandle();

    mutable std::recursive_mutex fMutex;
    void* fCurl = nullptr;       // CURL*, kept opaque so users need no curl headers
    void* fCabecalhos = nullptr; // curl_slist*
    char fErro[256] = {0};       // CURL_ERROR_SIZE
    std::string fHost = "127.0.0.1";
    int fPort = 50000;
    bool fPreserveSessionID = true;
    std::string fUsuario;
    std::string fSenha;
    bool fCredenciais = false;
    int fConnectTimeout = ConnectTimeoutPadrao;
    int fCommunicationTimeout = CommunicationTimeoutPadrao;
    int fComandosCriados = 0;
    long fConexoesAbertas = 0;
};
