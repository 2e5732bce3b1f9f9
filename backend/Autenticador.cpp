/*
 * Checks Basic credentials against stored password hashes, keeping a cache of verified credentials
 * and lockouts after repeated failures. verificar first looks in the cache, keyed by the
 * lowercased login and a peppered SHA-256 of the password. A hit from the same database generation
 * answers at once. Otherwise the user is read, and either the cached entry is confirmed or a full
 * hash check runs. Failures go to registrarFalha, which counts consecutive failures per folded
 * login and address, plus failures per address in a five-minute window. m_ guards cache_,
 * porLogin_ and porEndereco_, and it is not held during the database read or the hash computation.
 */
#include "backend/Autenticador.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "backend/BancoDados.h"
#include "backend/ChaveLogin.h"
#include "backend/Configuracao.h"
#include "backend/ErroProtocolo.h"
#include "backend/LeitorJson.h"
#include "backend/RegistroLog.h"
#include "backend/Relogio.h"
#include "backend/cadastro/TRepositorioCadastros.h"
#include "model/Texto.h"

namespace {

// Only a lockout gets a different 401 text; malformed headers, unknown users and wrong passwords
// share this one.
const char* const textoAutenticacao = "Autenticação necessária: informe usuário e senha válidos.";
const char* const textoBloqueio =
    "Muitas tentativas de acesso sem sucesso. Tente novamente em alguns minutos.";

// Login names come from the Authorization header as raw bytes: the log keeps them readable and
// unambiguous, bytes outside valid UTF-8 and control characters written as \xHH.
std::string paraLog(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string r;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t i = 0, n = s.size();
    auto escapar = [&](unsigned char c) {
        r += "\\x";
        r += hex[c >> 4];
        r += hex[c & 15];
    };
    while (i < n) {
        unsigned char c = p[i];
        // Sequence length from the lead byte: 1 for ASCII, 2 to 4 for a lead byte, and 0 for a
        // continuation byte or an invalid lead.
        size_t len = c < 0x80             ? 1
                     : (c & 0xE0) == 0xC0 ? 2
                     : (c & 0xF0) == 0xE0 ? 3
                     : (c & 0xF8) == 0xF0 ? 4
                                          : 0;
        if (len == 1) {
            // Backslash is escaped too, so a login typed as a literal "\x41" cannot pass for an
            // escape.
            if (c < 0x20 || c == 0x7F || c == '\\')
                escapar(c);
            else
                r += static_cast<char>(c);
            ++i;
            continue;
        }
        // For a truncated or invalid sequence only the lead byte is escaped and scanning resumes
        // at the next byte: the bytes C3 41 become "\xC3A".
        if (len == 0 || i + len > n || !LeitorJson::utf8Valido(s.substr(i, len))) {
            escapar(c);
            ++i;
            continue;
        }
        r.append(s, i, len);
        i += len;
    }
    return r;
}

// Twenty failures from one address within five minutes lock that address for five minutes,
// whatever the logins.
constexpr int falhasPorEndereco = 20;
constexpr auto janelaEndereco = std::chrono::minutes(5);

} // namespace

// The memory setting is in KiB: the default 65536 becomes 67108864 bytes.
Autenticador::Autenticador(const Configuracao& config, BancoDados& banco, Relogio& relogio, RegistroLog& log)
    : config_(config), banco_(banco), relogio_(relogio), log_(log),
      hash_(static_cast<uint64_t>(config.inteiro("password_hash_passes", 3)),
            static_cast<size_t>(config.inteiro("password_hash_memory_kib", 65536)) * 1024) {
    // The pepper is drawn per process, so the same password gives different cache keys in
    // different processes.
    randombytes_buf(pimenta_, sizeof pimenta_);
}

