/*
 * Checks how the server picks a response encoding from Accept-Encoding, and that compressed
 * listings decode to exactly the bytes sent unencoded. deZstd and deGzip decode bodies with zstd
 * and zlib directly, without the server's help. The second test adds enough demo data that every
 * listing passes the size at which compression starts. It then fetches each listing raw through
 * httplib with decompression off and compares Content-Encoding, Vary and the decoded bytes against
 * the plain answer.
 */
#include <gtest/gtest.h>
#include <zlib.h>
#include <zstd.h>

#include "backend/Compressao.h"
#include "model/TSincronizacao.h"
#include "tests/backend/ServidorTeste.h"

using nlohmann::ordered_json;
using Cod = Compressao::Codificacao;

namespace {

// Decodes one zstd frame into a buffer sized from the content size in the frame header. On any
// problem it returns a marker string instead of throwing, so a failing EXPECT_EQ prints the marker
// next to the expected body. A frame that does not declare its size gives "<sem tamanho>".
std::string deZstd(const std::string& z) {
    const unsigned long long n = ZSTD_getFrameContentSize(z.data(), z.size());
    if (n == ZSTD_CONTENTSIZE_ERROR || n == ZSTD_CONTENTSIZE_UNKNOWN) return "<sem tamanho>";
    std::string r(n, '\0');
    const size_t lidos = ZSTD_decompress(r.data(), r.size(), z.data(), z.size());
    // A decode that reports fewer bytes than the header declared also counts as invalid.
    return ZSTD_isError(lidos) || lidos != n ? "<zstd inválido>" : r;
}

std::string deGzip(const std::string& z) {
    z_stream s{};
    // Window bits 15 + 16 make zlib take the largest window and accept only a gzip wrapper, so a
    // raw deflate or zlib stream fails here.
    if (inflateInit2(&s, 15 + 16) != Z_OK) return "<zlib>";
    std::string r;
    char buf[65536];
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.data()));
    s.avail_in = static_cast<uInt>(z.size());
    int rc = Z_OK;
    // Inflates in 64 KiB passes until inflate stops returning Z_OK. Z_STREAM_END is success;
    // Z_BUF_ERROR on truncated input, or a data error, also leaves the loop and yields "<gzip
    // inválido>".
    while (rc == Z_OK) {
        s.next_out = reinterpret_cast<Bytef*>(buf);
        s.avail_out = sizeof buf;
        rc = inflate(&s, Z_NO_FLUSH);
        // Appends whatever this pass produced, including the last pass that reached the end of the
        // stream.
        r.append(buf, sizeof buf - s.avail_out);
    }
    inflateEnd(&s);
    return rc == Z_STREAM_END ? r : "<gzip inválido>";
}

// Raw view of one answer; status stays 0 when the request got no response, so the caller's status
// assertion fails.
struct Bruta {
    int status = 0;
    std::string corpo, codificacao, vary;
};

} // namespace

TEST(Compressao, EscolhaPeloAcceptEncoding) {
    // The expectations require the following: zstd beats gzip whatever the order or q values, as
    // long as its q is above zero; q=0 (also written 0.000, or with Q) excludes a coding; names
    // match case-insensitively but only as whole tokens; "x-gzip" counts as gzip; br, deflate and
    // "*" fall back to identity.
    const std::vector<std::pair<std::string, Cod>> casos = {
        {"", Cod::Identidade},
        {"identity", Cod::Identidade},
        {"br, deflate", Cod::Identidade},
        {"gzip, deflate", Cod::Gzip},
        {"x-gzip", Cod::Gzip},
        {"deflate, gzip, br, zstd", Cod::Zstd},
        {"ZSTD;q=0.5, gzip;q=1", Cod::Zstd},
        {"zstd;q=0, gzip", Cod::Gzip},
        {"zstd; q=0.000 ,gzip ;Q=0", Cod::Identidade},
        {"zstd;q=0.001", Cod::Zstd},
        {"zstdx, gzipped", Cod::Identidade},
        {"*", Cod::Identidade},
    };
    // The header is streamed into the failure message so the failing case is named.
    for (const auto& [cabecalho, esperada] : casos)
        EXPECT_EQ(Compressao::escolher(cabecalho), esperada) << cabecalho;
}

