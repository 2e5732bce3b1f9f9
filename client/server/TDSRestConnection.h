#pragma once

#include "client/server/TCanalREST.h"
#include "client/server/TCertificadoServidor.h"
#include "client/server/TRespostaREST.h"

#include <memory>
#include <mutex>
#include <string>

class TDSRestCommand;
class TPoolCurl;

// The HTTP link to the server: host, port, credentials, timeouts, and the libcurl handles that
// carry the calls (TPoolCurl: one per call in flight, one shared keep-alive connection cache).
// Calls from different threads run at the same time; each sends the host, credentials and
// timeouts set when it started. Its mutex guards those settings and the creation of service
// objects, and is never held while a request travels.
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

    // HTTPS. The system's trust store decides, unless a certificate authority file is given (that
    // authority only) or a public key is pinned ("sha256//<base64>", libcurl's pinned public key:
    // that key only, whoever signed it, with its name not checked; an expired certificate is still
    // refused). Set before the first call: a pooled handle keeps the authority file it was given.
    void setHttps(bool https);
    bool https() const;
    void setArquivoCA(const std::string& arquivo);
    void setPinoChave(const std::string& pino);
    std::string pinoChave() const;

    // The certificate the server presents, read without trusting it and without sending a request.
    // Throws ErroCertificado or ErroTransporte.
    TCertificadoServidor certificadoApresentado() const;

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
    // HTTP answer arrives; any status is returned to the caller to judge. Thread-safe.
    TRespostaREST executar(const std::string& verbo, const std::string& caminho, const std::string& corpo,
                           bool temCorpo) override;

    // Number of TCP connections opened so far (keep-alive reuses one; calls at the same time
    // need one each).
    long conexoesAbertas() const;
    // Answer bytes as they came over the network (compressed ones before decoding), all calls.
    long long bytesRecebidos() const;
    // libcurl handles created so far: the largest number of calls that were in flight at once.
    size_t handlesCriados() const;

    std::recursive_mutex& mutex() const { return fMutex; }

    static constexpr int ConnectTimeoutPadrao = 5000;
    static constexpr int CommunicationTimeoutPadrao = 120000;

private:
    std::string url(const std::string& caminho, bool https) const;
    // The reason of a failed transfer, in the operator's words; throws.
    [[noreturn]] void falhar(int codigo, const std::string& texto, bool https, bool expirado) const;
    // Whether the server gives an HTTP answer to plain HTTP (no credentials sent).
    bool falaHttpSimples() const;
    TPoolCurl& pool();

    mutable std::recursive_mutex fMutex;
    // Created by the first request, which loads libcurl.
    std::unique_ptr<TPoolCurl> fPool;
    std::string fHost = "127.0.0.1";
    bool fHttps = false;
    std::string fArquivoCA;
    std::string fPino;
    int fPort = 50000;
    bool fPreserveSessionID = true;
    std::string fUsuario;
    std::string fSenha;
    bool fCredenciais = false;
    int fConnectTimeout = ConnectTimeoutPadrao;
    int fCommunicationTimeout = CommunicationTimeoutPadrao;
    int fComandosCriados = 0;
    long fConexoesAbertas = 0;
    long long fBytesRecebidos = 0;
};
