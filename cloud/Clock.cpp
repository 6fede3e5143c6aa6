/*
 * Supplies the real clock, cutting system_clock's time down to whole seconds at each call.
 */
#include "cloud/Clock.h"

#include <chrono>

namespace cloud {

Clock systemClock() {
    return [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
}

}  // namespace cloud
