/*
 * Carries out one backup task. It gathers items: SQLite snapshots copied into a private temporary
 * folder, the files under each base's folder, and for KORA selected DADOSGERAIS parts. It applies
 * name filters and the exclusions, then checks free space, writes a TArquivoZip inside the
 * temporary folder, reads it back with verificar and renames it into the destination. A failure of
 * one base is collected and reported with the partial result. Any other exception becomes a
 * failure result. Texts use motivo and virtual names so real paths never reach messages.
 */
#include "backend/agenda/TExecutorBackup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <stdexcept>

#include "backend/DataHora.h"
#include "backend/RegistroLog.h"
#include "backend/agenda/TArquivoZip.h"
#include "backend/arquivos/TUnidadesServidor.h"
#include "backend/sistemas/TArquivoSqlite.h"
#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/sistemas/TSistemasIrmaos.h"
#include "model/Texto.h"

namespace fs = std::filesystem;

namespace {
// Splits on ';', trims spaces only and drops empty parts: " *.tmp ; ;*.log" gives {"*.tmp",
// "*.log"}.
std::vector<std::string> padroes(const std::string& filtros) {
    std::vector<std::string> r;
    size_t i = 0;
    while (i <= filtros.size()) {
        size_t j = filtros.find(';', i);
        if (j == std::string::npos) j = filtros.size();
        std::string p = filtros.substr(i, j - i);
        while (!p.empty() && p.front() == ' ')
            p.erase(0, 1);
        while (!p.empty() && p.back() == ' ')
            p.pop_back();
        if (!p.empty()) r.push_back(p);
        i = j + 1;
    }
    return r;
}

struct Item {
    std::string nome;
    fs::path origem;
};

// A private folder for the snapshots and the archive being written, created with a random name
// and mode 0700 beside the destination (same file system, so the final rename is atomic), and
// removed whatever happens. Nothing inside it has a name another process could guess or plant.
struct PastaTemporaria {
    fs::path caminho;
    // mkdtemp replaces the XXXXXX in place and creates the folder with mode 0700, so the path is
    // taken only after it succeeds.
    explicit PastaTemporaria(const fs::path& destino) {
        std::string modelo = (destino / ".vora-backup-XXXXXX").string();
        if (!::mkdtemp(modelo.data()))
            throw std::runtime_error("não foi possível criar a pasta temporária no destino");
        caminho = modelo;
    }
    // Errors are ignored here, because a destructor must not throw.
    ~PastaTemporaria() {
        std::error_code ec;
        fs::remove_all(caminho, ec);
    }
};

// Identities (device, inode) of the server's own files: the data folder's files and its log archive.
std::set<std::pair<dev_t, ino_t>> arquivosDoServidor(const fs::path& pastaDados) {
    // Only regular files directly inside the two folders count, checked with lstat so links are
    // not included. A missing folder sets ec and ends its loop, and an empty pastaDados gives an
    // empty set.
    std::set<std::pair<dev_t, ino_t>> r;
    if (pastaDados.empty()) return r;
    for (const fs::path& pasta : {pastaDados, pastaDados / "log-archive"}) {
        std::error_code ec;
        for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
            struct stat st {};
            if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode))
                r.insert({st.st_dev, st.st_ino});
        }
    }
    return r;
}

// Failure texts without real paths: messages and the log name server paths virtually or not at all.
std::string motivo(const std::exception& e) {
    // The what() of a filesystem_error contains the paths involved, so only its error-code message
    // is used.
    if (auto* f = dynamic_cast<const fs::filesystem_error*>(&e)) return f->code().message();
    return e.what();
}
} // namespace

// Case-insensitive glob with '?' and '*' that backtracks to the last star and must consume the
// whole name. For "a*c" against "abc": 'a' matches; '*' records estrela 1 and marca 1; 'c' against
// 'b' fails, so i returns to 2 and j to 2; 'c' matches and i ends at 3, which is the pattern
// length, so it matches.
bool TExecutorBackup::casaFiltro(const std::string& padrao, const std::string& nome) {
    std::string p = vora::minusculas(padrao), n = vora::minusculas(nome);
    size_t i = 0, j = 0, estrela = std::string::npos, marca = 0;
    while (j < n.size()) {
        if (i < p.size() && (p[i] == '?' || p[i] == n[j])) {
            ++i;
            ++j;
        } else if (i < p.size() && p[i] == '*') {
            estrela = i++;
            marca = j;
        } else if (estrela != std::string::npos) {
            i = estrela + 1;
            j = ++marca;
        } else {
            return false;
        }
    }
    while (i < p.size() && p[i] == '*')
        ++i;
    return i == p.size();
}

