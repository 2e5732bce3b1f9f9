#include "client/sync/TLeitorEmpresasSinc.h"

#include "model/ErroVORA.h"
#include "model/LeituraJson.h"
#include "model/TClasseBase.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace {

const char* const RespostaInvalida = "Resposta inválida do servidor.";

// The text is not what lerJsonLimitado would accept.
struct Invalido {};

constexpr int cCnpj = 0, cSincronizar = 1, cBase = 2, cCodigo = cBase + TLeitorEmpresasSinc::sistemas,
              cOpcoes = cCodigo + TLeitorEmpresasSinc::sistemas;

int sufixo(std::string_view s) {
    static constexpr std::string_view sufixos[TLeitorEmpresasSinc::sistemas] = {"KO", "LU", "TA", "WE", "MI"};
    for (int i = 0; i < TLeitorEmpresasSinc::sistemas; ++i)
        if (s == sufixos[i]) return i;
    return -1;
}

// The row member a key names, or -1.
int campoDe(std::string_view chave) {
    auto comSufixo = [&chave](std::string_view prefixo, int primeiro) {
        if (chave.size() != prefixo.size() + 2 || chave.substr(0, prefixo.size()) != prefixo) return -1;
        const int s = sufixo(chave.substr(prefixo.size()));
        return s < 0 ? -1 : primeiro + s;
    };
    if (chave == "cnpj") return cCnpj;
    if (chave == "sincronizar") return cSincronizar;
    int c = comSufixo("base", cBase);
    if (c < 0) c = comSufixo("codEmpresa", cCodigo);
    if (c < 0) c = comSufixo("quantidadeOpcoes", cOpcoes);
    return c;
}