std::string Autenticador::chaveCache(const std::string& loginMinusculo, const std::string& senha) const {
    unsigned char h[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_state st;
    crypto_hash_sha256_init(&st);
    crypto_hash_sha256_update(&st, pimenta_, sizeof pimenta_);
    crypto_hash_sha256_update(&st, reinterpret_cast<const unsigned char*>(senha.data()), senha.size());
    crypto_hash_sha256_final(&st, h);
    // The key is the lowercased login, a NUL, then the 32-byte digest; the cache holds no password
    // itself.
    return loginMinusculo + '\0' + std::string(reinterpret_cast<char*>(h), sizeof h);
}

void Autenticador::esquecerCache() {
    std::lock_guard<std::mutex> g(m_);
    cache_.clear();
}

void Autenticador::esquecerUsuario(int32_t id) {
    std::lock_guard<std::mutex> g(m_);
    // A linear scan: a user may have several entries, one per password or login spelling that was
    // verified.
    std::erase_if(cache_, [id](const auto& x) { return x.second.id == id; });
}

Autenticador::Resultado Autenticador::verificar(const std::string& login, const std::string& senha,
                                                const std::string& endereco, Chamador& chamador) {
    return verificar(login, senha, endereco, chamador, false);
}

Autenticador::Resultado Autenticador::verificar(const std::string& login, const std::string& senha,
                                                const std::string& endereco, Chamador& chamador,
                                                bool soMemoria) {
    const std::string chaveLogin = vora::minusculas(login);
    // Failures are counted by the folded login: "ADMIN" and "ＡＤＭＩＮ" are the same attempts as "admin".
    const std::string chaveBloqueio = ChaveLogin::de(login);
    const Ponto agora = relogio_.agora();
    const std::string chave = chaveCache(chaveLogin, senha);
    // Taken before the user is read, so a write committed meanwhile is seen next time.
    const uint64_t geracao = banco_.geracao();
    // Credentials verified before are checked first: a lock stops guessing, and a password known
    // to be right reveals nothing, so a session already verified is not cut by someone else's
    // failures from the same address.
    bool emCache = false;
    {
        std::lock_guard<std::mutex> g(m_);
        auto c = cache_.find(chave);
        // An expired entry counts as a miss and falls through to the lock check. A live entry from
        // the current generation means nothing was written since the user was last read, so no
        // read is needed.
        if (c != cache_.end() && c->second.expira > agora) {
            if (c->second.geracao == geracao) {
                chamador.id = c->second.id;
                chamador.login = c->second.login;
                chamador.grupo = c->second.grupo;
                chamador.versao = c->second.versao;
                return Resultado::Ok;
            }
            emCache = true;
        } else if (bloqueado(chaveBloqueio, endereco, agora)) {
            return Resultado::Bloqueado;
        }
    }

    bool existe = false;
    std::string hash;
    int64_t versao = 0;
    {
        auto con = banco_.ler();
        // The lookup uses the login as given. chamador is filled before the password is checked,
        // so it holds user data even when the result is Falhou.
        if (auto a = TRepositorioCadastros(*con).acesso(login)) {
            existe = true;
            chamador.id = a->id;
            chamador.login = std::move(a->login);
            hash = std::move(a->hash);
            versao = a->versao;
            chamador.grupo = a->grupo;
            chamador.versao = a->versao;
        }
    }

    // The entry is looked up again because m_ was released. Another thread may have erased or
    // replaced it meanwhile. It is accepted only if id, version and hash still match and it has
    // not expired. Refreshing the login, group and generation lets the next call skip the database
    // read.
    if (emCache) {
        std::lock_guard<std::mutex> g(m_);
        auto c = cache_.find(chave);
        if (existe && c != cache_.end() && c->second.id == chamador.id && c->second.versao == versao &&
            c->second.hash == hash && c->second.expira > agora) {
            c->second.login = chamador.login;
            c->second.grupo = chamador.grupo;
            c->second.geracao = geracao;
            return Resultado::Ok;
        }
        // In soMemoria mode the stale entry is left alone and nothing is counted.
        if (c != cache_.end() && !soMemoria) cache_.erase(c);
        // No longer what was verified: from here on an ordinary attempt.
        if (!soMemoria && bloqueado(chaveBloqueio, endereco, agora)) return Resultado::Bloqueado;
    }
    if (soMemoria) return Resultado::Falhou;

    bool ok = false;
    // Unknown users, users without a hash and logins containing ':' still go through
    // verificarFicticio. So every failure here costs one hash computation, whether or not the user
    // exists.
    if (existe && !hash.empty() && login.find(':') == std::string::npos) {
        ok = hash_.verificar(hash, senha);
    } else {
        hash_.verificarFicticio(senha);
    }

    if (!ok) {
        registrarFalha(login, endereco, agora);
        return Resultado::Falhou;
    }
    std::lock_guard<std::mutex> g(m_);
    // A success clears only the consecutive count of this login from this address; the address
    // window keeps its failures.
    porLogin_.erase(chaveBloqueio + '\0' + endereco);
    // Above 10000 entries only the expired ones are swept, so live entries can keep the cache
    // larger than that.
    if (cache_.size() > 10000) {
        for (auto it = cache_.begin(); it != cache_.end();) {
            if (it->second.expira <= agora)
                it = cache_.erase(it);
            else
                ++it;
        }
    }
    // Defaults to 300 seconds; zero or less verifies without caching.
    auto segundos = config_.inteiro("auth_cache_seconds", 300);
    if (segundos > 0)
        cache_[chave] = Cache{chamador.id,    versao,         hash,   agora + std::chrono::seconds(segundos),
                              chamador.login, chamador.grupo, geracao};
    return Resultado::Ok;
}

bool Autenticador::bloqueado(const std::string& chaveLogin, const std::string& endereco, Ponto agora) const {
    auto e = porEndereco_.find(endereco);
    // An address lock takes precedence over the per-login lock.
    if (e != porEndereco_.end() && e->second.bloqueadoAte > agora) return true;
    auto l = porLogin_.find(chaveLogin + '\0' + endereco);
    return l != porLogin_.end() && l->second.bloqueadoAte > agora;
}

// Mirrors the first step of verificar without comparing generations. An unknown user with
// well-formed credentials still gives true unless a lock applies.
bool Autenticador::exigeCalculo(const std::string& cabecalho, const std::string& endereco) {
    auto cred = credenciais(cabecalho);
    if (!cred) return false;
    const std::string chaveLogin = vora::minusculas(cred->first);
    const std::string chave = chaveCache(chaveLogin, cred->second);
    const Ponto agora = relogio_.agora();
    std::lock_guard<std::mutex> g(m_);
    auto c = cache_.find(chave);
    if (c != cache_.end() && c->second.expira > agora) return false;
    return !bloqueado(ChaveLogin::de(cred->first), endereco, agora);
}

void Autenticador::registrarFalha(const std::string& login, const std::string& endereco, Ponto agora) {
    // Defaults: five consecutive failures lock the login at that address for five minutes.
    const int maximo = static_cast<int>(config_.inteiro("login_max_failures", 5));
    const auto bloqueio = std::chrono::minutes(config_.inteiro("login_lock_minutes", 5));
    bool bloqueouLogin = false, bloqueouEndereco = false;
    {
        std::lock_guard<std::mutex> g(m_);
        // Invented logins and addresses must not grow these tables without bound.
        if (porLogin_.size() > 10000)
            std::erase_if(porLogin_, [&](const auto& x) { return x.second.bloqueadoAte <= agora; });
        // An address entry is pruned only when it is unlocked and its latest failure has left the
        // window.
        if (porEndereco_.size() > 10000)
            std::erase_if(porEndereco_, [&](const auto& x) {
                return x.second.bloqueadoAte <= agora &&
                       (x.second.falhas.empty() || x.second.falhas.back() <= agora - janelaEndereco);
            });
        // Only this address is locked out of the login: failures elsewhere never lock the owner out.
        Falhas& f = porLogin_[ChaveLogin::de(login) + '\0' + endereco];
        // With the default of 5, the fifth consecutive failure locks the login and the count
        // restarts from zero.
        if (++f.consecutivas >= maximo) {
            f.consecutivas = 0;
            f.bloqueadoAte = agora + bloqueio;
            bloqueouLogin = true;
        }
        Endereco& e = porEndereco_[endereco];
        e.falhas.push_back(agora);
        // A sliding window: failures older than five minutes drop off, and the twentieth within it
        // locks the address and empties the list.
        while (!e.falhas.empty() && e.falhas.front() <= agora - janelaEndereco)
            e.falhas.pop_front();
        if (static_cast<int>(e.falhas.size()) >= falhasPorEndereco) {
            e.falhas.clear();
            e.bloqueadoAte = agora + janelaEndereco;
            bloqueouEndereco = true;
        }
    }
    // Logged after m_ is released. Only the login goes through paraLog; the address is written as
    // received.
    log_.escrever(RegistroLog::aviso, "Falha de autenticação do usuário '" + paraLog(login) +
                                          "' a partir do endereço " + endereco + ".");
    if (bloqueouLogin)
        log_.escrever(RegistroLog::aviso, "Usuário '" + paraLog(login) + "' bloqueado no endereço " +
                                              endereco + " por " + std::to_string(bloqueio.count()) +
                                              " minuto(s) após falhas consecutivas de autenticação.");
    if (bloqueouEndereco)
        log_.escrever(RegistroLog::aviso,
                      "Endereço " + endereco +
                          " bloqueado por 5 minutos após repetidas falhas de autenticação.");
}

std::optional<std::pair<std::string, std::string>> Autenticador::credenciais(const std::string& cabecalho) {
    // The scheme is matched case-insensitively, and a header no longer than "basic " is rejected.
    const std::string prefixo = "basic ";
    if (cabecalho.size() <= prefixo.size() ||
        vora::minusculas(cabecalho.substr(0, prefixo.size())) != prefixo)
        return std::nullopt;
    std::string b64 = cabecalho.substr(prefixo.size());
    b64.erase(0, b64.find_first_not_of(' '));
    // Decoding never yields more bytes than it reads, so a buffer of the input's size suffices;
    // spaces inside the data are skipped.
    std::string bin(b64.size(), '\0');
    size_t len = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bin.data()), bin.size(), b64.data(), b64.size(),
                          " ", &len, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    bin.resize(len);
    size_t dois = bin.find(':');
    if (dois == std::string::npos) return std::nullopt;
    // Splits at the first ':', so the password may contain ':' and "user:" gives an empty
    // password.
    return std::make_pair(bin.substr(0, dois), bin.substr(dois + 1));
}

Chamador Autenticador::autenticarBasic(const std::string& cabecalho, const std::string& endereco) {
    auto cred = credenciais(cabecalho);
    if (!cred) throw ErroProtocolo(401, textoAutenticacao);
    Chamador c;
    switch (verificar(cred->first, cred->second, endereco, c)) {
    case Resultado::Ok:
        return c;
    case Resultado::Bloqueado:
        throw ErroProtocolo(401, textoBloqueio);
    default:
        throw ErroProtocolo(401, textoAutenticacao);
    }
}

// Never throws for bad credentials, so a caller can fall back to autenticarBasic when this gives
// nullopt.
std::optional<Chamador> Autenticador::autenticarEmMemoria(const std::string& cabecalho,
                                                          const std::string& endereco) {
    auto cred = credenciais(cabecalho);
    if (!cred) return std::nullopt;
    Chamador c;
    if (verificar(cred->first, cred->second, endereco, c, true) != Resultado::Ok) return std::nullopt;
    return c;
}
