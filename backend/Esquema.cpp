#include "backend/Esquema.h"

#include <stdexcept>
#include <string>

#include "backend/Conexao.h"
#include "backend/Consulta.h"

namespace {

// The schema of version 1 runs only on a database at version 0. Its CREATE statements carry no IF
// NOT EXISTS and would fail where these tables already exist. Several child tables are declared ON
// DELETE CASCADE, but SQLite applies those clauses, and the REFERENCES checks, only on a
// connection with foreign keys turned on. AUTOINCREMENT on messages, log_entries, schedule_runs
// and task_runs keeps ids from being reused after the newest row is deleted. sync_companies holds
// one base, code and choice column for each of its five system suffixes.
const char* const versao1 = R"SQL(
CREATE TABLE groups (
    id INTEGER PRIMARY KEY,
    description TEXT NOT NULL,
    builtin INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE users (
    id INTEGER PRIMARY KEY,
    login TEXT NOT NULL UNIQUE COLLATE NOCASE,
    name TEXT NOT NULL,
    password_hash TEXT NOT NULL DEFAULT '',
    password_version INTEGER NOT NULL DEFAULT 1,
    group_id INTEGER NOT NULL REFERENCES groups(id),
    builtin INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX users_group ON users(group_id);
CREATE TABLE user_settings (
    user_id INTEGER PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
    notify INTEGER NOT NULL DEFAULT 1,
    use_sound INTEGER NOT NULL DEFAULT 0,
    update_systems INTEGER NOT NULL DEFAULT 0,
    sound_file TEXT NOT NULL DEFAULT '',
    check_minutes INTEGER NOT NULL DEFAULT 5
);
CREATE TABLE user_notify_pairs (
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    system_id INTEGER NOT NULL,
    message_type INTEGER NOT NULL,
    position INTEGER NOT NULL,
    PRIMARY KEY (user_id, system_id, message_type)
);
CREATE TABLE permissions (
    id INTEGER PRIMARY KEY,
    description TEXT NOT NULL
);
CREATE TABLE group_permissions (
    group_id INTEGER NOT NULL REFERENCES groups(id) ON DELETE CASCADE,
    permission_id INTEGER NOT NULL REFERENCES permissions(id),
    position INTEGER NOT NULL,
    PRIMARY KEY (group_id, permission_id)
);
CREATE INDEX group_permissions_permission ON group_permissions(permission_id);
CREATE TABLE permission_grants (
    permission_id INTEGER NOT NULL REFERENCES permissions(id) ON DELETE CASCADE,
    system_id INTEGER NOT NULL,
    attribute INTEGER NOT NULL,
    position INTEGER NOT NULL,
    PRIMARY KEY (permission_id, system_id, attribute)
);
CREATE TABLE messages (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL,
    origin_system_id INTEGER NOT NULL,
    target_system_id INTEGER NOT NULL,
    tax_number TEXT NOT NULL DEFAULT '',
    msg_date TEXT NOT NULL,
    msg_time TEXT NOT NULL,
    type INTEGER NOT NULL,
    title TEXT NOT NULL DEFAULT '',
    body TEXT NOT NULL DEFAULT '',
    identifier TEXT NOT NULL DEFAULT '',
    operation INTEGER NOT NULL DEFAULT 10007,
    document_number INTEGER NOT NULL DEFAULT 0,
    line INTEGER NOT NULL DEFAULT 0,
    record TEXT NOT NULL DEFAULT '',
    field INTEGER NOT NULL DEFAULT 0,
    entry INTEGER NOT NULL DEFAULT 0,
    company_name TEXT NOT NULL DEFAULT '',
    viewed INTEGER NOT NULL DEFAULT 0,
    notified INTEGER NOT NULL DEFAULT 0,
    task_run_id INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX messages_user ON messages(user_id, id);
CREATE INDEX messages_user_viewed ON messages(user_id, viewed);
CREATE INDEX messages_user_notified ON messages(user_id, notified);
CREATE TABLE log_entries (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    logged_at TEXT NOT NULL,
    type INTEGER NOT NULL,
    text TEXT NOT NULL,
    request_json TEXT,
    schedule_run_id INTEGER NOT NULL DEFAULT 0,
    task_run_id INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX log_entries_logged_at ON log_entries(logged_at);
CREATE TABLE tasks (
    id INTEGER PRIMARY KEY,
    description TEXT NOT NULL,
    task_type INTEGER NOT NULL,
    system_id INTEGER NOT NULL,
    base TEXT NOT NULL DEFAULT '',
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE TABLE task_fields (
    task_id INTEGER NOT NULL REFERENCES tasks(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    position INTEGER NOT NULL,
    definition_json TEXT NOT NULL,
    PRIMARY KEY (task_id, name)
);
CREATE TABLE task_field_values (
    task_id INTEGER NOT NULL REFERENCES tasks(id) ON DELETE CASCADE,
    field_name TEXT NOT NULL,
    position INTEGER NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (task_id, field_name, position)
);
CREATE TABLE task_companies (
    task_id INTEGER NOT NULL REFERENCES tasks(id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    company_code TEXT NOT NULL,
    PRIMARY KEY (task_id, position)
);
CREATE TABLE schedules (
    id INTEGER PRIMARY KEY,
    description TEXT NOT NULL,
    periodicity INTEGER NOT NULL,
    time_of_day TEXT NOT NULL DEFAULT '',
    ref_date TEXT NOT NULL DEFAULT '',
    retries_allowed INTEGER NOT NULL DEFAULT 0,
    failed_attempts INTEGER NOT NULL DEFAULT 0,
    kind INTEGER NOT NULL,
    next_run_at TEXT,
    retry_at TEXT,
    retry_task_ids TEXT NOT NULL DEFAULT '',
    one_off_at TEXT,
    current_run_id INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE TABLE schedule_tasks (
    schedule_id INTEGER NOT NULL REFERENCES schedules(id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    task_id INTEGER NOT NULL REFERENCES tasks(id),
    PRIMARY KEY (schedule_id, position)
);
CREATE INDEX schedule_tasks_task ON schedule_tasks(task_id);
CREATE TABLE schedule_runs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    schedule_id INTEGER NOT NULL DEFAULT 0,
    origin TEXT NOT NULL,
    user_id INTEGER NOT NULL DEFAULT 0,
    started_at TEXT NOT NULL,
    ended_at TEXT,
    status TEXT NOT NULL DEFAULT ''
);
CREATE TABLE task_runs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    schedule_run_id INTEGER NOT NULL DEFAULT 0,
    task_id INTEGER NOT NULL,
    started_at TEXT NOT NULL,
    ended_at TEXT,
    status TEXT NOT NULL DEFAULT '',
    summary TEXT NOT NULL DEFAULT ''
);
CREATE TABLE server_settings (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
CREATE TABLE sync_bases (
    system TEXT NOT NULL,
    base TEXT NOT NULL,
    selected TEXT NOT NULL DEFAULT 'FALSE',
    PRIMARY KEY (system, base)
);
CREATE TABLE sync_companies (
    tax_number TEXT PRIMARY KEY,
    selected TEXT NOT NULL DEFAULT 'FALSE',
    base_KO TEXT NOT NULL DEFAULT '', code_KO INTEGER NOT NULL DEFAULT 0, choice_KO INTEGER NOT NULL DEFAULT 0,
    base_LU TEXT NOT NULL DEFAULT '', code_LU INTEGER NOT NULL DEFAULT 0, choice_LU INTEGER NOT NULL DEFAULT 0,
    base_TA TEXT NOT NULL DEFAULT '', code_TA INTEGER NOT NULL DEFAULT 0, choice_TA INTEGER NOT NULL DEFAULT 0,
    base_WE TEXT NOT NULL DEFAULT '', code_WE INTEGER NOT NULL DEFAULT 0, choice_WE INTEGER NOT NULL DEFAULT 0,
    base_MI TEXT NOT NULL DEFAULT '', code_MI INTEGER NOT NULL DEFAULT 0, choice_MI INTEGER NOT NULL DEFAULT 0,
    initial_sync TEXT NOT NULL DEFAULT '',
    updated_at TEXT NOT NULL DEFAULT ''
);
CREATE TABLE sync_occurrences (
    tax_number TEXT NOT NULL,
    system TEXT NOT NULL,
    base TEXT NOT NULL,
    code INTEGER NOT NULL,
    PRIMARY KEY (tax_number, system, base, code)
);
)SQL";

// Message counts per user, kept by triggers, so an unfiltered page needs no count over the table.
const char* const versao2 = R"SQL(
CREATE TABLE user_message_counts (
    user_id INTEGER PRIMARY KEY,
    total INTEGER NOT NULL DEFAULT 0
);
INSERT INTO user_message_counts (user_id, total) SELECT user_id, count(*) FROM messages GROUP BY user_id;
CREATE TRIGGER messages_count_insert AFTER INSERT ON messages BEGIN
    INSERT INTO user_message_counts (user_id, total) VALUES (NEW.user_id, 1)
        ON CONFLICT(user_id) DO UPDATE SET total = total + 1;
END;
CREATE TRIGGER messages_count_delete AFTER DELETE ON messages BEGIN
    UPDATE user_message_counts SET total = total - 1 WHERE user_id = OLD.user_id;
END;
CREATE TRIGGER messages_count_move AFTER UPDATE OF user_id ON messages BEGIN
    UPDATE user_message_counts SET total = total - 1 WHERE user_id = OLD.user_id;
    INSERT INTO user_message_counts (user_id, total) VALUES (NEW.user_id, 1)
        ON CONFLICT(user_id) DO UPDATE SET total = total + 1;
END;
)SQL";

// The run history is read newest first, by schedule and by outcome (the outcome expression is
// TRepositorioExecucoes' own, written the same way so that SQLite uses these indexes).
const char* const versao3 = R"SQL(
CREATE INDEX schedule_runs_schedule ON schedule_runs(schedule_id, id);
CREATE INDEX schedule_runs_outcome ON schedule_runs((CASE WHEN ended_at IS NULL THEN 10004 WHEN status = 'ok' THEN 10001 WHEN status = 'interrupted' THEN 10003 ELSE 10002 END), id);
CREATE INDEX schedule_runs_schedule_outcome ON schedule_runs(schedule_id, (CASE WHEN ended_at IS NULL THEN 10004 WHEN status = 'ok' THEN 10001 WHEN status = 'interrupted' THEN 10003 ELSE 10002 END), id);
CREATE INDEX task_runs_schedule_run ON task_runs(schedule_run_id, id);
)SQL";

// The task types a server holds one of refuse a second, whatever code path inserts it. Rows
// written before the rule stay.
const char* const versao4 = R"SQL(
CREATE TRIGGER tasks_one_per_server BEFORE INSERT ON tasks
WHEN NEW.task_type IN (10013, 10025) AND EXISTS (SELECT 1 FROM tasks WHERE task_type = NEW.task_type)
BEGIN
    SELECT RAISE(ABORT, 'one task of this type per server');
END;
)SQL";

// Logins are told apart by their folded key (case, width and accents), kept beside the login as
// typed. Not unique: an older data folder may hold two logins with one key, and both keep working.
const char* const versao5 = R"SQL(
ALTER TABLE users ADD COLUMN login_key TEXT NOT NULL DEFAULT '';
UPDATE users SET login_key = vora_chave_login(login);
CREATE INDEX users_login_key ON users(login_key);
)SQL";

// How many occurrences each company has in each system, kept with the company: the listing offers
// that many options per unresolved cell, and counting them again for every cell of every listing
// cost most of its time. Written by the processing that writes the occurrences.
const char* const versao6 = R"SQL(
ALTER TABLE sync_companies ADD COLUMN occurrences_KO INTEGER NOT NULL DEFAULT 0;
ALTER TABLE sync_companies ADD COLUMN occurrences_LU INTEGER NOT NULL DEFAULT 0;
ALTER TABLE sync_companies ADD COLUMN occurrences_TA INTEGER NOT NULL DEFAULT 0;
ALTER TABLE sync_companies ADD COLUMN occurrences_WE INTEGER NOT NULL DEFAULT 0;
ALTER TABLE sync_companies ADD COLUMN occurrences_MI INTEGER NOT NULL DEFAULT 0;
UPDATE sync_companies SET
    occurrences_KO = (SELECT COUNT(*) FROM sync_occurrences o WHERE o.tax_number = sync_companies.tax_number AND o.system = 'KORA'),
    occurrences_LU = (SELECT COUNT(*) FROM sync_occurrences o WHERE o.tax_number = sync_companies.tax_number AND o.system = 'LUVE'),
    occurrences_TA = (SELECT COUNT(*) FROM sync_occurrences o WHERE o.tax_number = sync_companies.tax_number AND o.system = 'TANE'),
    occurrences_WE = (SELECT COUNT(*) FROM sync_occurrences o WHERE o.tax_number = sync_companies.tax_number AND o.system = 'WEXO'),
    occurrences_MI = (SELECT COUNT(*) FROM sync_occurrences o WHERE o.tax_number = sync_companies.tax_number AND o.system = 'MIRO');
)SQL";

// Index i holds the step from version i to i + 1.
const char* const passos[] = {versao1, versao2, versao3, versao4, versao5, versao6};

int versaoDe(Conexao& con) {
    Consulta q(con, "PRAGMA user_version");
    return q.proxima() ? q.inteiro(0) : 0;
}

} // namespace

// Returns only once the file stands at versaoAtual. Otherwise it throws, leaving the file at the
// last version whose step committed. Example: a folder at version 3 runs passos[3], passos[4] and
// passos[5], committing versions 4, 5 and 6 in turn; a new file runs all six.
void Esquema::migrar(Conexao& con) {
    int versao = versaoDe(con);
    // Refused before any transaction begins, so a newer file is left exactly as found and this
    // build never writes to a schema it does not know.
    if (versao > versaoAtual)
        throw std::runtime_error(
            "O banco de dados foi criado por uma versão mais nova do Servidor VORA (esquema " +
            std::to_string(versao) + ").");
    // Each pass is a separate transaction. An interrupted upgrade resumes at the next start from
    // the last version that committed.
    while (versao < versaoAtual) {
        // BEGIN IMMEDIATE takes the write lock before the step's first statement, so another
        // connection cannot write between the step's statements, and a busy database fails here
        // rather than part-way through a script.
        con.executar("BEGIN IMMEDIATE");
        try {
            // passos[versao] is the step from versao to versao + 1, a script of several statements
            // passed in one call. passos[4] calls the SQL function vora_chave_login, which SQLite
            // does not provide, so it must be available on this connection or that step fails and
            // rolls back.
            con.executar(passos[versao]);
            // The bump commits with the step. Committed apart, a failure between them would leave
            // the step applied but the old version stored, and the next start would repeat its
            // CREATE or ALTER statements and fail on objects that already exist.
            con.executar("PRAGMA user_version = " + std::to_string(versao + 1));
            con.executar("COMMIT");
        } catch (...) {
            // SQLite rolls back schema changes as well, so nothing of the failed step remains and
            // the stored version is unchanged.
            con.executar("ROLLBACK");
            // The original error reaches the caller, and ++versao is skipped, so no later step
            // runs on a half-upgraded file.
            throw;
        }
        // Counted only after COMMIT succeeded, keeping versao equal to the stored version.
        ++versao;
    }
}
