#pragma once

#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace ke {

// The persistent key-value store of the device: one SQLite database in the writable data folder,
// in WAL mode with full sync, and every write its own committed transaction, so a crash or a
// power cut loses nothing whose setter had returned.
class UserDefault {
  public:
    static constexpr const char* kFileName = "UserDefault.sqlite";

    static UserDefault* getInstance();
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    double getDoubleForKey(const std::string& key, double defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

    // Writes are committed as they happen; kept so callers written for buffered stores still work.
    void flush() {}
    // Removes the database file and starts again with an empty store.
    void deleteBackingStore();
    const std::string& getFilePath() const { return _path; }

    ~UserDefault();

  private:
    explicit UserDefault(std::string path);
    bool open();
    void close();
    std::optional<std::string> read(const std::string& key);
    void write(const std::string& key, const std::string& value);

    std::string _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
};

}  // namespace ke
