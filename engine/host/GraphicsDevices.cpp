#include "engine/host/GraphicsDevices.h"

#include <filesystem>

namespace ke {

namespace {

bool holdsAnything(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::directory_iterator(folder, error) != std::filesystem::directory_iterator();
}

}  // namespace

bool GraphicsDevices::anyIn(const std::string& deviceFolder) {
#ifdef __linux__
    const std::filesystem::path dev(deviceFolder);
    if (holdsAnything(dev / "dri")) return true;
    std::error_code error;
    for (const char* node : {"nvidiactl", "mali0", "mali", "galcore", "pvrsrvkm", "kgsl-3d0", "nvhost-ctrl"}) {
        if (std::filesystem::exists(dev / node, error)) return true;
    }
    return false;
#else
    // Elsewhere the devices are not files to look at: the renderers are measured instead.
    (void)deviceFolder;
    return true;
#endif
}

}  // namespace ke
