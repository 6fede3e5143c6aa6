#pragma once

#include <string>

namespace ke::render {

// Writes the last composed frame of the current renderer as a PNG of the design size.
// False (and a logged reason) when there is no frame to write or the file cannot be written.
bool saveScreenshot(const std::string& path);

}  // namespace ke::render
