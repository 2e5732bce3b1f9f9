/*
 * Chooses a response encoding from Accept-Encoding and compresses bodies with zstd or gzip in
 * place. escolher walks the comma list, marks zstd and gzip as accepted unless their weight is
 * zero, and prefers zstd over gzip whatever the order or weights. comprimir dispatches to one
 * codec. Each codec writes into a buffer taken from ReservaCorpos and, only on success, returns
 * the old body there and moves the result in, so a failure leaves the body as it was.
 */
#include "backend/Compressao.h"

#include "backend/ReservaCorpos.h"

#include <zlib.h>
#include <zstd.h>

#include <cstdlib>
#include <memory>

namespace {

// Only spaces and tabs are trimmed.
std::string_view aparar(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool iguaisSemCaixa(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

// "q=0", "q=0.0", "q=0.000": refused (RFC 9110, 12.4.2).
bool pesoZero(std::string_view parametros) {
    while (!parametros.empty()) {
        const size_t fim = parametros.find(';');
        std::string_view p = aparar(parametros.substr(0, fim));
        parametros = fim == std::string_view::npos ? std::string_view() : parametros.substr(fim + 1);
        // Parameters other than q are skipped; "q=0.5" passes this test, and its '5' then makes it
        // not zero.
        if (p.size() < 2 || (p[0] | 0x20) != 'q' || p[1] != '=') continue;
        p.remove_prefix(2);
        // Zero only when the value starts with '0' and continues with dots and zeros alone; "q=1"
        // or an empty value counts as accepted.
        if (p.empty() || p[0] != '0') return false;
        for (char ch : p.substr(1))
            if (ch != '.' && ch != '0') return false;
        return true;
    }
    // No q parameter means full weight.
    return false;
}

// Level 1: the server writes a listing at a few hundred MB/s, and compressing must cost it far
// less than that; level 1 still takes JSON to about a tenth.
bool comprimirZstd(std::string& corpo) {
    // One context per thread, created once and reused across calls; if creation fails, every later
    // call on that thread reports failure.
    thread_local std::unique_ptr<ZSTD_CCtx, size_t (*)(ZSTD_CCtx*)> contexto(ZSTD_createCCtx(),
                                                                             ZSTD_freeCCtx);
    if (!contexto) return false;
    ZSTD_CCtx_setParameter(contexto.get(), ZSTD_c_compressionLevel, 1);
    ZSTD_CCtx_setParameter(contexto.get(), ZSTD_c_checksumFlag, 1);
    std::string saida = ReservaCorpos::tomar();
    // The output is sized to zstd's worst-case bound so a single compress2 call always fits.
    saida.resize(ZSTD_compressBound(corpo.size()));
    const size_t n = ZSTD_compress2(contexto.get(), saida.data(), saida.size(), corpo.data(), corpo.size());
    if (ZSTD_isError(n)) return false;
    saida.resize(n);
    ReservaCorpos::devolver(std::move(corpo));
    corpo = std::move(saida);
    return true;
}

bool comprimirGzip(std::string& corpo) {
    z_stream z{};
    // 15 + 16: a gzip wrapper, not zlib's.
    if (deflateInit2(&z, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    std::string saida = ReservaCorpos::tomar();
    // deflateBound sizes the output so one deflate with Z_FINISH can complete; any result other
    // than Z_STREAM_END counts as failure and leaves corpo untouched.
    saida.resize(deflateBound(&z, static_cast<uLong>(corpo.size())));
    z.next_in = reinterpret_cast<Bytef*>(corpo.data());
    z.avail_in = static_cast<uInt>(corpo.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = static_cast<uInt>(saida.size());
    const int rc = deflate(&z, Z_FINISH);
    const size_t n = z.total_out;
    deflateEnd(&z);
    if (rc != Z_STREAM_END) return false;
    saida.resize(n);
    ReservaCorpos::devolver(std::move(corpo));
    corpo = std::move(saida);
    return true;
}

} // namespace

Compressao::Codificacao Compressao::escolher(std::string_view aceitas) {
    bool zstd = false, gzip = false;
    while (!aceitas.empty()) {
        const size_t fim = aceitas.find(',');
        std::string_view item = aceitas.substr(0, fim);
        aceitas = fim == std::string_view::npos ? std::string_view() : aceitas.substr(fim + 1);
        const size_t pv = item.find(';');
        const std::string_view token = aparar(item.substr(0, pv));
        // No ';' means accepted. A later mention of a coding overrides an earlier one, so "gzip,
        // gzip;q=0" refuses gzip.
        const bool aceita = pv == std::string_view::npos || !pesoZero(item.substr(pv + 1));
        if (iguaisSemCaixa(token, "zstd")) zstd = aceita;
        if (iguaisSemCaixa(token, "gzip") || iguaisSemCaixa(token, "x-gzip")) gzip = aceita;
    }
    return zstd ? Codificacao::Zstd : gzip ? Codificacao::Gzip : Codificacao::Identidade;
}

const char* Compressao::nome(Codificacao c) {
    switch (c) {
    case Codificacao::Zstd:
        return "zstd";
    case Codificacao::Gzip:
        return "gzip";
    default:
        return "identity";
    }
}

bool Compressao::comprimir(std::string& corpo, Codificacao c) {
    // zlib counts in 32 bits.
    if (c == Codificacao::Gzip && corpo.size() > (1u << 31)) return false;
    if (c == Codificacao::Zstd) return comprimirZstd(corpo);
    if (c == Codificacao::Gzip) return comprimirGzip(corpo);
    // Identidade compresses nothing, and false leaves the body as it is.
    return false;
}
