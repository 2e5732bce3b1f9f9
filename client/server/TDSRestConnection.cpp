/*
 * Carries each REST call over a pooled libcurl handle. executar copies the connection's settings
 * under the mutex, sets every option the call needs on a borrowed handle (URL, timeouts, verb, TLS
 * trust, credentials), runs the transfer, and collects the body through receberCorpo and the
 * status reason and size hints through receberCabecalho. A failed transfer goes to falhar, which
 * turns libcurl's code and error text into the operator's message. To tell a plain-HTTP server
 * from an HTTPS-only one, falhar may probe the server with one-off handles (falaHttpSimples,
 * certificadoApresentado). The setters, getters and counters all share one recursive mutex.
 */
#include "client/server/TDSRestConnection.h"

#include "client/server/ApiCurl.h"
#include "client/server/ErroCertificado.h"
#include "client/server/ErroTransporte.h"
#include "client/server/TDSRestCommand.h"
#include "client/server/TPoolCurl.h"
#include "model/Texto.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <ctime>

namespace {

// 256 MiB (256 << 20 = 268,435,456 bytes): the most room ever reserved ahead, and the largest
// Content-Length that is taken at its word.
constexpr unsigned long long maiorReserva = 256ull << 20;

// libcurl write callback: appends each chunk to the std::string given as WRITEDATA. Returning the
// full byte count tells libcurl the chunk was taken; any other count would abort the transfer.
size_t receberCorpo(char* dados, size_t tamanho, size_t n, void* destino) {
    static_cast<std::string*>(destino)->append(dados, tamanho * n);
    return tamanho * n;
}

// What the headers say about the body on its way: its announced size and whether it is encoded.
struct Recepcao {
    // The answer being filled: its corpo gets the reserved room and its motivo the reason phrase.
    TRespostaREST& resposta;
    unsigned long long anunciado = 0;
    bool codificado = false;