void acrescentarUtf8(std::string& s, uint32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

class Leitor {
public:
    Leitor(std::string_view texto, TLeitorEmpresasSinc::Destino& destino)
        : p_(texto.data()), fim_(texto.data() + texto.size()), destino_(destino) {}

    void envelope() {
        // A byte order mark is skipped, as the document reader does.
        if (fim_ - p_ >= 1 && static_cast<unsigned char>(*p_) == 0xEF) {
            if (fim_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB ||
                static_cast<unsigned char>(p_[2]) != 0xBF)
                throw Invalido{};
            p_ += 3;
        }
        // Anything but an object is not an answer (and a malformed text fails the same way).
        if (proximo() != '{') throw Invalido{};
        entrar();
        bool temErro = false, temResultado = false;
        std::string erro;
        bool mais = !fechou('}');
        while (mais) {
            lerChave();
            if (chave_ == "error") {
                temErro = true;
                erro = textoDoMembro(false);
            } else if (chave_ == "result") {
                // A repeated member replaces the earlier one, as in the document.
                destino_.recomecar();
                temResultado = proximo() == '[';
                if (temResultado)
                    resultado();
                else
                    pular();
            } else {
                pular();
            }
            mais = continua('}');
        }
        sair();
        espacos();
        // The document reader takes a null byte for the end of the text.
        if (p_ != fim_ && *p_ != '\0') throw Invalido{};
        if (temErro) throw ErroVORA(erro);
        if (!temResultado) throw ErroVORA(RespostaInvalida);
    }

private:
    // "result": the return value is its last element.
    void resultado() {
        entrar();
        if (fechou(']')) return sair();
        do {
            destino_.recomecar();
            nivel();
            if (proximo() == '[')
                listagem();
            else
                pular();
        } while (continua(']'));
        sair();
    }

    void listagem() {
        entrar();
        if (fechou(']')) return sair();
        do {
            nivel();
            // The row is reused: its texts keep their room from one row to the next.
            TLeitorEmpresasSinc::Linha& l = linha_;
            l.cnpj.clear();
            l.sincronizar.clear();
            for (int s = 0; s < TLeitorEmpresasSinc::sistemas; ++s) {
                l.base[s].clear();
                l.codEmpresa[s].clear();
            }
            l.temOpcoes.fill(false);
            l.opcoes.fill(0);
            if (proximo() == '{')
                linha(l);
            else
                pular();
            destino_.linha(l);
        } while (continua(']'));
        sair();
    }

    void linha(TLeitorEmpresasSinc::Linha& l) {
        entrar();
        if (fechou('}')) return sair();
        do {
            lerChave();
            const int c = campoDe(chave_);
            if (c < 0) {
                pular();
            } else if (c >= cOpcoes) {
                const int s = c - cOpcoes;
                l.temOpcoes[s] = true;
                l.opcoes[s] = TClasseBase::inteiroDoTexto(textoDoMembro(true));
            } else {
                std::string& destino = c == cCnpj          ? l.cnpj
                                       : c == cSincronizar ? l.sincronizar
                                       : c < cCodigo       ? l.base[c - cBase]
                                                           : l.codEmpresa[c - cCodigo];
                if (proximo() == '"') {
                    nivel();
                    lerString(destino);
                } else {
                    destino = textoDoMembro(true);
                }
            }
        } while (continua('}'));
        sair();
    }

    // A member's value as text: a string unquoted; otherwise its JSON form, as TClasseBase
    // (comoValor) or the service's failure text gives it. Anything but a string or a plain whole
    // number is rare enough to be read back by the document reader.
    std::string textoDoMembro(bool comoValor) {
        std::string t;
        nivel();
        if (proximo() == '"') {
            lerString(t);
            return t;
        }
        const char* inicio = p_;
        bool inteiro = false;
        if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) {
            numero(inteiro);
        } else {
            pular();
        }
        const std::string_view bruto(inicio, static_cast<size_t>(p_ - inicio));
        if (inteiro && comoValor) {
            // Inside 64 bits a whole number's text is its token ("-0" aside); beyond, it is a float.
            if (bruto == "-0") return "0";
            bool cabe = false;
            if (bruto.front() == '-') {
                int64_t v = 0;
                cabe = std::from_chars(bruto.data(), bruto.data() + bruto.size(), v).ec == std::errc();
            } else {
                uint64_t v = 0;
                cabe = std::from_chars(bruto.data(), bruto.data() + bruto.size(), v).ec == std::errc();
            }
            if (cabe) return std::string(bruto);
        }
        const nlohmann::ordered_json v = nlohmann::ordered_json::parse(bruto, nullptr, false);
        if (v.is_discarded()) throw Invalido{};
        return comoValor ? TClasseBase::textoDoValor(v) : v.dump();
    }

    // --- the grammar -----------------------------------------------------------------------------

    void espacos() {
        while (p_ != fim_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r'))
            ++p_;
    }
    // The next significant character (not consumed).
    char proximo() {
        espacos();
        if (p_ == fim_) throw Invalido{};
        return *p_;
    }
    // A value or key at the current depth: the document reader refuses one deeper than its limit.
    void nivel() const {
        if (profundidade_ > vora::profundidadeMaximaJson) throw Invalido{};
    }
    // Opens the container at p_ (its value was checked by nivel where it stands).
    void entrar() {
        nivel();
        ++p_;
        ++profundidade_;
    }
    void sair() { --profundidade_; }
    // An empty container closes at once.
    bool fechou(char fecho) {
        if (proximo() != fecho) return false;
        ++p_;
        return true;
    }
    // After an element: ',' and another, or the closing character.
    bool continua(char fecho) {
        const char c = proximo();
        ++p_;
        if (c == ',') return true;
        if (c == fecho) return false;
        throw Invalido{};
    }
    void lerChave() {
        nivel();
        if (proximo() != '"') throw Invalido{};
        lerString(chave_);
        if (proximo() != ':') throw Invalido{};
        ++p_;
    }

    // Any value, checked and skipped.
    void pular() {
        nivel();
        switch (proximo()) {
        case '{':
            entrar();
            if (fechou('}')) return sair();
            do {
                lerChave();
                pular();
            } while (continua('}'));
            return sair();
        case '[':
            entrar();
            if (fechou(']')) return sair();
            do {
                pular();
            } while (continua(']'));
            return sair();
        case '"':
            lerString(descarte_);
            return;
        case 't':
            return literal("true");
        case 'f':
            return literal("false");
        case 'n':
            return literal("null");
        default: {
            bool inteiro = false;
            return numero(inteiro);
        }
        }
    }

    void literal(std::string_view l) {
        if (static_cast<size_t>(fim_ - p_) < l.size() || std::string_view(p_, l.size()) != l)
            throw Invalido{};
        p_ += l.size();
    }

    bool digito() const { return p_ != fim_ && *p_ >= '0' && *p_ <= '9'; }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    void numero(bool& inteiro) {
        const char* inicio = p_;
        lerNumero(inteiro);
        // A number too large for a double is refused by the document reader; whole numbers of up
        // to 18 digits always fit, anything else is checked by it (rare in a listing).
        const auto tamanho = static_cast<size_t>(p_ - inicio);
        if (!inteiro || tamanho > 18)
            if (nlohmann::ordered_json::parse(std::string_view(inicio, tamanho), nullptr, false)
                    .is_discarded())
                throw Invalido{};
    }

    void lerNumero(bool& inteiro) {
        if (*p_ == '-') ++p_;
        if (!digito()) throw Invalido{};
        if (*p_++ != '0')
            while (digito())
                ++p_;
        inteiro = true;
        if (p_ != fim_ && *p_ == '.') {
            inteiro = false;
            ++p_;
            if (!digito()) throw Invalido{};
            while (digito())
                ++p_;
        }
        if (p_ != fim_ && (*p_ == 'e' || *p_ == 'E')) {
            inteiro = false;
            ++p_;
            if (p_ != fim_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!digito()) throw Invalido{};
            while (digito())
                ++p_;
        }
    }

    int hex4() {
        if (fim_ - p_ < 4) throw Invalido{};
        int v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= c - '0';
            else if (c >= 'a' && c <= 'f')
                v |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                v |= c - 'A' + 10;
            else
                throw Invalido{};
        }
        return v;
    }

    // The string at p_ (its opening quote), decoded into `destino`: escapes resolved, UTF-8
    // checked as the document reader checks it (no overlong forms, no surrogates, nothing past
    // U+10FFFF, no raw control characters).
    void lerString(std::string& destino) {
        destino.clear();
        ++p_;
        for (;;) {
            const char* corrida = p_;
            while (p_ != fim_) {
                const auto c = static_cast<unsigned char>(*p_);
                if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
                ++p_;
            }
            destino.append(corrida, static_cast<size_t>(p_ - corrida));
            if (p_ == fim_) throw Invalido{};
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return;
            }
            if (c < 0x20) throw Invalido{};
            if (c == '\\') {
                escape(destino);
                continue;
            }
            utf8(destino);
        }
    }

    void escape(std::string& destino) {
        ++p_;
        if (p_ == fim_) throw Invalido{};
        switch (*p_++) {
        case '"':
            destino += '"';
            return;
        case '\\':
            destino += '\\';
            return;
        case '/':
            destino += '/';
            return;
        case 'b':
            destino += '\b';
            return;
        case 'f':
            destino += '\f';
            return;
        case 'n':
            destino += '\n';
            return;
        case 'r':
            destino += '\r';
            return;
        case 't':
            destino += '\t';
            return;
        case 'u':
            break;
        default:
            throw Invalido{};
        }
        uint32_t c = static_cast<uint32_t>(hex4());
        if (c >= 0xDC00 && c <= 0xDFFF) throw Invalido{};
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (fim_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') throw Invalido{};
            p_ += 2;
            const auto baixo = static_cast<uint32_t>(hex4());
            if (baixo < 0xDC00 || baixo > 0xDFFF) throw Invalido{};
            c = 0x10000 + ((c - 0xD800) << 10) + (baixo - 0xDC00);
        }
        acrescentarUtf8(destino, c);
    }

    // One multi-byte UTF-8 sequence, copied when well formed.
    void utf8(std::string& destino) {
        const auto b0 = static_cast<unsigned char>(*p_);
        int seguintes = 0;
        unsigned char min = 0x80, max = 0xBF; // the range of the second byte
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            seguintes = 1;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            seguintes = 2;
            if (b0 == 0xE0) min = 0xA0;
            if (b0 == 0xED) max = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            seguintes = 3;
            if (b0 == 0xF0) min = 0x90;
            if (b0 == 0xF4) max = 0x8F;
        } else {
            throw Invalido{};
        }
        if (fim_ - p_ <= seguintes) throw Invalido{};
        for (int i = 1; i <= seguintes; ++i) {
            const auto b = static_cast<unsigned char>(p_[i]);
            if (b < (i == 1 ? min : 0x80) || b > (i == 1 ? max : 0xBF)) throw Invalido{};
        }
        destino.append(p_, static_cast<size_t>(seguintes + 1));
        p_ += seguintes + 1;
    }

    const char* p_;
    const char* fim_;
    TLeitorEmpresasSinc::Destino& destino_;
    TLeitorEmpresasSinc::Linha linha_;
    int profundidade_ = 0;
    std::string chave_;
    std::string descarte_;
};

} // namespace

void TLeitorEmpresasSinc::ler(std::string_view resposta, Destino& destino) {
    try {
        Leitor(resposta, destino).envelope();
    } catch (const Invalido&) {
        throw ErroVORA(RespostaInvalida);
    }
}

std::vector<TLeitorEmpresasSinc::Linha> TLeitorEmpresasSinc::ler(std::string_view resposta) {
    struct Lista : Destino {
        std::vector<Linha> linhas;
        void recomecar() override { linhas.clear(); }
        void linha(const Linha& l) override { linhas.push_back(l); }
    } lista;
    ler(resposta, lista);
    return std::move(lista.linhas);
}
