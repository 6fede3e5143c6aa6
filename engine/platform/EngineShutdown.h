#pragma once

#include <functional>

namespace ke {

// Ends the engine's services in the one order that is safe, for every host program: the scenes'
// caches while the renderer that holds their textures still exists, then the renderer itself.
// The Director must already be reset and the game's own singletons purged. Closing the store's last
// connection folds its write-ahead log into the file.
void shutDownEngineServices();

// Ends a host's process as soon as what must last is written: the scenes end (game code may still
// save as they go), requests in flight are dropped, the store writes what is pending and closes, and
// then `afterStore` runs. Caches, the audio device (whose close waits for its thread's next period),
// the renderer and the window are left to the system, which takes them back at once. Under
// AddressSanitizer the leak check runs first, so test builds still see what nothing holds any more.
[[noreturn]] void endProcess(int status, const std::function<void()>& afterStore);

}  // namespace ke