    // Room for the whole text at once: a listing of several megabytes would otherwise be copied each
    // time it outgrows its room. An encoded body's size is the compressed one; the text it decodes
    // to is about ten times larger (room never written costs no memory).
    void reservar() const {
        // For example, a compressed body announced as 2 MB reserves 32 MB, while one announced as
        // 20 MB would ask for 320 MB and is capped at maiorReserva.
        const unsigned long long texto = codificado ? anunciado * 16 : anunciado;
        resposta.corpo.reserve(static_cast<size_t>(std::min(texto, maiorReserva)));
    }
};

// Keeps the reason phrase of the last status line ("HTTP/1.1 404 Not Found") and makes room for
// the announced body.
size_t receberCabecalho(char* dados, size_t tamanho, size_t n, void* destino) {
    // libcurl calls this once per header line, status line included, with the line's CRLF still on
    // it; returning total accepts the line.
    const size_t total = tamanho * n;
    auto& recepcao = *static_cast<Recepcao*>(destino);
    std::string linha(dados, total);
    // The name is lowercased so any capitalisation matches; a line without ':' makes find return
    // npos, and the whole line is taken.
    const std::string nome = vora::minusculas(linha.substr(0, linha.find(':')));
    if (linha.rfind("HTTP/", 0) == 0) {
        auto& motivo = recepcao.resposta.motivo;
        motivo.clear();
        // The reason starts after the second space: in "HTTP/1.1 404 Not Found" that gives "Not
        // Found", while "HTTP/2 200" has no second space and leaves motivo empty.
        auto p = linha.find(' ');
        if (p != std::string::npos) p = linha.find(' ', p + 1);
        if (p != std::string::npos) {
            motivo = vora::aparar(linha.substr(p + 1));
        }
        // A new answer (after a redirect or an interim status): nothing of the last one's headers.
        recepcao.anunciado = 0;
        recepcao.codificado = false;
    } else if (nome == "content-length") {
        // 15 is the length of "content-length:", so the value starts right after the colon.
        const std::string valor = vora::aparar(linha.substr(15));
        unsigned long long tamanhoCorpo = 0;
        // from_chars must consume the whole value, so "12abc", a negative number or an overflow
        // leaves anunciado as it was and reserves nothing.
        const auto [fim, erro] = std::from_chars(valor.data(), valor.data() + valor.size(), tamanhoCorpo);
        // Only a sensible size is trusted; the text grows as it arrives anyway.
        if (erro == std::errc() && fim == valor.data() + valor.size() && tamanhoCorpo <= maiorReserva) {
            recepcao.anunciado = tamanhoCorpo;
            recepcao.reservar();
        }
    } else if (nome == "content-encoding") {
        // 17 is the length of "content-encoding:".
        const std::string valor = vora::minusculas(vora::aparar(linha.substr(17)));
        // Any encoding other than identity (gzip, for instance) counts as compressed. The room is
        // reserved again here, so the result does not depend on whether Content-Length or
        // Content-Encoding comes first.
        recepcao.codificado = !valor.empty() && valor != "identity";
        recepcao.reservar();
    }
    return total;
}

// A handle of its own for a one-off probe: the pooled ones keep their trust settings and their
// connections. Null when libcurl cannot make one.
std::unique_ptr<CURL, void (*)(CURL*)> handleAvulso(const ApiCurl& curl, const std::string& endereco,
                                                    const char* protocolo, long conectar) {
    // The unique_ptr's deleter is easy_cleanup, so the handle is freed on every return or throw in
    // the probes.
    std::unique_ptr<CURL, void (*)(CURL*)> h(curl.easy_init(), curl.easy_cleanup);
    if (!h) return h;
    curl.easy_setopt(h.get(), CURLOPT_URL, endereco.c_str());
    curl.easy_setopt(h.get(), CURLOPT_PROTOCOLS_STR, protocolo);
    // An empty proxy string makes libcurl use no proxy at all, even one set in the environment.
    curl.easy_setopt(h.get(), CURLOPT_PROXY, "");
    // NOSIGNAL keeps libcurl's timeouts from using signals, which matters when several threads run
    // calls.
    curl.easy_setopt(h.get(), CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(h.get(), CURLOPT_CONNECTTIMEOUT_MS, conectar);
    return h;
}

// The certificate of the connection just made: its lines as libcurl lists them ("Subject:...").
std::string campoCertificado(curl_certinfo* ci, const char* nome) {
    // Only certinfo[0], the server's own certificate, is searched; missing info or zero
    // certificates give an empty string.
    if (!ci || ci->num_of_certs < 1) return {};
    const std::string prefixo = std::string(nome) + ":";
    for (curl_slist* l = ci->certinfo[0]; l; l = l->next)
        if (std::strncmp(l->data, prefixo.c_str(), prefixo.size()) == 0) return l->data + prefixo.size();
    return {};
}

// A pinned key is trusted without a certificate authority, which would otherwise check the dates:
// the certificate's end is checked once the connection is made, before the request goes out.
struct VerificacaoValidade {
    const ApiCurl* api;
    CURL* curl;
    bool expirado = false;
};

// A CURLOPT_PREREQFUNCTION callback: libcurl calls it once the connection is up and before the
// request is sent. Aborting fails the transfer, and expirado then tells falhar why it failed.
int verificarValidade(void* contexto, char*, char*, int, int) {
    auto* v = static_cast<VerificacaoValidade*>(contexto);
    curl_certinfo* ci = nullptr;
    // If the certificate info cannot be read, the call goes ahead.
    if (v->api->easy_getinfo(v->curl, CURLINFO_CERTINFO, &ci) != CURLE_OK) return CURL_PREREQFUNC_OK;
    const std::time_t fim = TCertificadoServidor::lerData(campoCertificado(ci, "Expire date"));
    // A zero end date is never treated as expired.
    if (fim != 0 && fim < std::time(nullptr)) {
        v->expirado = true;
        return CURL_PREREQFUNC_ABORT;
    }
    return CURL_PREREQFUNC_OK;
}

// A case-insensitive test: only texto is lowercased, so parte must already be written in
// lowercase.
bool contem(const std::string& texto, const char* parte) {
    return vora::minusculas(texto).find(parte) != std::string::npos;
}

} // namespace

// libcurl is loaded by the first request, not here: the connection exists from the start.
TDSRestConnection::TDSRestConnection() = default;

TDSRestConnection::~TDSRestConnection() = default;

// Each setter takes the mutex. A change applies to calls that start after it, because executar
// copies these fields when it starts.
void TDSRestConnection::setHost(const std::string& host) {
    std::lock_guard trava(fMutex);
    fHost = host;
}

std::string TDSRestConnection::host() const {
    std::lock_guard trava(fMutex);
    return fHost;
}

void TDSRestConnection::setPort(int port) {
    std::lock_guard trava(fMutex);
    fPort = port;
}

int TDSRestConnection::port() const {
    std::lock_guard trava(fMutex);
    return fPort;
}

void TDSRestConnection::setPreserveSessionID(bool preservar) {
    std::lock_guard trava(fMutex);
    fPreserveSessionID = preservar;
}

bool TDSRestConnection::preserveSessionID() const {
    std::lock_guard trava(fMutex);
    return fPreserveSessionID;
}

void TDSRestConnection::setCredenciais(const std::string& usuario, const std::string& senha) {
    std::lock_guard trava(fMutex);
    fUsuario = usuario;
    fSenha = senha;
    // The flag is set even when both strings are empty, so possuiCredenciais does not depend on
    // their contents.
    fCredenciais = true;
}

void TDSRestConnection::limparCredenciais() {
    std::lock_guard trava(fMutex);
    fUsuario.clear();
    fSenha.clear();
    fCredenciais = false;
}

bool TDSRestConnection::possuiCredenciais() const {
    std::lock_guard trava(fMutex);
    return fCredenciais;
}

std::string TDSRestConnection::usuario() const {
    std::lock_guard trava(fMutex);
    return fUsuario;
}

void TDSRestConnection::setConnectTimeout(int ms) {
    std::lock_guard trava(fMutex);
    fConnectTimeout = ms;
}

int TDSRestConnection::connectTimeout() const {
    std::lock_guard trava(fMutex);
    return fConnectTimeout;
}

void TDSRestConnection::setCommunicationTimeout(int ms) {
    std::lock_guard trava(fMutex);
    fCommunicationTimeout = ms;
}

int TDSRestConnection::communicationTimeout() const {
    std::lock_guard trava(fMutex);
    return fCommunicationTimeout;
}

// The command keeps a raw pointer to this connection, so the connection must outlive every command
// it creates.
std::unique_ptr<TDSRestCommand> TDSRestConnection::CreateCommand() {
    std::lock_guard trava(fMutex);
    ++fComandosCriados;
    return std::make_unique<TDSRestCommand>(this);
}

int TDSRestConnection::comandosCriados() const {
    std::lock_guard trava(fMutex);
    return fComandosCriados;
}

long TDSRestConnection::conexoesAbertas() const {
    std::lock_guard trava(fMutex);
    return fConexoesAbertas;
}

long long TDSRestConnection::bytesRecebidos() const {
    std::lock_guard trava(fMutex);
    return fBytesRecebidos;
}

size_t TDSRestConnection::handlesCriados() const {
    std::lock_guard trava(fMutex);
    // This is 0 until the first request creates the pool.
    return fPool ? fPool->handles() : 0;
}

void TDSRestConnection::setHttps(bool https) {
    std::lock_guard trava(fMutex);
    fHttps = https;
}

bool TDSRestConnection::https() const {
    std::lock_guard trava(fMutex);
    return fHttps;
}

void TDSRestConnection::setArquivoCA(const std::string& arquivo) {
    std::lock_guard trava(fMutex);
    fArquivoCA = arquivo;
}

void TDSRestConnection::setPinoChave(const std::string& pino) {
    std::lock_guard trava(fMutex);
    fPino = pino;
}

std::string TDSRestConnection::pinoChave() const {
    std::lock_guard trava(fMutex);
    return fPino;
}

std::string TDSRestConnection::url(const std::string& caminho, bool https) const {
    // A bare IPv6 address needs brackets inside a URL.
    std::string h = fHost;
    if (h.find(':') != std::string::npos && h.front() != '[') h = "[" + h + "]";
    return (https ? "https://" : "http://") + h + ":" + std::to_string(fPort) + caminho;
}

// The order of the checks matters: libcurl also reports an expired certificate as
// CURLE_PEER_FAILED_VERIFICATION, so expiry must be caught before the general verification case at
// the end.
void TDSRestConnection::falhar(int codigo, const std::string& texto, bool https, bool expirado) const {
    using M = ErroCertificado::Motivo;
    // host() and port() take the mutex again; it is recursive, so this also works when the caller
    // holds it.
    const std::string servidor = host() + ":" + std::to_string(port());
    const auto rc = static_cast<CURLcode>(codigo);
    if (expirado || (rc == CURLE_PEER_FAILED_VERIFICATION && contem(texto, "expired")))
        throw ErroCertificado(M::Expirado, "O certificado do servidor " + servidor +
                                               " expirou. A conexão foi recusada; peça ao administrador do "
                                               "Servidor VORA que renove o certificado.");
    if (rc == CURLE_SSL_PINNEDPUBKEYNOTMATCH)
        throw ErroCertificado(
            M::Alterado, "ATENÇÃO: o certificado do servidor " + servidor +
                             " mudou desde que foi aceito neste computador. A conexão foi recusada: outro "
                             "computador pode estar se passando pelo servidor.\nSe o administrador confirmar "
                             "que o servidor recebeu um novo certificado, use \"Esquecer certificado\" nas "
                             "configurações do servidor e entre novamente.");
    if (rc == CURLE_PEER_FAILED_VERIFICATION &&
        (contem(texto, "subject name") || contem(texto, "does not match")))
        throw ErroCertificado(M::NomeErrado, "O certificado do servidor não vale para o nome \"" + host() +
                                                 "\". A conexão foi recusada; use o nome que consta no "
                                                 "certificado ou peça ao administrador um certificado para "
                                                 "este nome.");
    // Any other verification failure, such as an unknown authority, ends up here.
    if (rc == CURLE_PEER_FAILED_VERIFICATION)
        throw ErroCertificado(M::Desconhecido, "O certificado do servidor " + servidor +
                                                   " não é reconhecido por este computador. A conexão "
                                                   "segura foi recusada.");
    // A plain server answers the TLS greeting with an HTTP error, but may reset the connection
    // before that answer is read: then only asking it in plain HTTP tells.
    if (https && (((rc == CURLE_SSL_CONNECT_ERROR || rc == CURLE_RECV_ERROR) &&
                   (contem(texto, "wrong version number") || contem(texto, "packet length too long") ||
                    contem(texto, "http request"))) ||
                  ((rc == CURLE_SSL_CONNECT_ERROR || rc == CURLE_RECV_ERROR || rc == CURLE_SEND_ERROR ||
                    rc == CURLE_GOT_NOTHING) &&
                   falaHttpSimples())))
        throw ErroCertificado(M::SoHttp, "O servidor " + servidor +
                                             " não fala HTTPS, só HTTP simples, sem criptografia. Para "
                                             "conectar assim mesmo, desmarque \"Conexão segura (HTTPS)\" "
                                             "nas configurações do servidor.");
    // The remaining TLS failures keep libcurl's own text.
    if (https && (rc == CURLE_SSL_CONNECT_ERROR || rc == CURLE_SSL_CERTPROBLEM || rc == CURLE_SSL_CIPHER ||
                  rc == CURLE_SSL_CACERT_BADFILE || rc == CURLE_SSL_ISSUER_ERROR))
        throw ErroCertificado(M::Outro, "Falha na conexão segura com o servidor " + servidor + ": " + texto);
    if (!https && (rc == CURLE_GOT_NOTHING || rc == CURLE_RECV_ERROR)) {
        // Closed without an answer: a server that speaks HTTPS only does that to plain HTTP.
        bool falaHttps = false;
        try {
            // A probe that throws leaves falaHttps false, and the original failure is then
            // reported as a transport error.
            certificadoApresentado();
            falaHttps = true;
        } catch (const ErroVORA&) {
        }
        if (falaHttps)
            throw ErroCertificado(M::SoHttps, "O servidor " + servidor +
                                                  " aceita só conexão segura. Marque \"Conexão segura "
                                                  "(HTTPS)\" nas configurações do servidor.");
    }
    // Everything else, timeouts and refused connections included, becomes ErroTransporte with
    // libcurl's text.
    throw ErroTransporte(texto);
}

bool TDSRestConnection::falaHttpSimples() const {
    std::string endereco;
    long conectar = 0;
    {
        // The address and timeout are copied under the lock, which is released before the probe
        // touches the network.
        std::lock_guard trava(fMutex);
        endereco = url("/", false);
        conectar = fConnectTimeout;
    }
    const ApiCurl& curl = ApiCurl::obter();
    const auto h = handleAvulso(curl, endereco, "http", conectar);
    if (!h) return false;
    CURL* c = h.get();
    // A HEAD request capped at 5 s. The result of easy_perform is ignored: any status, even 400 or
    // 404, shows the server speaks HTTP, and status stays 0 when no HTTP answer came.
    curl.easy_setopt(c, CURLOPT_NOBODY, 1L);
    curl.easy_setopt(c, CURLOPT_TIMEOUT_MS, 5000L);
    curl.easy_perform(c);
    long status = 0;
    curl.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    return status > 0;
}

TCertificadoServidor TDSRestConnection::certificadoApresentado() const {
    std::string endereco;
    long conectar = 0;
    {
        std::lock_guard trava(fMutex);
        endereco = url("/", true);
        conectar = fConnectTimeout;
    }
    const ApiCurl& curl = ApiCurl::obter();
    const auto h = handleAvulso(curl, endereco, "https", conectar);
    if (!h) throw ErroTransporte("libcurl: curl_easy_init failed");
    CURL* c = h.get();
    char erro[CURL_ERROR_SIZE] = {0};
    curl.easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    // CONNECT_ONLY finishes the handshake without sending a request. Verification is off so that
    // an untrusted or self-signed certificate can still be read.
    curl.easy_setopt(c, CURLOPT_CONNECT_ONLY, 1L);
    curl.easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 0L);
    curl.easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 0L);
    curl.easy_setopt(c, CURLOPT_CERTINFO, 1L);
    const CURLcode rc = curl.easy_perform(c);
    // Failures go through falhar with https true, so a server that speaks only plain HTTP is
    // reported as SoHttp.
    if (rc != CURLE_OK) falhar(rc, erro[0] ? erro : curl.easy_strerror(rc), true, false);
    curl_certinfo* ci = nullptr;
    curl.easy_getinfo(c, CURLINFO_CERTINFO, &ci);
    TCertificadoServidor r;
    r.pem = campoCertificado(ci, "Cert");
    r.assunto = campoCertificado(ci, "Subject");
    r.validoDe = campoCertificado(ci, "Start date");
    r.validoAte = campoCertificado(ci, "Expire date");
    r.inicio = TCertificadoServidor::lerData(r.validoDe);
    r.fim = TCertificadoServidor::lerData(r.validoAte);
    // An empty PEM means libcurl gave no certificate info for the connection.
    if (r.pem.empty())
        throw ErroCertificado(ErroCertificado::Motivo::Outro, "O servidor " + host() + ":" +
                                                                  std::to_string(port()) +
                                                                  " não apresentou certificado.");
    return r;
}

