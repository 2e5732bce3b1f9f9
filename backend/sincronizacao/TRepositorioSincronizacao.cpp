/*
 * Keeps the synchronisation state in three tables: the chosen bases (sync_bases); one row per tax
 * number with a base, code, choice flag and occurrence count for each of five systems
 * (sync_companies); and each place a tax number was found (sync_occurrences). Every method runs on
 * the connection given to the constructor, so calls made inside one caller transaction commit or
 * roll back together. Rows are decoded by linhaDe, which depends on the column order of
 * colunasLinha, and are written back whole by gravar. escreverListagem streams the company table
 * straight into JSON, building its ORDER BY from a system index.
 */
#include "backend/sincronizacao/TRepositorioSincronizacao.h"

#include "backend/Consulta.h"
#include "backend/EscritorJson.h"

#include <array>

namespace {
// Index i here, the per-system arrays of Linha and the column-name suffixes all refer to the same
// system, so the order must match everywhere.
const char* const kSufixo[5] = {"KO", "LU", "TA", "WE", "MI"};

// linhaDe reads these by position. Columns 2 to 16 form one (base, code, choice) triple per
// system, 17 and 18 are the initial flag and the update time, and 19 to 23 are the occurrence
// counts.
const char* const colunasLinha =
    "SELECT tax_number, selected, base_KO, code_KO, choice_KO, base_LU, code_LU, "
    "choice_LU, base_TA, code_TA, choice_TA, base_WE, code_WE, choice_WE, base_MI, "
    "code_MI, choice_MI, initial_sync, updated_at, occurrences_KO, occurrences_LU, occurrences_TA, "
    "occurrences_WE, occurrences_MI FROM sync_companies";

TRepositorioSincronizacao::Linha linhaDe(const Consulta& q) {
    TRepositorioSincronizacao::Linha l;
    l.cnpj = q.texto(0);
    l.sincronizar = q.texto(1);
    // System i's triple starts at column 2 + 3i. For i = 4 that puts base_MI at 14, code_MI at 15
    // and choice_MI at 16.
    for (int i = 0; i < 5; ++i) {
        l.base[i] = q.texto(2 + 3 * i);
        l.codigo[i] = q.inteiro(3 + 3 * i);
        l.escolha[i] = q.inteiro(4 + 3 * i);
    }
    l.inicial = q.texto(17);
    l.atualizado = q.texto(18);
    for (int i = 0; i < 5; ++i)
        l.ocorrencias[i] = q.inteiro(19 + i);
    return l;
}
} // namespace

int TRepositorioSincronizacao::Linha::resolvidos() const {
    int n = 0;
    // A system counts when its base names a real base (not empty, kNenhum or kVarios) and its code
    // is positive. Each bool adds 0 or 1, so the result is 0 to 5.
    for (int i = 0; i < 5; ++i)
        n += !base[i].empty() && base[i] != kNenhum && base[i] != kVarios && codigo[i] > 0;
    return n;
}

std::vector<TRepositorioSincronizacao::BaseSalva> TRepositorioSincronizacao::bases() {
    std::vector<BaseSalva> r;
    Consulta q(con_, "SELECT system, base, selected FROM sync_bases ORDER BY system, base");
    while (q.proxima())
        r.push_back({q.texto(0), q.texto(1), q.texto(2)});
    return r;
}

bool TRepositorioSincronizacao::existeBaseMarcada() {
    // selected is stored as the text "TRUE" or "FALSE", so the test compares text.
    Consulta q(con_, "SELECT 1 FROM sync_bases WHERE selected = 'TRUE' LIMIT 1");
    return q.proxima();
}

void TRepositorioSincronizacao::substituirBases(const std::vector<BaseSalva>& bases) {
    // The delete runs first, so any base missing from the new list ends up unselected.
    Consulta(con_, "DELETE FROM sync_bases").executar();
    for (const auto& b : bases)
        Consulta(con_, "INSERT OR REPLACE INTO sync_bases (system, base, selected) VALUES (?, ?, ?)",
                 b.sistema, b.base, b.sincronizar)
            .executar();
}

