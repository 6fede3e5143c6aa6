/*
 * Tests the resources folder from the broadest fault to the narrowest and returns the first one as
 * a message for the player.
 */
#include "desktop/ResourceCheck.h"

#include <filesystem>

namespace kelvane {

std::string resourceProblem(const std::string& root) {
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string where = "the game's resources folder " + root;
    const std::string hint = " (reinstall the game, or set KELVANE_RESOURCES to its resources folder)";
    // The error code keeps these checks from throwing; a path that cannot be examined also counts
    // as not existing.
    if (!fs::exists(root, error)) return where + " does not exist" + hint;
    if (!fs::is_directory(root, error)) return where + " is not a folder" + hint;
    fs::directory_iterator entries(root, error);
    if (error) return where + " cannot be read: " + error.message();
    // An iterator equal to the end one right after opening means there are no entries.
    if (entries == fs::directory_iterator()) return where + " is empty" + hint;
    return "";
}

}  // namespace kelvane
