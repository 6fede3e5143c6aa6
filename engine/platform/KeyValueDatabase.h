#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace ke {

// One SQLite file holding the table entries(key, value), in WAL mode with full sync. Opening tells a
// file that is not such a store (not a database, damaged pages, other tables) apart from one that
// merely cannot be written now (a read-only folder, a full disk), which is opened for reading.
class KeyValueDatabase {
  public:
    enum class Opened { Writable, ReadOnly, Damaged, Unavailable };
    // A key mapped to no value is deleted.
    using Changes = std::map<std::string, std::optional<std::string>>;

    // Synced: every committed change is on disk (full sync). Scratch: commits do not wait for the
    // disk, for a store that is thrown away after the run; a crash of the machine may lose them.
    enum class Durability { Synced, Scratch };

    static std::unique_ptr<KeyValueDatabase> open(const std::string& path, Opened& how,
                                                  Durability durability = Durability::Synced);
    ~KeyValueDatabase();
    KeyValueDatabase(const KeyValueDatabase&) = delete;
    KeyValueDatabase& operator=(const KeyValueDatabase&) = delete;

    bool isReadOnly() const { return _readOnly; }
    std::optional<std::string> read(const std::string& key);
    bool hasEntries();
    // All changes in one transaction: stored together or not at all.
    bool apply(const Changes& changes);
    // A consistent copy of the whole store in a new file, put in place only once it is complete.
    bool copyTo(const std::string& path);
    const std::string& lastError() const { return _error; }

  private:
    KeyValueDatabase() = default;
    bool openWith(const std::string& name, int flags);
    Opened setUpWritable(Durability durability);
    Opened checkReadable();
    bool exec(const char* sql);
    bool prepare();
    bool step(sqlite3_stmt* statement);
    void noteError();

    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    bool _readOnly = false;
    int _errorCode = 0;
    std::string _error;
};

}  // namespace ke
