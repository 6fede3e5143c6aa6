/*
 * Wraps one SQLite connection as a store of text values under text keys. Opening tries the path
 * for writing, then read-only, then as an immutable file, and an attempt's contents must pass one
 * shared check before the object is handed out. Reads and changes run through prepared statements
 * kept for the life of the connection; the two that write are prepared just for a writable store.
 * When a step of opening fails, the SQLite error code left behind decides whether the file counts
 * as damaged or as unavailable.
 */
#include "engine/platform/KeyValueDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace ke {

namespace {

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's string may change or go
    // away before the statement runs.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

bool isDamage(int code) {
    // Extended codes keep the primary one in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A file name as an SQLite URI, so that query parameters can follow it.
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        // Left as it is, a '?' in the name would start the parameters early; "a?b.db" becomes
        // "file:a%3Fb.db".
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

bool syncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Runs one query that yields a single text cell; nullopt when it fails, "" for a NULL.
std::optional<std::string> singleText(sqlite3* db, const char* sql, int& errorCode) {
    sqlite3_stmt* statement = nullptr;
    std::optional<std::string> text;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        const int status = sqlite3_step(statement);
        if (status == SQLITE_ROW) {
            const unsigned char* cell = sqlite3_column_text(statement, 0);
            text = cell ? reinterpret_cast<const char*>(cell) : "";
        } else if (status == SQLITE_DONE) {
            text = "";
        }
    }
    // A success leaves errorCode alone, so a caller running several queries still sees an earlier
    // failure.
    if (!text) errorCode = sqlite3_extended_errcode(db);
    sqlite3_finalize(statement);
    return text;
}

}  // namespace

std::unique_ptr<KeyValueDatabase> KeyValueDatabase::open(const std::string& path, Opened& how,
                                                         Durability durability) {
    std::unique_ptr<KeyValueDatabase> writable(new KeyValueDatabase());
    how = Opened::Unavailable;
    if (writable->openWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
        how = writable->setUpWritable(durability);
        if (how == Opened::Writable) return writable;
        // Damage ends the search at once. Returning also closes the connection, so the caller can
        // move the file.
        if (how == Opened::Damaged) return nullptr;
    }
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return nullptr;
    // A save that cannot be written now is still played. Reading a WAL store needs its shared-memory
    // file; where that cannot be made either, the file is read as it stands.
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        // Each mode gets a fresh object, because a failed attempt keeps its connection until the
        // destructor runs.
        std::unique_ptr<KeyValueDatabase> readable(new KeyValueDatabase());
        if (!readable->openWith(fileUri(path) + mode, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)) continue;
        how = readable->checkReadable();
        if (how == Opened::ReadOnly) return readable;
        if (how == Opened::Damaged) return nullptr;
    }
    how = Opened::Unavailable;
    return nullptr;
}

KeyValueDatabase::~KeyValueDatabase() {
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    // Finalizing a null one does nothing.
    for (sqlite3_stmt* statement : {_select, _upsert, _delete}) sqlite3_finalize(statement);
    sqlite3_close(_db);
}

