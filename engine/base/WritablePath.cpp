/*
 * Works out the data and state folders from the environment, asking in a fixed order and skipping
 * variables that are unset or empty.
 */
#include "engine/base/WritablePath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace ke {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // getenv returns null for an unset name, and a std::string can't be built from null.
    return value ? value : "";
}

std::string homeFolder() {
    std::string home = environment("HOME");
    if (!home.empty()) return home;
    // Without HOME the user database decides; failing that, the current folder.
    if (const passwd* entry = getpwuid(getuid())) return entry->pw_dir;
    return ".";
}

}  // namespace

std::string writableDataPath() {
    std::string dataDir = environment("KELVANE_DATA_DIR");
    // Used as it stands, while the XDG value gets a subfolder added.
    if (!dataDir.empty()) return dataDir;
    std::string xdg = environment("XDG_DATA_HOME");
    if (!xdg.empty()) return xdg + "/kelvane";
    return homeFolder() + "/.local/share/kelvane";
}

std::string writableStatePath() {
    std::string dataDir = environment("KELVANE_DATA_DIR");
    if (!dataDir.empty()) return dataDir;
    std::string xdg = environment("XDG_STATE_HOME");
    if (!xdg.empty()) return xdg + "/kelvane";
    return homeFolder() + "/.local/state/kelvane";
}

}  // namespace ke
