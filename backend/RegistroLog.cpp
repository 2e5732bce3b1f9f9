#include "backend/RegistroLog.h"

#include <cstdio>

#include "backend/DataHora.h"
#include "backend/Relogio.h"
#include "backend/Transacao.h"
#include "backend/log/TRepositorioLog.h"

namespace {

// What reaches the log is shown as text: control characters (but line feed and tab), bytes that
// are not UTF-8 and the invisible direction overrides are written as \xHH or \uHHHH, so that no
// text (a program's output, a login) can reorder, hide or forge what the operator reads.
std::string visivel(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string r;
    r.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) {
                r += "\\x";
                r += hex[c >> 4];
                r += hex[c & 15];
            } else {
                r += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        const size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        uint32_t cp = 0;
        bool valido = len > 0 && i + len <= n;
        if (valido) {
            cp = c & (0xFF >> (len + 1));
            for (size_t k = 1; k < len; ++k) {
                if ((p[i + k] & 0xC0) != 0x80) valido = false;
                cp = (cp << 6) | (p[i + k] & 0x3F);
            }
            const uint32_t minimo = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
            valido = valido && cp >= minimo && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        }
        if (!valido) {
            r += "\\x";
            r += hex[c >> 4];
            r += hex[c & 15];
            ++i;
            continue;
        }
        const bool invisivel = (cp >= 0x80 && cp <= 0x9F) || (cp >= 0x202A && cp <= 0x202E) ||
                               (cp >= 0x2066 && cp <= 0x2069) || cp == 0x200E || cp == 0x200F || cp == 0x061C;
        if (invisivel) {
            char b[12]; // room for any code point, as the compiler cannot see cp is below 0x10000 here
            std::snprintf(b, sizeof b, "\\u%04X", static_cast<unsigned>(cp));
            r += b;
        } else {
            r.append(s, i, len);
        }
        i += len;
    }
    return r;
}

} // namespace

RegistroLog::RegistroLog(BancoDados& banco, Relogio& relogio, bool depuracao)
    : banco_(banco), relogio_(relogio), depuracao_(depuracao) {}

int64_t RegistroLog::escrever(int32_t tipo, const std::string& texto,
                              const nlohmann::ordered_json* requisicao, int64_t agendamento, int64_t tarefa) {
    Transacao t(banco_);
    int64_t id = escrever(t.conexao(), tipo, texto, requisicao, agendamento, tarefa);
    t.confirmar();
    return id;
}

int64_t RegistroLog::escrever(Conexao& con, int32_t tipo, const std::string& texto,
                              const nlohmann::ordered_json* requisicao, int64_t agendamento, int64_t tarefa) {
    std::optional<std::string> req;
    if (requisicao && !requisicao->is_null())
        req = requisicao->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return TRepositorioLog(con).inserir(relogio_.local().iso(), tipo, visivel(texto), req, agendamento,
                                        tarefa);
}

void RegistroLog::depurar(const std::string& texto) {
    if (depuracao_) escrever(depuracao, texto);
}