bool KeyValueDatabase::openWith(const std::string& name, int flags) {
    // SQLite usually hands back a handle even when opening fails; it stays in _db for noteError to
    // read and the destructor to close.
    if (sqlite3_open_v2(name.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        noteError();
        return false;
    }
    sqlite3_extended_result_codes(_db, 1);
    // Waits up to 2000 ms for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(_db, 2000);
    return true;
}

KeyValueDatabase::Opened KeyValueDatabase::setUpWritable(Durability durability) {
    auto failure = [this] { return isDamage(_errorCode) ? Opened::Damaged : Opened::Unavailable; };
    // SQLite may open a write-protected file read-only instead of failing, although writing was
    // asked for.
    if (sqlite3_db_readonly(_db, "main") == 1) return Opened::Unavailable;
    // Looked at before anything is changed, so that a file moved aside keeps every byte it had.
    const Opened contents = checkReadable();
    // Here ReadOnly means that the contents passed the check, so the set-up may go on to write.
    if (contents != Opened::ReadOnly) return contents;
    const char* sync = durability == Durability::Synced ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF";
    // The sync level first: turning WAL on for a new file is itself a write.
    if (!exec(sync) || !exec("PRAGMA journal_mode=WAL")) return failure();
    if (!exec("CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"))
        return failure();
    // Must come before prepare(), which stops after the reading statement while this is set.
    _readOnly = false;
    return prepare() ? Opened::Writable : failure();
}

// ReadOnly when the file reads as a store (then the reading statement is ready), Damaged when it is
// something else: damaged pages, or tables other than the one of two columns (and its key's index).
// Unavailable when it cannot be read at all.
KeyValueDatabase::Opened KeyValueDatabase::checkReadable() {
    // Lets prepare() below make the reading statement alone; setUpWritable clears this once the
    // table exists.
    _readOnly = true;
    _errorCode = SQLITE_OK;
    const std::optional<std::string> check = singleText(_db, "PRAGMA quick_check", _errorCode);
    const std::optional<std::string> others =
        singleText(_db,
                   "SELECT count(*) FROM sqlite_master WHERE NOT ((type='table' AND name='entries') OR "
                   "(type='index' AND name='sqlite_autoindex_entries_1'))",
                   _errorCode);
    const std::optional<std::string> columns =
        singleText(_db, "SELECT group_concat(name, ',') FROM pragma_table_info('entries')", _errorCode);
    if (!check || !others || !columns) return isDamage(_errorCode) ? Opened::Damaged : Opened::Unavailable;
    // No columns at all means the table is missing, which is fine: a file just created gives "ok",
    // "0" and "". Columns "key,value,extra" would be Damaged.
    if (*check != "ok" || *others != "0" || (*columns != "" && *columns != "key,value"))
        return Opened::Damaged;
    // The result is not needed: without the table _select stays null, and read() then finds
    // nothing.
    prepare();
    return Opened::ReadOnly;
}

bool KeyValueDatabase::exec(const char* sql) {
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    noteError();
    return false;
}

bool KeyValueDatabase::prepare() {
    // Already prepared by checkReadable when the table existed at that point; for a new file this
    // second call makes it.
    if (!_select && sqlite3_prepare_v2(_db, "SELECT value FROM entries WHERE key=?1", -1, &_select,
                                       nullptr) != SQLITE_OK) {
        // A read-only file without the table is an empty store.
        noteError();
        return false;
    }
    if (_readOnly) return true;
    if (sqlite3_prepare_v2(
            _db, "INSERT INTO entries(key,value) VALUES(?1,?2) ON CONFLICT(key) DO UPDATE SET value=?2", -1,
            &_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, "DELETE FROM entries WHERE key=?1", -1, &_delete, nullptr) != SQLITE_OK) {
        noteError();
        return false;
    }
    return true;
}

// Runs a bound statement once. The reset has to follow even a failure, since SQLite takes no new
// bindings on a statement that is still under way.
bool KeyValueDatabase::step(sqlite3_stmt* statement) {
    const int status = sqlite3_step(statement);
    if (status != SQLITE_DONE && status != SQLITE_ROW) noteError();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return status == SQLITE_DONE || status == SQLITE_ROW;
}

void KeyValueDatabase::noteError() {
    _errorCode = _db ? sqlite3_extended_errcode(_db) : SQLITE_CANTOPEN;
    _error = _db ? sqlite3_errmsg(_db) : "cannot open";
}

std::optional<std::string> KeyValueDatabase::read(const std::string& key) {
    if (!_select) return std::nullopt;
    bindText(_select, 1, key);
    std::optional<std::string> value;
    const int status = sqlite3_step(_select);
    if (status == SQLITE_ROW) {
        // The text is asked for before its size, so that the size is that of the UTF-8 form. Both
        // must be copied before the reset, which ends the pointer's life.
        const unsigned char* text = sqlite3_column_text(_select, 0);
        value.emplace(reinterpret_cast<const char*>(text),
                      static_cast<size_t>(sqlite3_column_bytes(_select, 0)));
    } else if (status != SQLITE_DONE) {
        noteError();
    }
    // Also ends the read transaction, which would otherwise hold on to an old state of the file.
    sqlite3_reset(_select);
    return value;
}

bool KeyValueDatabase::hasEntries() {
    const std::optional<std::string> count = singleText(_db, "SELECT count(*) FROM entries", _errorCode);
    return count && *count != "0";
}

bool KeyValueDatabase::apply(const Changes& changes) {
    if (_readOnly) {
        _error = "the save can only be read";
        return false;
    }
    // Takes the write lock at the start, so that a competing writer shows up before any change is
    // made.
    if (!exec("BEGIN IMMEDIATE")) return false;
    for (const auto& [key, value] : changes) {
        bool done;
        if (value) {
            bindText(_upsert, 1, key);
            bindText(_upsert, 2, *value);
            done = step(_upsert);
        } else {
            bindText(_delete, 1, key);
            done = step(_delete);
        }
        if (!done) {
            // Called directly and not through exec(), so that a failing rollback cannot replace
            // the error that step() noted.
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    if (exec("COMMIT")) return true;
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool KeyValueDatabase::copyTo(const std::string& path) {
    const std::string partial = path + ".partial";
    // VACUUM INTO refuses a target that already has contents, such as one left by an interrupted
    // copy.
    std::remove(partial.c_str());
    sqlite3_stmt* vacuum = nullptr;
    if (sqlite3_prepare_v2(_db, "VACUUM INTO ?1", -1, &vacuum, nullptr) != SQLITE_OK) {
        noteError();
        return false;
    }
    bindText(vacuum, 1, partial);
    const bool written = step(vacuum);
    sqlite3_finalize(vacuum);
    // The order matters: the data is flushed before the rename gives it the final name, so an
    // earlier copy at that path stays until a complete one replaces it.
    if (!written || !syncFile(partial) || std::rename(partial.c_str(), path.c_str()) != 0) {
        // When the VACUUM itself failed, step() has already noted a better reason.
        if (written) _error = "cannot put the copy in place";
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

}  // namespace ke
