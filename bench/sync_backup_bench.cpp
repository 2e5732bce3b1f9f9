// Prints seconds and MB/s of: processarSincronizacao and getEmpresasSincronizacao over 20,000
// companies in 15 bases (HTTP, in-process server), and a backup of VORA_BENCH_MB (1024) MB of
// base files compared with `cp -r` of the same files to the same disk.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "ServidorTeste.h"
#include "backend/EscritorJson.h"
#include "backend/agenda/TExecutorBackup.h"
#include "backend/sincronizacao/TSincronizacaoServidor.h"
#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/sistemas/TInscricaoFederal.h"
#include "backend/sistemas/TSistemasIrmaos.h"
#include "backend/tarefas/TAreaTarefas.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using Cronometro = std::chrono::steady_clock;

namespace {
// Returns the seconds elapsed from t0 to now, as a double.
double segundos(Cronometro::time_point t0) {
    return std::chrono::duration<double>(Cronometro::now() - t0).count();
}

// Adds the sizes of the regular files found at any depth under p; this gives the MB volume the
// backup and cp rates are computed from.
uint64_t tamanhoPasta(const fs::path& p) {
    uint64_t t = 0;
    for (auto& e : fs::recursive_directory_iterator(p))
        if (e.is_regular_file()) t += e.file_size();
    return t;
}
} // namespace

