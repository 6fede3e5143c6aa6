/*
 * Resolves resource names to paths, reads files whole, and writes files in the data folder. The
 * readers go through fullPathForFilename(), which joins a relative name to the root chosen at
 * construction, and they report failure as an empty result. Parsed property-list maps are kept
 * with the version of the file they came from, behind a mutex, and are used again while that
 * version still matches.
 */
#include "engine/platform/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/WritablePath.h"
#include "engine/platform/PlistReader.h"

namespace fs = std::filesystem;

namespace ke {

namespace {

std::unique_ptr<FileUtils>& instance() {
    static std::unique_ptr<FileUtils> fileUtils;
    return fileUtils;
}

fs::path executableFolder() {
    // The link /proc/self/exe is Linux's name for the running program. On failure the path is
    // empty, and the searches that start from it are skipped.
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path();
}

bool readWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file is normal; only a real read error sets bad(). An empty file
    // thus counts as read.
    return !in.bad();
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    auto& fileUtils = instance();
    if (!fileUtils) fileUtils.reset(new FileUtils());
    return fileUtils.get();
}

void FileUtils::destroyInstance() {
    instance().reset();
}

FileUtils::FileUtils() : _resourceRoot(locateResourceRoot()) {}

// An installed program finds its resources where the install put them beside it (KE_INSTALLED_RESOURCES,
// relative to the program's folder, so a package may be moved to another prefix), before any folder
// named resources that the working directory happens to hold.
std::string FileUtils::locateResourceRoot() {
    // An empty variable counts as unset. A value that is set is taken as it stands, without
    // checking that the folder exists.
    if (const char* root = std::getenv("KELVANE_RESOURCES"); root && *root) return root;
    std::error_code error;
    const fs::path programFolder = executableFolder();
#ifdef KE_INSTALLED_RESOURCES
    if (!programFolder.empty()) {
        // For example, a program in /opt/game/bin with "../share/game" gives /opt/game/share/game.
        const fs::path installed = (programFolder / KE_INSTALLED_RESOURCES).lexically_normal();
        if (fs::is_directory(installed, error)) return installed.string();
    }
#endif
    for (fs::path folder = programFolder; !folder.empty(); folder = folder.parent_path()) {
        if (fs::is_directory(folder / "resources", error)) return (folder / "resources").string();
        // The parent of "/" is "/" itself, so without this stop the walk would never end.
        if (folder == folder.root_path()) break;
    }
    return fs::absolute("resources", error).string();
}

void FileUtils::setResourceRoot(const std::string& root) {
    // Maps already read may stay: they are filed under the path found, which includes the root.
    _resourceRoot = root;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    std::error_code error;
    fs::path name(filename);
    fs::path candidate = name.is_absolute() ? name : fs::path(_resourceRoot) / name;
    // A folder of that name does not count, so the result is "" for it too.
    return fs::is_regular_file(candidate, error) ? candidate.string() : "";
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string content;
    std::string path = fullPathForFilename(filename);
    // An empty file and a missing one look the same to the caller; isFileExist() tells them apart.
    if (path.empty() || !readWholeFile(path, content)) return "";
    return content;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string content = getStringFromFile(filename);
    return {content.begin(), content.end()};
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        log("FileUtils: %s not found", filename.c_str());
        return {};
    }
    // Taken before the content is read. If the file changes in between, the map is stored under
    // the older version and the next call reads it again, rather than keeping stale content as
    // current.
    const std::optional<FileVersion> version = versionOf(path);
    if (version) {
        std::lock_guard<std::mutex> lock(_mapsMutex);
        if (auto it = _maps.find(path); it != _maps.end() && it->second.version == *version)
            return it->second.map;
    }
    // Parsed outside the lock, so a slow file does not hold up other threads. Two threads may
    // parse the same file at once; the later one's map stays.
    ValueMap map = PlistReader::readMap(getStringFromFile(path), filename);
    if (version) {
        std::lock_guard<std::mutex> lock(_mapsMutex);
        _maps[path] = {*version, map};
    }
    return map;
}

std::optional<FileVersion> FileUtils::versionOf(const std::string& fullPath) const {
    struct stat status {};
    if (::stat(fullPath.c_str(), &status) != 0) return std::nullopt;
    // The inode catches a file replaced by rename, as writeStringToFile() does, even when size and
    // time are equal.
    return FileVersion{static_cast<long long>(status.st_mtim.tv_sec),
                       static_cast<long long>(status.st_mtim.tv_nsec), static_cast<long long>(status.st_size),
                       static_cast<unsigned long long>(status.st_ino)};
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        log("FileUtils: %s not found", filename.c_str());
        return {};
    }
    return PlistReader::readVector(getStringFromFile(path), filename);
}

std::string FileUtils::getWritablePath() const {
    std::string folder = writableDataPath();
    std::error_code error;
    // A failure here is not reported; the path is returned all the same and a later write into it
    // fails.
    fs::create_directories(folder, error);
    if (folder.empty() || folder.back() != '/') folder.push_back('/');
    return folder;
}

bool FileUtils::writeStringToFile(const std::string& content, const std::string& fullPath) const {
    std::string aside = fullPath + ".tmp";
    FILE* file = std::fopen(aside.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    // The data must be on the disk before the rename, or a power cut could leave the new name with
    // incomplete content. `written` stands last so that flushing and closing happen even after a
    // short write.
    written = std::fflush(file) == 0 && fsync(fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(aside.c_str(), fullPath.c_str()) != 0) {
        std::remove(aside.c_str());
        return false;
    }
    return true;
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    std::error_code error;
    // False both when nothing was there and when removal failed.
    return fs::remove(fullPath, error);
}

}  // namespace ke
