#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Value.h"

namespace ke {

// Tells one content of a file from the next: a file rewritten or replaced gets another version.
struct FileVersion {
    long long seconds = 0;
    long long nanoseconds = 0;
    long long size = 0;
    unsigned long long inode = 0;
    bool operator==(const FileVersion&) const = default;
};

// Finds and reads the game's resources and owns the writable data folder.
// Resource names ("level/level3.json", "tx.plist") are paths under the resource root:
// $KELVANE_RESOURCES, else resources/ in the working directory, else the nearest resources/
// folder above the executable (so programs run from a build tree find the repository's).
class FileUtils {
  public:
    static FileUtils* getInstance();
    static void destroyInstance();

    const std::string& getResourceRoot() const { return _resourceRoot; }
    void setResourceRoot(const std::string& root);

    // The absolute path of a resource, or "" when it does not exist. Absolute names pass through.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // "" (or no bytes) when the file is missing or unreadable.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    // Property lists; an empty map or vector when the file is missing or malformed. A map is read
    // again only when its file changed: a battle asks for the same effects hundreds of times.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;

    // The writable data folder with a trailing '/', created when missing.
    std::string getWritablePath() const;
    // Replaces the file in one step (write aside, then rename), so a crash leaves the old or the new
    // content, never half of one.
    bool writeStringToFile(const std::string& content, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;
    // nullopt when the file cannot be looked at.
    std::optional<FileVersion> versionOf(const std::string& fullPath) const;

  private:
    FileUtils();
    static std::string locateResourceRoot();

    std::string _resourceRoot;
    struct ReadMap {
        FileVersion version;
        ValueMap map;
    };
    mutable std::mutex _mapsMutex;
    mutable std::unordered_map<std::string, ReadMap> _maps;
};

}  // namespace ke