// Divides by 1024 while the value is 1024 or more, stopping at TB, and prints one decimal with a
// comma: 1536 bytes gives "1,5 KB".
std::string TExecutorBackup::formatarTamanho(uint64_t b) {
    if (b < 1024) return std::to_string(b) + " bytes";
    const char* unid[] = {"KB", "MB", "GB", "TB"};
    double v = static_cast<double>(b) / 1024.0;
    int u = 0;
    while (v >= 1024.0 && u < 3) {
        v /= 1024.0;
        ++u;
    }
    char s[32];
    std::snprintf(s, sizeof s, "%.1f %s", v, unid[u]);
    std::string r = s;
    for (auto& c : r)
        if (c == '.') c = ',';
    return r;
}

// The base part is the single base, the sigla when there is no base, or "VARIAS" for several. Date
// and time are taken from the ISO text as yyyymmdd and hhmmss.
std::string TExecutorBackup::nomeArquivo(const Parametros& p) {
    if (!p.nomeComposto) return "BKP_" + p.sigla + ".zip";
    std::string base = p.bases.size() == 1 ? p.bases[0] : (p.bases.empty() ? p.sigla : "VARIAS");
    std::string iso = DataHora::deSegundos(p.agora).iso(); // yyyy-mm-ddThh:mm:ss
    std::string data = iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2);
    std::string hora = iso.substr(11, 2) + iso.substr(14, 2) + iso.substr(17, 2);
    return "BKP_" + p.sigla + "_" + base + "_" + data + "_" + hora + ".zip";
}

