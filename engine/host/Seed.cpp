/*
 * Lets an environment variable override the clock's seed, provided its whole text parses as a
 * decimal long.
 */
#include "engine/host/Seed.h"

#include <cerrno>
#include <cstdlib>

#include "engine/base/Log.h"

namespace ke {

long seedFor(long timeBasedSeed) {
    const char* text = std::getenv("KELVANE_SEED");
    if (!text || !*text) return timeBasedSeed;
    char* end = nullptr;
    // strtol reports overflow through errno but never clears it.
    errno = 0;
    long seed = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0') {
        log("KELVANE_SEED=%s is not an integer; using the clock", text);
        return timeBasedSeed;
    }
    return seed;
}

}  // namespace ke
