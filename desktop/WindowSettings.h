#pragma once

#include "engine/host/WindowPlacement.h"

namespace ke {
class UserDefault;
}

namespace kelvane {

// How the player left the window: fullscreen or not, and the windowed place and size, kept in the
// store with the rest of the game's settings so the next start opens it the same way. They belong
// to this machine and never travel with the cloud save.
struct WindowSettings {
    static constexpr const char* kFullscreen = "window_fullscreen";
    static constexpr const char* kX = "window_x";
    static constexpr const char* kY = "window_y";
    static constexpr const char* kWidth = "window_width";
    static constexpr const char* kHeight = "window_height";

    bool fullscreen = false;
    ke::ScreenRect place;  // width 0: never stored

    static WindowSettings load(ke::UserDefault& store);
    void store(ke::UserDefault& store) const;
};

}  // namespace kelvane
