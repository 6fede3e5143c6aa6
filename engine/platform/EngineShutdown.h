#pragma once

namespace ke {

// Ends the engine's services in the one order that is safe, for every host program: the scenes'
// caches while the renderer that holds their textures still exists, then the renderer itself.
// The Director must already be reset and the game's own singletons purged. Closing the store's last
// connection folds its write-ahead log into the file.
void shutDownEngineServices();

}  // namespace ke