TPoolCurl& TDSRestConnection::pool() {
    std::lock_guard trava(fMutex);
    // The pool is created lazily under the lock, so two first calls racing create only one pool.
    if (!fPool) fPool = std::make_unique<TPoolCurl>();
    return *fPool;
}

TRespostaREST TDSRestConnection::executar(const std::string& verbo, const std::string& caminho,
                                          const std::string& corpo, bool temCorpo) {
    // What this call sends, read once: a change made meanwhile (new credentials) is for the next.
    std::string endereco, usuario, senha, ca, pino;
    bool credenciais = false, https = false;
    long conectar = 0, comunicar = 0;
    {
        std::lock_guard trava(fMutex);
        https = fHttps;
        ca = fArquivoCA;
        pino = fPino;
        endereco = url(caminho, https);
        credenciais = fCredenciais;
        usuario = fUsuario;
        senha = fSenha;
        conectar = fConnectTimeout;
        comunicar = fCommunicationTimeout;
    }
    const ApiCurl& curl = ApiCurl::obter();
    const TPoolCurl::Emprestimo h = pool().emprestar();
    CURL* c = h.curl();

    TRespostaREST resposta;
    // recepcao and resposta live on this stack frame; libcurl holds pointers to them only during
    // easy_perform.
    Recepcao recepcao{resposta};
    // The error buffer is cleared so a message left by the handle's previous call is never
    // reported as this call's.
    h.erro()[0] = 0;
    curl.easy_setopt(c, CURLOPT_URL, endereco.c_str());
    curl.easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, conectar);
    curl.easy_setopt(c, CURLOPT_TIMEOUT_MS, comunicar);
    curl.easy_setopt(c, CURLOPT_WRITEFUNCTION, receberCorpo);
    curl.easy_setopt(c, CURLOPT_WRITEDATA, &resposta.corpo);
    curl.easy_setopt(c, CURLOPT_HEADERFUNCTION, receberCabecalho);
    curl.easy_setopt(c, CURLOPT_HEADERDATA, &recepcao);

    // A handle last used for POST or a custom verb keeps those settings, so GET must clear
    // CUSTOMREQUEST and switch back explicitly.
    if (verbo == "GET") {
        curl.easy_setopt(c, CURLOPT_CUSTOMREQUEST, nullptr);
        curl.easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        // Every verb other than GET goes out as POST with a body; other verbs such as PUT replace
        // the method name through CUSTOMREQUEST. libcurl does not copy POSTFIELDS, so corpo must
        // stay alive until easy_perform returns, which holds because it is a parameter of this
        // call. With no body, a size of 0 and "" keep libcurl from reading a stale pointer.
        curl.easy_setopt(c, CURLOPT_CUSTOMREQUEST, verbo == "POST" ? nullptr : verbo.c_str());
        curl.easy_setopt(c, CURLOPT_POST, 1L);
        curl.easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(temCorpo ? corpo.size() : 0));
        curl.easy_setopt(c, CURLOPT_POSTFIELDS, temCorpo ? corpo.c_str() : "");
    }

    // Stays on the stack through easy_perform, as verificarValidade writes to it.
    VerificacaoValidade validade{&curl, c};
    // Handles go from call to call: nothing of a previous call's checks stays set.
    curl.easy_setopt(c, CURLOPT_PREREQFUNCTION, static_cast<curl_prereq_callback>(nullptr));
    curl.easy_setopt(c, CURLOPT_PREREQDATA, static_cast<void*>(nullptr));
    // Plain HTTP leaves the TLS options untouched; they do not apply to it.
    if (https) {
        if (!pino.empty()) {
            // The operator accepted this key for this server and port, by whatever name it is reached.
            curl.easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 0L);
            curl.easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 0L);
            curl.easy_setopt(c, CURLOPT_PINNEDPUBLICKEY, pino.c_str());
            curl.easy_setopt(c, CURLOPT_CERTINFO, 1L);
            curl.easy_setopt(c, CURLOPT_PREREQFUNCTION, static_cast<curl_prereq_callback>(verificarValidade));
            curl.easy_setopt(c, CURLOPT_PREREQDATA, static_cast<void*>(&validade));
        } else {
            curl.easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
            // 2 makes libcurl check that the certificate's name matches the host.
            curl.easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
            curl.easy_setopt(c, CURLOPT_PINNEDPUBLICKEY, static_cast<const char*>(nullptr));
            curl.easy_setopt(c, CURLOPT_CERTINFO, 0L);
            if (!ca.empty()) curl.easy_setopt(c, CURLOPT_CAINFO, ca.c_str());
        }
    }
    if (credenciais) {
        curl.easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl.easy_setopt(c, CURLOPT_USERNAME, usuario.c_str());
        curl.easy_setopt(c, CURLOPT_PASSWORD, senha.c_str());
    } else {
        // Cleared so that a call made after logging out does not carry the previous user's
        // credentials.
        curl.easy_setopt(c, CURLOPT_USERNAME, nullptr);
        curl.easy_setopt(c, CURLOPT_PASSWORD, nullptr);
    }

    const CURLcode rc = curl.easy_perform(c);
    long novas = 0;
    curl_off_t bytes = 0;
    // NUM_CONNECTS counts only the connections this transfer opened: 0 when a keep-alive
    // connection was reused. The counters are updated before falhar, so failed calls are counted
    // too.
    curl.easy_getinfo(c, CURLINFO_NUM_CONNECTS, &novas);
    curl.easy_getinfo(c, CURLINFO_SIZE_DOWNLOAD_T, &bytes);
    {
        std::lock_guard trava(fMutex);
        fConexoesAbertas += novas;
        fBytesRecebidos += bytes;
    }
    if (rc != CURLE_OK)
        falhar(rc, h.erro()[0] ? std::string(h.erro()) : std::string(curl.easy_strerror(rc)), https,
               validade.expirado);
    // The status is read only after a successful transfer, and any status, 500 included, is
    // returned for the caller to judge.
    curl.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &resposta.status);
    return resposta;
}
