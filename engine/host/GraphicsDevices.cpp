#include "engine/host/GraphicsDevices.h"

#include <filesystem>

namespace ke {

#ifdef __linux__
bool GraphicsDevices::anyIn(const std::string& deviceFolder) {
    const std::filesystem::path dev(deviceFolder);
    std::error_code error;
    if (std::filesystem::directory_iterator(dev / "dri", error) != std::filesystem::directory_iterator())
        return true;
    for (const char* node : {"nvidiactl", "mali0", "mali", "galcore", "pvrsrvkm", "kgsl-3d0", "nvhost-ctrl"}) {
        if (std::filesystem::exists(dev / node, error)) return true;
    }
    return false;
}
#else
// Elsewhere the devices are not files to look at: the renderers are measured instead.
bool GraphicsDevices::anyIn(const std::string&) {
    return true;
}
#endif

}  // namespace ke
