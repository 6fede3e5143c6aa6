/*
 * Wraps one SQLite connection: opening it, running SQL, copying the database to another file, and
 * turning error codes into StoreError. Prepared statements stay cached in the connection; prepare
 * lends one out as a Statement, which is bound, stepped and read, and is reset for the next user
 * when it is destroyed. A Transaction rolls back in its destructor unless commit succeeded.
 * Statements and transactions refer to the connection, so they must end before it does.
 */
#include "cloud/SqliteConnection.h"

#include <sqlite3.h>

#include "cloud/Store.h"

namespace cloud {
namespace {

// How long SQLite keeps retrying a lock held by another connection before the call fails as busy.
constexpr int kBusyTimeoutMs = 10000;

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path) {
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use it at
    // the same time.
    int rc = sqlite3_open_v2(path.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        // SQLite usually hands back a handle even when opening fails, and the destructor does not
        // run after a throwing constructor, so it is closed here, after its message was copied.
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);
    // SQLite keeps this setting per connection, so it has to be repeated on each one for the
    // foreign keys to be enforced.
    exec("PRAGMA foreign_keys = ON");
    // In WAL mode NORMAL (the default) syncs only at checkpoints, so a power cut could take back
    // uploads that were already acknowledged. FULL syncs the log at every commit.
    exec("PRAGMA synchronous = FULL");
}

SqliteConnection::~SqliteConnection() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

void SqliteConnection::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : lastError();
        sqlite3_free(message);
        throw StoreError("sqlite: " + text);
    }
}

void SqliteConnection::backupTo(const std::string& path) {
    sqlite3* target = nullptr;
    if (sqlite3_open_v2(path.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        std::string message = target ? sqlite3_errmsg(target) : "out of memory";
        sqlite3_close(target);
        throw StoreError("cannot open " + path + ": " + message);
    }
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", db_, "main");
    // A page count of -1 copies everything in one call, and only SQLITE_DONE means the copy is
    // complete.
    int rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
    if (backup) sqlite3_backup_finish(backup);
    // SQLite records backup errors on the target connection, so the message is read there before
    // it is closed.
    std::string message = sqlite3_errmsg(target);
    sqlite3_close(target);
    if (rc != SQLITE_DONE) throw StoreError("backup to " + path + " failed: " + message);
}

// Compiles each statement on first use and reuses it afterwards. Two live Statements from one
// cache entry would share bindings and position, so one must be finished before the next is
// prepared.
SqliteConnection::Statement SqliteConnection::prepare(const char* sql) {
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
            throw StoreError("sqlite: " + lastError());
        }
        found = statements_.emplace(sql, statement).first;
    }
    return Statement(*this, found->second);
}

std::string SqliteConnection::lastError() const {
    return sqlite3_errmsg(db_);
}

// Counts from the opening of the connection, so the effect of one piece of work is the difference
// between two readings.
std::int64_t SqliteConnection::totalChanges() const {
    return sqlite3_total_changes64(db_);
}

SqliteConnection::Statement::Statement(SqliteConnection& connection, sqlite3_stmt* statement)
    : connection_(connection), statement_(statement) {}

// Reset ends the statement's hold on its read lock, and clearing the bindings keeps old values
// from reaching the next user.
SqliteConnection::Statement::~Statement() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

void SqliteConnection::Statement::check(int rc, const char* what) const {
    if (rc != SQLITE_OK) throw StoreError(std::string("sqlite ") + what + ": " + connection_.lastError());
}

// Indexes start at 1, while columns start at 0. SQLITE_TRANSIENT makes SQLite copy the text, so
// the view may end after the call. A view with a null data pointer binds NULL, not empty text.
SqliteConnection::Statement& SqliteConnection::Statement::bind(int index, std::string_view text) {
    check(sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
          "bind");
    return *this;
}

SqliteConnection::Statement& SqliteConnection::Statement::bind(int index, std::int64_t number) {
    check(sqlite3_bind_int64(statement_, index, number), "bind");
    return *this;
}

bool SqliteConnection::Statement::step() {
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StoreError("sqlite step: " + connection_.lastError());
}

void SqliteConnection::Statement::run() {
    while (step()) {
    }
}

// The text is fetched before its size, because fetching may convert the value and change its
// length. NULL comes back as an empty string; isNull tells the two apart.
std::string SqliteConnection::Statement::text(int column) const {
    auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    int size = sqlite3_column_bytes(statement_, column);
    return bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

std::int64_t SqliteConnection::Statement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

bool SqliteConnection::Statement::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

// IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and not
// halfway through the work.
SqliteConnection::Transaction::Transaction(SqliteConnection& connection) : connection_(connection) {
    connection_.exec("BEGIN IMMEDIATE");
}

SqliteConnection::Transaction::~Transaction() {
    if (!done_) sqlite3_exec(connection_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteConnection::Transaction::commit() {
    connection_.exec("COMMIT");
    // Set only after COMMIT succeeded; if it throws, the destructor still rolls back.
    done_ = true;
}

}  // namespace cloud