TResultadoTarefa TExecutorBackup::executar(const Parametros& p, const TResultadoTarefa::Registro& registrar,
                                           const TUnidadesServidor* unidades) {
    const auto filtros = padroes(p.filtros);
    auto filtrado = [&](const std::string& nome) {
        for (auto& f : filtros)
            if (casaFiltro(f, nome)) return true;
        return false;
    };
    std::vector<std::string> falhas;
    std::vector<Item> itens;
    uint64_t total = 0;
    std::error_code ec;
    // Errors from creating the folder are ignored; the is_directory test decides.
    fs::create_directories(p.destino, ec);
    if (!fs::is_directory(p.destino))
        return TResultadoTarefa::falha("Falha no backup",
                                       "Não foi possível criar a pasta de destino do backup.");
    // Links along the way must not lead the archive out of the drives.
    auto dentroDasUnidades = [&] { return !unidades || !unidades->virtualDe(p.destino).empty(); };
    // Without unidades the check is skipped. The check runs again just before the rename.
    if (!dentroDasUnidades())
        return TResultadoTarefa::falha("Falha no backup",
                                       "A pasta de destino do backup fica fora das unidades do servidor.");
    // Held through a unique_ptr so a creation failure can be caught and reported. Its destructor
    // removes the folder and everything in it on every return.
    std::unique_ptr<PastaTemporaria> temporaria;
    try {
        temporaria = std::make_unique<PastaTemporaria>(p.destino);
    } catch (const std::exception& e) {
        std::string f = std::string("Falha no backup do sistema ") + p.sigla + ": " + motivo(e) + ".";
        registrar(RegistroLog::erro, f);
        return TResultadoTarefa::falha("Falha no backup", f);
    }
    const auto doServidor = arquivosDoServidor(p.pastaDados);
    // Excludes anything that cannot be lstat'ed, anything that is not a regular file (links
    // included), and any file sharing device and inode with a server file, which catches hard
    // links to them.
    auto proibido = [&](const fs::path& f) {
        struct stat st {};
        return ::lstat(f.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
               doServidor.count({st.st_dev, st.st_ino}) > 0;
    };
    TSistemasIrmaos irmaos(p.raizSistemas);
    int snapshots = 0;
    // Snapshots are numbered 1.snap, 2.snap and so on inside the private folder, so their names
    // never collide.
    auto snapshot = [&](const fs::path& origem) {
        fs::path snap = temporaria->caminho / (std::to_string(++snapshots) + ".snap");
        TArquivoSqlite(origem, false).copiarPara(snap);
        return snap;
    };
    // Adds every file under `pasta` (links are not followed, nor is a folder that leads out of
    // the systems folder), names relative to `prefixo`.
    auto pasta = [&](const fs::path& raiz, const std::string& prefixo, auto&& pular) {
        int n = 0;
        uint64_t bytes = 0;
        std::error_code e;
        // Gives (0, 0) when raiz is not a folder or lies outside the systems folder. An iteration
        // error ends the walk quietly.
        if (!fs::is_directory(raiz, e) || !irmaos.dentro(raiz)) return std::pair{n, bytes};
        for (fs::recursive_directory_iterator it(raiz, fs::directory_options::skip_permission_denied, e), fim;
             !e && it != fim; it.increment(e)) {
            std::error_code e2;
            // Errors on a single entry are ignored and the entry is skipped.
            if (it->is_symlink(e2) || !it->is_regular_file(e2) || proibido(it->path())) continue;
            fs::path rel = it->path().lexically_relative(raiz);
            // pular sees the relative path, while the filters see only the file name.
            if (pular(rel) || filtrado(it->path().filename().string())) continue;
            // A name an extractor would place outside its folder ("a\..\..\x", "C:x") stays out.
            if (!TArquivoZip::nomeSeguro(prefixo + rel.generic_string())) {
                registrar(RegistroLog::evolucao, "Arquivo de nome impróprio deixado fora do backup: '" +
                                                     prefixo + rel.generic_string() + "'.");
                continue;
            }
            uint64_t t = it->file_size(e2);
            // Only paths are stored. The files are read when the archive is closed, so they must
            // still exist then.
            itens.push_back({prefixo + rel.generic_string(), it->path()});
            ++n;
            bytes += t;
        }
        return std::pair{n, bytes};
    };

    std::vector<std::string> arquivadas;
    try {
        // The VORA task backs up its own database through a snapshot, never from the live file.
        if (p.sigla == "VORA") {
            fs::path snap = snapshot(p.bancoVora);
            itens.push_back({"VORA/vora.sqlite", snap});
            uint64_t t = fs::file_size(snap);
            total += t;
            registrar(RegistroLog::evolucao, "Base VORA: 1 arquivo(s), " + formatarTamanho(t) + ".");
        }
        for (auto& base : p.bases) {
            // A missing base is recorded as a failure, and the remaining bases still run.
            if (!irmaos.existeBase(p.sigla, base)) {
                std::string f = "A base '" + base + "' não existe no sistema " + p.sigla + ".";
                registrar(RegistroLog::erro, f);
                falhas.push_back(f);
                continue;
            }
            try {
                fs::path snap = snapshot(irmaos.arquivoBase(p.sigla, base));
                // Companies are removed only from the snapshot, and only when exactly one base is
                // backed up. The live base is untouched.
                if (!p.empresasExcluir.empty() && p.bases.size() == 1) {
                    TBaseEmpresas(snap).excluirECompactar(p.empresasExcluir);
                }
                const std::string prefixo = p.sigla + "/" + base + "/";
                int n = 0;
                uint64_t bytes = 0;
                // Filtering out "base.sqlite" drops the snapshot, but the rest of the base folder
                // is still added.
                if (!filtrado("base.sqlite")) {
                    itens.push_back({prefixo + "base.sqlite", snap});
                    n = 1;
                    bytes = fs::file_size(snap);
                }
                // The live database and its -wal, -shm and -journal companions are skipped because
                // the snapshot stands for them. The eSocial and Reinf XML folders follow their
                // flags, all compared in lowercase.
                auto [k, b] = pasta(irmaos.pastaBase(p.sigla, base), prefixo, [&](const fs::path& rel) {
                    std::string r = vora::minusculas(rel.generic_string());
                    if (r == "base.sqlite" || r == "base.sqlite-wal" || r == "base.sqlite-shm" ||
                        r == "base.sqlite-journal")
                        return true;
                    if (!p.xmlEsocial && r.starts_with("xml/esocial/")) return true;
                    if (!p.xmlReinf && r.starts_with("xml/reinf/")) return true;
                    return false;
                });
                n += k;
                bytes += b;
                // Only bases that succeeded count toward the space estimate.
                total += bytes;
                arquivadas.push_back(base);
                registrar(RegistroLog::evolucao, "Base " + base + ": " + std::to_string(n) + " arquivo(s), " +
                                                     formatarTamanho(bytes) + ".");
            } catch (const std::exception& e) {
                std::string f = "Não foi possível copiar a base '" + base + "' do sistema " + p.sigla + ": " +
                                motivo(e) + ".";
                registrar(RegistroLog::erro, f);
                falhas.push_back(f);
            }
        }
        // KORA extras add to total and items but not to arquivadas. CONFINT.PD passes the same
        // link, containment, server-file and filter tests as folder files.
        if (p.sigla == "KORA") {
            fs::path dg = irmaos.raiz() / "DADOSGERAIS";
            auto nada = [](const fs::path&) { return false; };
            if (p.copiarRupa) {
                std::error_code e;
                if (fs::is_regular_file(dg / "CONFINT.PD", e) && !fs::is_symlink(dg / "CONFINT.PD", e) &&
                    irmaos.dentro(dg / "CONFINT.PD") && !proibido(dg / "CONFINT.PD") &&
                    !filtrado("CONFINT.PD")) {
                    itens.push_back({"DADOSGERAIS/CONFINT.PD", dg / "CONFINT.PD"});
                    total += fs::file_size(dg / "CONFINT.PD", e);
                }
                total += pasta(dg / "RUPA", "DADOSGERAIS/RUPA/", nada).second;
            }
            if (p.copiarCache)
                total += pasta(dg / "KORA" / "SAT" / "NFE" / "CACHE", "DADOSGERAIS/KORA/SAT/NFE/CACHE/", nada)
                             .second;
        }

        // With no base archived, and unless this is VORA, the task fails with the collected
        // reasons joined by spaces, or says no base was given.
        if (arquivadas.empty() && p.sigla != "VORA") {
            std::string motivo;
            for (auto& f : falhas)
                motivo += (motivo.empty() ? "" : " ") + f;
            return TResultadoTarefa::falha("Falha no backup",
                                           motivo.empty() ? "Nenhuma base foi informada." : motivo);
        }

        auto espaco = fs::space(p.destino, ec);
        // Requires 20% headroom: 10 GB of items needs 12 GB available. If fs::space fails, the
        // check is skipped.
        if (!ec && static_cast<double>(espaco.available) < 1.2 * static_cast<double>(total))
            return TResultadoTarefa::falha("Falha no backup",
                                           "Espaço insuficiente no destino do backup: necessário " +
                                               formatarTamanho(static_cast<uint64_t>(1.2 * total)) +
                                               ", disponível " + formatarTamanho(espaco.available) + ".");

        const fs::path final = p.destino / nomeArquivo(p);
        // Written inside the private folder on the destination's file system, so the rename below
        // is atomic.
        const fs::path tmp = temporaria->caminho / "arquivo.zip";
        uint64_t tamanho;
        {
            // If adding a file throws, leaving the scope discards the unfinished archive.
            TArquivoZip zip(tmp);
            for (auto& it : itens)
                zip.adicionarArquivo(it.nome, it.origem);
            zip.fechar();
            tamanho = zip.tamanho();
        }
        auto lidas = TArquivoZip::verificar(tmp);
        // Beyond verificar's own size and CRC checks, the entry count must equal the number of
        // items added.
        if (lidas.size() != itens.size()) throw std::runtime_error("o arquivo gravado não confere");
        // rename() replaces whatever sits at the final name (a link included) without following it.
        if (!dentroDasUnidades())
            throw std::runtime_error("a pasta de destino do backup fica fora das unidades do servidor");
        // If the rename throws, removing the temporary folder deletes the written archive as well.
        fs::rename(tmp, final);

        // The message shows where the archive is as the operator sees the server, never the real path.
        std::string virtualFinal = unidades ? unidades->virtualDe(final) : std::string();
        // Falls back to the bare file name when there is no unidades or the path has no virtual
        // name.
        if (virtualFinal.empty()) virtualFinal = final.filename().string();
        std::string lista;
        for (auto& b : arquivadas)
            lista += (lista.empty() ? "" : ", ") + b;
        // A VORA-only backup with no bases lists the sigla.
        if (lista.empty()) lista = p.sigla;
        std::string corpo = "Backup do sistema " + p.sigla + " gravado em '" + virtualFinal + "' (" +
                            formatarTamanho(tamanho) + "). Bases: " + lista + ".";
        // The archive has been written, but the result is still a failure: each reason on its own
        // line, followed by the summary.
        if (!falhas.empty()) {
            std::string motivo;
            for (auto& f : falhas)
                motivo += f + "\n";
            return TResultadoTarefa::falha("Falha no backup", motivo + corpo);
        }
        registrar(RegistroLog::evolucao, corpo);
        return TResultadoTarefa::ok("Backup concluído", corpo, virtualFinal);
    } catch (const std::exception& e) {
        // Covers exceptions outside the per-base try, such as the VORA snapshot, archive writing,
        // verification and the rename. The temporary folder is still removed.
        std::string f = std::string("Falha no backup do sistema ") + p.sigla + ": " + motivo(e) + ".";
        registrar(RegistroLog::erro, f);
        return TResultadoTarefa::falha("Falha no backup", f);
    }
}
