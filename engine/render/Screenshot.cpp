/*
 * Saves the current renderer's last frame as a PNG; readPixels fills only the pixel vector, so the
 * width and height are taken from the renderer's design size.
 */
#include "engine/render/Screenshot.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace ke::render {

bool saveScreenshot(const std::string& path) {
    Renderer* renderer = Renderer::getCurrent();
    Image frame;
    if (!renderer || !renderer->readPixels(frame.pixels)) {
        ke::log("screenshot: no rendered frame for %s", path.c_str());
        return false;
    }
    frame.width = renderer->getDesignWidth();
    frame.height = renderer->getDesignHeight();
    return frame.savePng(path);
}

}  // namespace ke::render
