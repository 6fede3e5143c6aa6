/*
 * Reads and writes the window's state through the settings store, treating a place without a
 * positive size as no place at all.
 */
#include "desktop/WindowSettings.h"

#include "engine/platform/UserDefault.h"

namespace kelvane {

WindowSettings WindowSettings::load(ke::UserDefault& store) {
    WindowSettings settings;
    settings.fullscreen = store.getBoolForKey(kFullscreen, false);
    settings.place = {store.getIntegerForKey(kX, ke::WindowPlacement::kUnplaced),
                      store.getIntegerForKey(kY, ke::WindowPlacement::kUnplaced),
                      store.getIntegerForKey(kWidth, 0), store.getIntegerForKey(kHeight, 0)};
    // A bad size discards the position too, so the place is either complete or the default.
    if (settings.place.width <= 0 || settings.place.height <= 0) settings.place = {};
    return settings;
}

void WindowSettings::store(ke::UserDefault& store) const {
    store.setBoolForKey(kFullscreen, fullscreen);
    // Without a usable size only the fullscreen flag is written, and the place stored earlier
    // stays.
    if (place.width <= 0 || place.height <= 0) return;
    store.setIntegerForKey(kX, place.x);
    store.setIntegerForKey(kY, place.y);
    store.setIntegerForKey(kWidth, place.width);
    store.setIntegerForKey(kHeight, place.height);
}

}  // namespace kelvane