// Every listing that reaches the size compressed answers start at: the same bytes once decoded, in
// zstd and gzip; a client that asks for no encoding, or only for ones the server lacks, gets them
// as they are; small answers are never encoded.
TEST(Compressao, ListagensDecodificadasSaoOsMesmosBytes) {
    ServidorTeste s{{}, true};
    const std::string TAR = "TTarefaMetodos";
    // Copies of a demo task, so that one type's listing is large too.
    const ordered_json modelo = s.get(TAR, "getTarefasPorTipo", {"10010"}).resultado().at(0);
    for (int i = 0; i < 12; ++i) {
        ordered_json tarefa = modelo;
        // Id 0 and a distinct description per copy; each insert must answer a positive
        // "resultado".
        tarefa["id"] = 0;
        tarefa["descricao"] = "Script " + std::to_string(i);
        ASSERT_GT(s.post(TAR, "inserirTarefa", tarefa).resultado().value("resultado", -1), 0);
    }
    ordered_json bases = ordered_json::array();
    // Three systems' principal bases are stored and then processed, so that
    // getEmpresasSincronizacao has rows to list.
    for (const char* sigla : {"KORA", "LUVE", "TANE"}) {
        TSincronizacao b;
        b.setSistema(sigla);
        b.setBase("PRINCIPAL");
        b.setSincronizar("TRUE");
        bases.push_back(b.toJSON());
    }
    ASSERT_EQ(s.post(TAR, "inserirBasesSincronizacao", bases).status, 200);
    ASSERT_EQ(s.get(TAR, "processarSincronizacao").status, 200);

    httplib::Client cliente("127.0.0.1", s.porta());
    // With decompression off, r->body holds the bytes exactly as the server sent them.
    cliente.set_decompress(false);
    auto pedir = [&](const std::string& verbo, const std::string& caminho, const std::string& corpo,
                     const char* aceitas) {
        httplib::Headers h{{"Authorization", ServidorTeste::basic("admin", ServidorTeste::senhaAdmin)}};
        // A null aceitas sends no Accept-Encoding header at all, which is a different case from
        // sending "identity".
        if (aceitas) h.emplace("Accept-Encoding", aceitas);
        auto r = verbo == "GET" ? cliente.Get(caminho.c_str(), h)
                                : cliente.Post(caminho.c_str(), h, corpo, "text/plain;charset=UTF-8");
        Bruta b;
        if (!r) return b;
        b.status = r->status;
        b.corpo = r->body;
        b.codificacao = r->get_header_value("Content-Encoding");
        b.vary = r->get_header_value("Vary");
        return b;
    };
    struct Listagem {
        std::string verbo, classe, metodo;
        std::vector<std::string> parametros;
        std::string corpo;
    };
    const std::vector<Listagem> listagens = {
        {"GET", TAR, "getTarefas", {}, {}},
        {"GET", TAR, "getTarefasPorTipo", {"10010"}, {}},
        {"GET", TAR, "getTarefasNaoContinuas", {}, {}},
        {"GET", TAR, "getAgendamentos", {}, {}},
        {"POST", TAR, "getEmpresasSincronizacao", {}, R"({"ordem":"cnpj"})"},
        {"GET", "TCadastroMetodos", "getUsuarios", {}, {}},
    };
    for (const auto& l : listagens) {
        SCOPED_TRACE(l.metodo);
        const std::string caminho = ServidorTeste::caminho(l.classe, l.metodo, l.parametros);
        const Bruta simples = pedir(l.verbo, caminho, l.corpo, nullptr);
        ASSERT_EQ(simples.status, 200) << simples.corpo.substr(0, 300);
        // Guards the test itself: a listing below tamanhoMinimo would never be encoded, and the
        // zstd and gzip checks would prove nothing.
        ASSERT_GE(simples.corpo.size(), Compressao::tamanhoMinimo);
        EXPECT_EQ(simples.codificacao, "");
        // Vary is required even on the unencoded answer, since the answer's form depends on that
        // header.
        EXPECT_EQ(simples.vary, "Accept-Encoding");
        // Three ways to end up with identity: asking for it explicitly, asking only for br, and
        // refusing zstd with q=0.
        for (const char* aceitas : {"identity", "br", "zstd;q=0"}) {
            const Bruta b = pedir(l.verbo, caminho, l.corpo, aceitas);
            EXPECT_EQ(b.codificacao, "") << aceitas;
            EXPECT_EQ(b.corpo, simples.corpo) << aceitas;
        }
        const Bruta z = pedir(l.verbo, caminho, l.corpo, "gzip, deflate, br, zstd");
        EXPECT_EQ(z.codificacao, "zstd");
        // Encoded bodies must be under half the plain size.
        EXPECT_LT(z.corpo.size(), simples.corpo.size() / 2);
        EXPECT_EQ(deZstd(z.corpo), simples.corpo);
        const Bruta g = pedir(l.verbo, caminho, l.corpo, "gzip");
        EXPECT_EQ(g.codificacao, "gzip");
        EXPECT_LT(g.corpo.size(), simples.corpo.size() / 2);
        EXPECT_EQ(deGzip(g.corpo), simples.corpo);
    }
    // handShake's answer is below the minimum, so an offer of both codings must still return plain
    // JSON, which is why the body's first byte is '{'.
    const Bruta pequena = pedir("GET", ServidorTeste::caminho("TLogMetodos", "handShake"), "", "zstd, gzip");
    EXPECT_EQ(pequena.status, 200);
    EXPECT_EQ(pequena.codificacao, "");
    EXPECT_EQ(pequena.corpo.front(), '{');
}