std::map<std::string, TRepositorioSincronizacao::Linha> TRepositorioSincronizacao::linhas() {
    std::map<std::string, Linha> r;
    Consulta q(con_, colunasLinha);
    while (q.proxima()) {
        Linha l = linhaDe(q);
        // The map orders rows by tax-number text. If two rows ever shared a tax number, emplace
        // would keep the first.
        r.emplace(l.cnpj, std::move(l));
    }
    return r;
}

std::optional<TRepositorioSincronizacao::Linha> TRepositorioSincronizacao::linha(const std::string& cnpj) {
    // Reuses the shared column list so this single-row read and linhas decode rows the same way.
    Consulta q(con_, std::string(colunasLinha) + " WHERE tax_number = ?", cnpj);
    if (!q.proxima()) return std::nullopt;
    return linhaDe(q);
}

void TRepositorioSincronizacao::gravar(const Linha& l) {
    // Every column is written, so callers read the whole Linha, change fields and pass it back. A
    // field left at its default overwrites the stored value.
    Consulta(
        con_,
        "INSERT OR REPLACE INTO sync_companies (tax_number, selected, base_KO, code_KO, choice_KO, "
        "base_LU, code_LU, choice_LU, base_TA, code_TA, choice_TA, base_WE, code_WE, choice_WE, base_MI, "
        "code_MI, choice_MI, initial_sync, updated_at, occurrences_KO, occurrences_LU, occurrences_TA, "
        "occurrences_WE, occurrences_MI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, "
        "?, ?, ?)",
        l.cnpj, l.sincronizar, l.base[0], l.codigo[0], l.escolha[0], l.base[1], l.codigo[1], l.escolha[1],
        l.base[2], l.codigo[2], l.escolha[2], l.base[3], l.codigo[3], l.escolha[3], l.base[4], l.codigo[4],
        l.escolha[4], l.inicial, l.atualizado, l.ocorrencias[0], l.ocorrencias[1], l.ocorrencias[2],
        l.ocorrencias[3], l.ocorrencias[4])
        .executar();
}

void TRepositorioSincronizacao::marcarSincronizada(const std::string& cnpj, const std::string& agora) {
    // Also sets selected, so a company is selected once its initial synchronisation is done even
    // if it was not before.
    Consulta(con_,
             "UPDATE sync_companies SET selected = 'TRUE', initial_sync = 'TRUE', updated_at = ? WHERE "
             "tax_number = ?",
             agora, cnpj)
        .executar();
}

bool TRepositorioSincronizacao::existeLinhaMarcada() {
    Consulta q(con_, "SELECT 1 FROM sync_companies WHERE selected = 'TRUE' LIMIT 1");
    return q.proxima();
}

