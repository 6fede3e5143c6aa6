#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"

namespace fuzz {

// A scratch folder for one fuzzing process, in memory where the system has /dev/shm. It is the
// writable data folder (its log goes nowhere, so millions of runs fill no disk) and the resource
// root, and it goes away when the process ends.
class FuzzScratch {
  public:
    FuzzScratch() {
        const char* shm = "/dev/shm";
        std::string pattern =
            std::string(std::filesystem::is_directory(shm) ? shm : "/tmp") + "/kelvane-fuzz-XXXXXX";
        m_root = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
        setenv("KELVANE_DATA_DIR", m_root.c_str(), 1);
        std::error_code error;
        std::filesystem::create_symlink("/dev/null", m_root + "/log.txt", error);
        ke::FileUtils::getInstance()->setResourceRoot(m_root);
    }
    ~FuzzScratch() {
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }

    const std::string& root() const { return m_root; }
    std::string path(const std::string& name) const { return m_root + "/" + name; }

    void write(const std::string& name, const std::uint8_t* data, std::size_t size) const {
        std::ofstream(path(name), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

  private:
    std::string m_root;
};

// The one scratch folder of this process, made on first use.
inline FuzzScratch& scratch() {
    static FuzzScratch folder;
    return folder;
}

}  // namespace fuzz
