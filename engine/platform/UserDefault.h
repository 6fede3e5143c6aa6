#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ke {

class KeyValueDatabase;

// The persistent key-value store of the device: one SQLite database in the writable data folder,
// in WAL mode with full sync, and every write its own committed transaction, so a crash or a
// power cut loses nothing whose setter had returned true.
//
// Nothing is lost when the disk refuses: a change that cannot be stored (a full disk, a read-only
// folder) stays in memory, reads return it, and every later write or flush tries to store it
// again. A save that is not a store at all is moved aside under a dated name and a fresh store
// begins. Both are told to the problem listener, the first time they happen.
class UserDefault {
  public:
    static constexpr const char* kFileName = "UserDefault.sqlite";
    static constexpr const char* kBackupFileName = "UserDefault.backup.sqlite";

    enum class Problem {
        CannotSave,             // detail: the reason; told once until a write succeeds again
        DamagedSaveMovedAside,  // detail: where the damaged file now lies
    };
    using ProblemListener = std::function<void(Problem, const std::string& detail)>;
    // Problems found before a listener is set are told to it when it is set.
    static void setProblemListener(ProblemListener listener);

    // A program whose store is thrown away after the run (the bot's, made afresh for every battle)
    // writes it at the same moments without waiting for the disk; the game's own save never does.
    static void setScratchStore(bool scratch);

    static UserDefault* getInstance();
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    // A stored number outside the int range reads as the nearest int; the 64-bit read keeps it.
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    long long getInteger64ForKey(const std::string& key, long long defaultValue = 0);
    double getDoubleForKey(const std::string& key, double defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    bool hasKey(const std::string& key);

    // Each change returns true once it is on disk, false while it is only held in memory.
    bool setBoolForKey(const std::string& key, bool value);
    bool setIntegerForKey(const std::string& key, int value);
    bool setInteger64ForKey(const std::string& key, long long value);
    bool setDoubleForKey(const std::string& key, double value);
    bool setStringForKey(const std::string& key, const std::string& value);
    bool deleteValueForKey(const std::string& key);

    // Tries again to store what is held in memory; true when nothing is left unsaved.
    bool flush();
    bool hasUnsavedChanges() const { return !_unsaved.empty(); }

    // Removes the database file and starts again with an empty store; false when the file could
    // not be removed (its keys then still read back until they are deleted one by one).
    bool deleteBackingStore();
    // Copies the store to the backup file, replacing the previous copy, before a caller replaces
    // the whole save. An empty store is not copied, so it never overwrites an older good copy.
    bool writeBackup();
    const std::string& getFilePath() const { return _path; }
    std::string getBackupPath() const;

    ~UserDefault();

  private:
    explicit UserDefault(std::string path);
    void reopen();
    std::string moveDamagedFileAside();
    std::optional<std::string> read(const std::string& key);
    bool change(const std::string& key, std::optional<std::string> value);

    std::string _path;
    std::unique_ptr<KeyValueDatabase> _db;
    std::map<std::string, std::optional<std::string>> _unsaved;
    bool _toldCannotSave = false;
};

}  // namespace ke
