#include "client/server/TDSRestConnection.h"

#include "client/server/ApiCurl.h"
#include "client/server/ErroTransporte.h"
#include "client/server/TDSRestCommand.h"
#include "client/server/TPoolCurl.h"
#include "model/Texto.h"

#include <cctype>
#include <charconv>
#include <cstring>

namespace {

constexpr unsigned long long maiorReserva = 256ull << 20;

size_t receberCorpo(char* dados, size_t tamanho, size_t n, void* destino) {
    static_cast<std::string*>(destino)->append(dados, tamanho * n);
    return tamanho * n;
}

// Keeps the reason phrase of the last status line ("HTTP/1.1 404 Not Found"), and makes room for
// the announced body at once: a listing of several megabytes would otherwise be copied each time
// the text outgrows its room.
size_t receberCabecalho(char* dados, size_t tamanho, size_t n, void* destino) {
    const size_t total = tamanho * n;
    auto& resposta = *static_cast<TRespostaREST*>(destino);
    std::string linha(dados, total);
    if (linha.rfind("HTTP/", 0) == 0) {
        auto& motivo = resposta.motivo;
        motivo.clear();
        auto p = linha.find(' ');
        if (p != std::string::npos) p = linha.find(' ', p + 1);
        if (p != std::string::npos) {
            motivo = vora::aparar(linha.substr(p + 1));
        }
    } else if (vora::minusculas(linha.substr(0, 15)) == "content-length:") {
        const std::string valor = vora::aparar(linha.substr(15));
        unsigned long long tamanhoCorpo = 0;
        const auto [fim, erro] = std::from_chars(valor.data(), valor.data() + valor.size(), tamanhoCorpo);
        // Only a sensible size is trusted; the text grows as it arrives anyway.
        if (erro == std::errc() && fim == valor.data() + valor.size() && tamanhoCorpo <= maiorReserva)
            resposta.corpo.reserve(static_cast<size_t>(tamanhoCorpo));
    }
    return total;
}

} // namespace

// libcurl is loaded by the first request, not here: the connection exists from the start.
TDSRestConnection::TDSRestConnection() = default;

TDSRestConnection::~TDSRestConnection() = default;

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

size_t TDSRestConnection::handlesCriados() const {
    std::lock_guard trava(fMutex);
    return fPool ? fPool->handles() : 0;
}

std::string TDSRestConnection::url(const std::string& caminho) const {
    // A bare IPv6 address needs brackets inside a URL.
    std::string h = fHost;
    if (h.find(':') != std::string::npos && h.front() != '[') h = "[" + h + "]";
    return "http://" + h + ":" + std::to_string(fPort) + caminho;
}

TPoolCurl& TDSRestConnection::pool() {
    std::lock_guard trava(fMutex);
    if (!fPool) fPool = std::make_unique<TPoolCurl>();
    return *fPool;
}

TRespostaREST TDSRestConnection::executar(const std::string& verbo, const std::string& caminho,
                                          const std::string& corpo, bool temCorpo) {
    // What this call sends, read once: a change made meanwhile (new credentials) is for the next.
    std::string endereco, usuario, senha;
    bool credenciais = false;
    long conectar = 0, comunicar = 0;
    {
        std::lock_guard trava(fMutex);
        endereco = url(caminho);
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
    h.erro()[0] = 0;
    curl.easy_setopt(c, CURLOPT_URL, endereco.c_str());
    curl.easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, conectar);
    curl.easy_setopt(c, CURLOPT_TIMEOUT_MS, comunicar);
    curl.easy_setopt(c, CURLOPT_WRITEFUNCTION, receberCorpo);
    curl.easy_setopt(c, CURLOPT_WRITEDATA, &resposta.corpo);
    curl.easy_setopt(c, CURLOPT_HEADERFUNCTION, receberCabecalho);
    curl.easy_setopt(c, CURLOPT_HEADERDATA, &resposta);

    if (verbo == "GET") {
        curl.easy_setopt(c, CURLOPT_CUSTOMREQUEST, nullptr);
        curl.easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        curl.easy_setopt(c, CURLOPT_CUSTOMREQUEST, verbo == "POST" ? nullptr : verbo.c_str());
        curl.easy_setopt(c, CURLOPT_POST, 1L);
        curl.easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(temCorpo ? corpo.size() : 0));
        curl.easy_setopt(c, CURLOPT_POSTFIELDS, temCorpo ? corpo.c_str() : "");
    }

    if (credenciais) {
        curl.easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl.easy_setopt(c, CURLOPT_USERNAME, usuario.c_str());
        curl.easy_setopt(c, CURLOPT_PASSWORD, senha.c_str());
    } else {
        curl.easy_setopt(c, CURLOPT_USERNAME, nullptr);
        curl.easy_setopt(c, CURLOPT_PASSWORD, nullptr);
    }

    const CURLcode rc = curl.easy_perform(c);
    long novas = 0;
    if (curl.easy_getinfo(c, CURLINFO_NUM_CONNECTS, &novas) == CURLE_OK) {
        std::lock_guard trava(fMutex);
        fConexoesAbertas += novas;
    }
    if (rc != CURLE_OK)
        throw ErroTransporte(h.erro()[0] ? std::string(h.erro()) : std::string(curl.easy_strerror(rc)));
    curl.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &resposta.status);
    return resposta;
}