void TRepositorioSincronizacao::escreverListagem(int sistema, EscritorJson& e) {
    // Sorted by SQLite; unresolved codes (0) last. The column name comes from code only.
    std::string sql = "SELECT tax_number, selected, base_KO, code_KO, base_LU, code_LU, base_TA, code_TA, "
                      "base_WE, code_WE, base_MI, code_MI, initial_sync";
    // Where no base is chosen, how many options the option list would offer (the "none" option and
    // one per occurrence), so a client needs no call per such cell.
    for (int i = 0; i < 5; ++i)
        sql += std::string(", CASE WHEN base_") + kSufixo[i] + " = ?1 THEN 1 + occurrences_" + kSufixo[i] +
               " END";
    sql += " FROM sync_companies ORDER BY ";
    // Any sistema outside 0 to 4 (escreverEmpresas passes -1) sorts by tax number only. For
    // sistema 1 the clause is "code_LU = 0, code_LU, tax_number": the comparison is 0 for resolved
    // codes, so they come first, in ascending code order.
    if (sistema >= 0 && sistema < 5) {
        std::string col = std::string("code_") + kSufixo[sistema];
        sql += col + " = 0, " + col + ", ";
    }
    sql += "tax_number";
    // A synchronisation record's members, in its order, then the counts where there are any; the
    // keys escaped once for the twenty thousand rows.
    using E = EscritorJson;
    // Function-local statics, so the keys are escaped on the first call and reused by every later
    // call.
    static const std::string chaveSistema = E::escrita("sistema"), baseDaLinha = E::escrita("base");
    static const std::string sincronizar = E::escrita("sincronizar"), cnpj = E::escrita("cnpj"),
                             codEmpresa = E::escrita("codEmpresa"),
                             inicial = E::escrita("sincronizacaoInicial");
    // One key per sibling system: the prefix and the system's suffix (baseKO, codEmpresaLU ...).
    auto porSistema = [](const char* prefixo) {
        std::array<std::string, 5> r;
        for (int i = 0; i < 5; ++i)
            r[i] = E::escrita(std::string(prefixo) + kSufixo[i]);
        return r;
    };
    static const auto base = porSistema("base"), codigo = porSistema("codEmpresa"),
                      opcoes = porSistema("quantidadeOpcoes");
    e.abrirVetor();
    // Binds kNenhum to ?1, which all five CASE columns share. A row whose base is kNenhum with 2
    // occurrences reports 3 options.
    Consulta q(con_, sql, std::string(kNenhum));
    while (q.proxima()) {
        e.abrirObjeto();
        // sistema, base and codEmpresa are written empty or 0 so each object has the keys, in the
        // order, that linhaJson in the server writes.
        e.chaveEscrita(chaveSistema);
        e.texto("");
        e.chaveEscrita(baseDaLinha);
        e.texto("");
        e.chaveEscrita(sincronizar);
        e.texto(q.vista(1));
        e.chaveEscrita(cnpj);
        e.texto(q.vista(0));
        for (int i = 0; i < 5; ++i) {
            e.chaveEscrita(base[i]);
            // Bases and codes alternate in this query: base at column 2 + 2i and code at 3 + 2i.
            // For i = 2 those are columns 6 and 7.
            e.texto(q.vista(2 + 2 * i));
            e.chaveEscrita(codigo[i]);
            e.inteiro(q.inteiro(3 + 2 * i));
        }
        e.chaveEscrita(codEmpresa);
        e.inteiro(0);
        e.chaveEscrita(inicial);
        e.texto(q.vista(12));
        for (int i = 0; i < 5; ++i)
            if (!q.nulo(13 + i)) {
                e.chaveEscrita(opcoes[i]);
                e.inteiro(q.inteiro(13 + i));
            }
        e.fecharObjeto();
    }
    e.fecharVetor();
}

std::vector<TRepositorioSincronizacao::Ocorrencia>
TRepositorioSincronizacao::ocorrencias(const std::string& cnpj, const std::string& sigla) {
    std::vector<Ocorrencia> r;
    Consulta q(
        con_,
        "SELECT base, code FROM sync_occurrences WHERE tax_number = ? AND system = ? ORDER BY base, code",
        cnpj, sigla);
    while (q.proxima())
        r.push_back({q.texto(0), q.inteiro(1)});
    return r;
}

bool TRepositorioSincronizacao::inserirOcorrencia(const std::string& cnpj, const std::string& sigla,
                                                  const std::string& base, int32_t codigo) {
    // OR IGNORE makes a repeated occurrence a no-op. alteracoes then reads 0, which lets processar
    // count each base and code only once.
    Consulta(con_,
             "INSERT OR IGNORE INTO sync_occurrences (tax_number, system, base, code) VALUES (?, ?, ?, ?)",
             cnpj, sigla, base, codigo)
        .executar();
    return con_.alteracoes() > 0;
}

void TRepositorioSincronizacao::limpar() {
    // Clears the companies and their occurrences but leaves sync_bases, the selection the next
    // processing reads.
    Consulta(con_, "DELETE FROM sync_companies").executar();
    Consulta(con_, "DELETE FROM sync_occurrences").executar();
}