int main() {
    const int empresas = 20000;
    // A value that atoi cannot read gives 0, and that counts as sync only, the same as setting it
    // to 0.
    const int mb = std::getenv("VORA_BENCH_MB") ? std::atoi(std::getenv("VORA_BENCH_MB")) : 1024;
    // A zero or negative size skips the backup part after the synchronisation figures.
    const bool soSinc = mb <= 0;
    ServidorTeste s;
    const std::string C = "TTarefaMetodos";
    TSistemasIrmaos irmaos(s.dir() / "drives" / "C" / "QZMARK");

    // 15 bases, 3 per system; each company in two or three systems.
    std::mt19937 g(7);
    // 5 systems times 3 bases gives 15 entries, so the base for system sis, number b, sits at
    // index sis * 3 + b - 1.
    std::vector<std::unique_ptr<TBaseEmpresas>> bases;
    ordered_json sel = ordered_json::array();
    for (auto& sis : TSistemasIrmaos::siglas())
        for (int b = 1; b <= 3; ++b) {
            std::string nome = "BASE" + std::to_string(b);
            irmaos.criarBase(sis, nome);
            bases.push_back(std::make_unique<TBaseEmpresas>(irmaos.arquivoBase(sis, nome)));
            bases.back()->iniciar();
            sel.push_back({{"sistema", sis}, {"base", nome}, {"sincronizar", "TRUE"}});
        }
    auto t0 = Cronometro::now();
    int registros = 0;
    for (int i = 0; i < empresas; ++i) {
        char base12[13];
        // 8 digits from 10000000 + i plus "0001" gives 12 characters (i = 5 gives "100000050001");
        // i stays below 20000, so it never grows to 9 digits, and the 13th byte holds the
        // terminator.
        std::snprintf(base12, sizeof base12, "%08d0001", 10000000 + i);
        TRegistroEmpresa r;
        r.setValor("inscricaoFederal", TInscricaoFederal::completarCnpj(base12));
        r.setValor("nome", "Empresa " + std::to_string(i));
        // Systems are taken consecutively and wrap around: primeiro = 4 with n = 3 gives systems
        // 4, 0 and 1, each company going into one of that system's three bases picked at random.
        int primeiro = static_cast<int>(g() % 5), n = 2 + static_cast<int>(g() % 2);
        for (int k = 0; k < n; ++k) {
            int sis = (primeiro + k) % 5;
            bases[sis * 3 + g() % 3]->inserir(r);
            ++registros;
        }
    }
    // Every base is confirmed, and clear() then destroys the TBaseEmpresas objects before any
    // server call reads the files.
    for (auto& b : bases)
        b->confirmar();
    bases.clear();
    std::printf("dados: %d empresas, %d registros em 15 bases (%.2f s)\n", empresas, registros, segundos(t0));

    // The 15-base selection is stored first, so that processing and the listings cover all of
    // them.
    s.post(C, "inserirBasesSincronizacao", sel);
    t0 = Cronometro::now();
    auto r = s.get(C, "processarSincronizacao");
    double tp = segundos(t0);
    std::printf("processarSincronizacao: %.3f s (%s)\n", tp,
                r.resultado()["mensagem"].get<std::string>().c_str());
    t0 = Cronometro::now();
    r = s.post(C, "getEmpresasSincronizacao", {{"ordem", "cnpj"}});
    double tl = segundos(t0);
    std::printf("getEmpresasSincronizacao: %.3f s (%zu linhas, %.1f MB)\n", tl, r.resultado().size(),
                r.corpo.size() / 1e6);
    {
        // The same call without parsing the answer on this side, as the figure to compare.
        httplib::Client cli("127.0.0.1", s.porta());
        // The raw httplib request carries the admin Basic credentials itself, so it reaches the
        // same route as s.post.
        httplib::Headers h{{"Authorization", ServidorTeste::basic("admin", ServidorTeste::senhaAdmin)}};
        std::string caminho = ServidorTeste::caminho(C, "getEmpresasSincronizacao", {}, true);
        for (int i = 0; i < 2; ++i) {
            t0 = Cronometro::now();
            auto res = cli.Post(caminho.c_str(), h, R"({"ordem":"cnpj"})", "text/plain");
            // A failed request leaves res empty and prints 0 bytes.
            std::printf("getEmpresasSincronizacao (sem leitura do JSON no cliente): %.3f s, %zu bytes\n",
                        segundos(t0), res ? res->body.size() : 0);
        }
        t0 = Cronometro::now();
        std::string texto;
        // Writes the answer text on the server side directly into a string, with no HTTP and no
        // parsing, as a third figure for the same listing.
        EscritorJson escritor(texto);
        TAreaTarefas::de(s.ctx()).sincronizacao().escreverEmpresas("cnpj", escritor);
        std::printf("  texto da resposta no servidor: %.3f s, %zu bytes\n", segundos(t0), texto.size());
    }
    t0 = Cronometro::now();
    // The same listing in a different order, timed once.
    r = s.post(C, "getEmpresasSincronizacao", {{"ordem", "codigoempresatane"}});
    std::printf("getEmpresasSincronizacao por código TANE: %.3f s\n", segundos(t0));

    if (soSinc) return 0;
    // Backup of about `mb` MB: one KORA base with a large base.sqlite and data files.
    fs::path pasta = irmaos.criarBase("KORA", "GRANDE").parent_path();
    {
        // A KORA base named GRANDE gets an extra table of BLOBs, created before iniciar runs.
        TBaseEmpresas b(irmaos.arquivoBase("KORA", "GRANDE"));
        b.arquivo().executar("CREATE TABLE IF NOT EXISTS anexos (id INTEGER PRIMARY KEY, dados BLOB)");
        b.iniciar();
        auto ins = b.arquivo().preparar("INSERT INTO anexos (dados) VALUES (randomblob(65536))");
        // 16 rows of 64 KiB are 1 MiB, so mb / 8 * 16 rows hold mb / 8 MiB: 2,048 rows and 128 MiB
        // for 1024. Below 8 MB no rows are written.
        for (int i = 0; i < mb / 8 * 16; ++i)
            ins.executar(); // an eighth of the volume in the database
        b.confirmar();
        // Truncating the WAL moves the rows into the base file itself, whose size is subtracted
        // from the target just below.
        b.arquivo().executar("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    // A 1 MiB block of bytes from the same generator, written again and again to make up the data
    // files.
    std::vector<char> bloco(1 << 20);
    for (auto& c : bloco)
        c = static_cast<char>(g());
    uint64_t restante =
        static_cast<uint64_t>(mb) * 1024 * 1024 - fs::file_size(irmaos.arquivoBase("KORA", "GRANDE"));
    // Each DADOS file takes up to 100 blocks (100 MiB); for 1024 MB, about 896 MiB remain, which
    // is nine files with the last one only partly full.
    for (int f = 0; restante > 0; ++f) {
        std::ofstream out(pasta / ("DADOS" + std::to_string(f) + ".DAT"), std::ios::binary);
        for (int m = 0; m < 100 && restante > 0; ++m) {
            out.write(bloco.data(), static_cast<std::streamsize>(bloco.size()));
            // The last block is always written whole, so the files can pass the target by less
            // than 1 MiB; restante stops at zero and never wraps.
            restante -= std::min<uint64_t>(restante, bloco.size());
        }
    }
    // The total is measured after writing and covers everything in the base's folder, so both
    // rates use the same MB.
    const double total = static_cast<double>(tamanhoPasta(pasta)) / (1024.0 * 1024.0);
    fs::path destino = s.dir() / "drives" / "D" / "BACKUP";
    fs::create_directories(destino);
    // Each copy ends with sync, so its time includes flushing to disk, and the copy is removed
    // afterwards so that the next run writes to an empty place.
    auto cp = [&](const std::string& nome) {
        fs::path d = destino / nome;
        std::string cmd = "cp -r '" + pasta.string() + "' '" + d.string() + "' && sync";
        auto t = Cronometro::now();
        if (std::system(cmd.c_str()) != 0) std::printf("cp falhou\n");
        double x = segundos(t);
        fs::remove_all(d);
        return x;
    };
    // An untimed first copy, so the measured cp does not pay for cold caches alone.
    cp("aquecimento");
    TExecutorBackup::Parametros p;
    p.sigla = "KORA";
    p.bases = {"GRANDE"};
    p.destino = destino;
    p.raizSistemas = irmaos.raiz();
    p.agora = 0;
    t0 = Cronometro::now();
    // Progress reports are discarded through the empty callback.
    auto res = TExecutorBackup::executar(
        p, [](int, const std::string&) {}, nullptr);
    // sync here, like the one after cp, puts flushing to disk into the backup time too.
    if (std::system("sync") != 0) std::printf("sync falhou\n");
    double tb = segundos(t0);
    double tc = cp("copia");
    std::printf("backup: %.0f MB em %.2f s = %.0f MB/s (%s)\n", total, tb, total / tb, res.titulo.c_str());
    std::printf("cp -r:  %.0f MB em %.2f s = %.0f MB/s\n", total, tc, total / tc);
    // The ratio of the two rates comes down to tc / tb: a backup taking twice as long as cp prints
    // 50%.
    std::printf("backup / cp: %.0f%%\n", 100.0 * (total / tb) / (total / tc));
    return 0;
}
