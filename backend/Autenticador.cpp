#include "backend/Autenticador.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>

#include "backend/Consulta.h"
#include "backend/Contexto.h"
#include "backend/ErroProtocolo.h"

namespace {

const char* const textoAutenticacao = "Autenticação necessária: informe usuário e senha válidos.";
const char* const textoBloqueio =
    "Muitas tentativas de acesso sem sucesso. Tente novamente em alguns minutos.";

std::string minusculo(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

constexpr int falhasPorEndereco = 20;
constexpr auto janelaEndereco = std::chrono::minutes(5);

} // namespace

Autenticador::Autenticador(Contexto& ctx)
    : ctx_(ctx), hash_(static_cast<uint64_t>(ctx.config().inteiro("password_hash_passes", 3)),
                       static_cast<size_t>(ctx.config().inteiro("password_hash_memory_kib", 65536)) * 1024) {
    randombytes_buf(pimenta_, sizeof pimenta_);
}

std::string Autenticador::chaveCache(const std::string& loginMinusculo, const std::string& senha) const {
    unsigned char h[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_state st;
    crypto_hash_sha256_init(&st);
    crypto_hash_sha256_update(&st, pimenta_, sizeof pimenta_);
    crypto_hash_sha256_update(&st, reinterpret_cast<const unsigned char*>(senha.data()), senha.size());
    crypto_hash_sha256_final(&st, h);
    return loginMinusculo + '\0' + std::string(reinterpret_cast<char*>(h), sizeof h);
}

void Autenticador::esquecerCache() {
    std::lock_guard<std::mutex> g(m_);
    cache_.clear();
}

Autenticador::Resultado Autenticador::verificar(const std::string& login, const std::string& senha,
                                                const std::string& endereco, Chamador& chamador) {
    const std::string chaveLogin = minusculo(login);
    const Ponto agora = ctx_.relogio().agora();
    {
        std::lock_guard<std::mutex> g(m_);
        auto e = porEndereco_.find(endereco);
        if (e != porEndereco_.end() && e->second.bloqueadoAte > agora) return Resultado::Bloqueado;
        auto l = porLogin_.find(chaveLogin);
        if (l != porLogin_.end() && l->second.bloqueadoAte > agora) return Resultado::Bloqueado;
    }

    bool existe = false;
    std::string hash;
    int64_t versao = 0;
    {
        auto con = ctx_.banco().ler();
        Consulta q(*con,
                   "SELECT id, login, password_hash, password_version, group_id FROM users WHERE login = ?",
                   login);
        if (q.proxima()) {
            existe = true;
            chamador.id = q.inteiro(0);
            chamador.login = q.texto(1);
            hash = q.texto(2);
            versao = q.inteiro64(3);
            chamador.grupo = q.inteiro(4);
        }
    }

    const std::string chave = chaveCache(chaveLogin, senha);
    if (existe) {
        std::lock_guard<std::mutex> g(m_);
        auto c = cache_.find(chave);
        if (c != cache_.end()) {
            if (c->second.id == chamador.id && c->second.versao == versao && c->second.expira > agora) {
                porLogin_.erase(chaveLogin);
                return Resultado::Ok;
            }
            cache_.erase(c);
        }
    }

    bool ok = false;
    if (existe && !hash.empty() && login.find(':') == std::string::npos) {
        ok = hash_.verificar(hash, senha);
    } else {
        hash_.verificarFicticio(senha);
    }

    if (!ok) {
        registrarFalha(chaveLogin, endereco, agora);
        return Resultado::Falhou;
    }
    std::lock_guard<std::mutex> g(m_);
    porLogin_.erase(chaveLogin);
    if (cache_.size() > 10000) {
        for (auto it = cache_.begin(); it != cache_.end();) {
            if (it->second.expira <= agora)
                it = cache_.erase(it);
            else
                ++it;
        }
    }
    auto segundos = ctx_.config().inteiro("auth_cache_seconds", 300);
    if (segundos > 0) cache_[chave] = Cache{chamador.id, versao, agora + std::chrono::seconds(segundos)};
    return Resultado::Ok;
}

void Autenticador::registrarFalha(const std::string& login, const std::string& endereco, Ponto agora) {
    const int maximo = static_cast<int>(ctx_.config().inteiro("login_max_failures", 5));
    const auto bloqueio = std::chrono::minutes(ctx_.config().inteiro("login_lock_minutes", 5));
    bool bloqueouLogin = false, bloqueouEndereco = false;
    {
        std::lock_guard<std::mutex> g(m_);
        // Invented logins and addresses must not grow these tables without bound.
        if (porLogin_.size() > 10000)
            std::erase_if(porLogin_, [&](const auto& x) { return x.second.bloqueadoAte <= agora; });
        if (porEndereco_.size() > 10000)
            std::erase_if(porEndereco_, [&](const auto& x) {
                return x.second.bloqueadoAte <= agora &&
                       (x.second.falhas.empty() || x.second.falhas.back() <= agora - janelaEndereco);
            });
        Falhas& f = porLogin_[login];
        if (++f.consecutivas >= maximo) {
            f.consecutivas = 0;
            f.bloqueadoAte = agora + bloqueio;
            bloqueouLogin = true;
        }
        Endereco& e = porEndereco_[endereco];
        e.falhas.push_back(agora);
        while (!e.falhas.empty() && e.falhas.front() <= agora - janelaEndereco)
            e.falhas.pop_front();
        if (static_cast<int>(e.falhas.size()) >= falhasPorEndereco) {
            e.falhas.clear();
            e.bloqueadoAte = agora + janelaEndereco;
            bloqueouEndereco = true;
        }
    }
    ctx_.log().escrever(RegistroLog::aviso, "Falha de autenticação do usuário '" + login +
                                                "' a partir do endereço " + endereco + ".");
    if (bloqueouLogin)
        ctx_.log().escrever(RegistroLog::aviso, "Usuário '" + login + "' bloqueado por " +
                                                    std::to_string(bloqueio.count()) +
                                                    " minuto(s) após falhas consecutivas de autenticação.");
    if (bloqueouEndereco)
        ctx_.log().escrever(RegistroLog::aviso,
                            "Endereço " + endereco +
                                " bloqueado por 5 minutos após repetidas falhas de autenticação.");
}

Chamador Autenticador::autenticarBasic(const std::string& cabecalho, const std::string& endereco) {
    const std::string prefixo = "basic ";
    if (cabecalho.size() <= prefixo.size() || minusculo(cabecalho.substr(0, prefixo.size())) != prefixo)
        throw ErroProtocolo(401, textoAutenticacao);
    std::string b64 = cabecalho.substr(prefixo.size());
    b64.erase(0, b64.find_first_not_of(' '));
    std::string bin(b64.size(), '\0');
    size_t len = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bin.data()), bin.size(), b64.data(), b64.size(),
                          " ", &len, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        throw ErroProtocolo(401, textoAutenticacao);
    bin.resize(len);
    size_t dois = bin.find(':');
    if (dois == std::string::npos) throw ErroProtocolo(401, textoAutenticacao);
    Chamador c;
    switch (verificar(bin.substr(0, dois), bin.substr(dois + 1), endereco, c)) {
    case Resultado::Ok:
        return c;
    case Resultado::Bloqueado:
        throw ErroProtocolo(401, textoBloqueio);
    default:
        throw ErroProtocolo(401, textoAutenticacao);
    }
}
