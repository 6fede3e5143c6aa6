#pragma once

#include <string>

namespace ke {

// Whether the machine shows any graphics processor to programs: a DRM node (Mesa's and most
// drivers), or the device of a vendor's own driver (NVIDIA, Mali, Vivante, PowerVR, Adreno, Tegra).
// Without one, GL can only draw on the CPU, which the software renderer does faster, so there is
// nothing to measure and the GL driver (Mesa's maps 50 MB and takes most of a cold start) stays unloaded.
class GraphicsDevices {
  public:
    static bool anyIn(const std::string& deviceFolder = "/dev");
};

}  // namespace ke
