/*
 * Gives a test a private data folder by way of an environment variable. The singletons that work
 * with files are dropped after the variable is set, so that they start afresh with the new folder,
 * and again before the folder is deleted.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace ke::test {

// Points KELVANE_DATA_DIR at a fresh empty folder for the life of a test, then puts everything back.
class ScratchDataDir {
  public:
    ScratchDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ke-test-XXXXXX").string();
        _path = mkdtemp(pattern.data()) ? pattern : std::string();
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv("KELVANE_DATA_DIR")) _previous = old;
        setenv("KELVANE_DATA_DIR", _path.c_str(), 1);
        resetSingletons();
    }
    ~ScratchDataDir() {
        resetSingletons();
        if (_previous) {
            setenv("KELVANE_DATA_DIR", _previous->c_str(), 1);
        } else {
            unsetenv("KELVANE_DATA_DIR");
        }
        std::error_code error;
        // With an error code, a failed removal does not throw a filesystem error out of the
        // destructor.
        std::filesystem::remove_all(_path, error);
    }
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;

    const std::string& path() const { return _path; }
    std::string file(const std::string& name) const { return _path + "/" + name; }

  private:
    static void resetSingletons() {
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
        closeLogFile();
    }

    std::string _path;
    // Empty when the variable was not set at all, in which case it is unset again instead of being
    // restored as an empty string.
    std::optional<std::string> _previous;
};

}  // namespace ke::test
