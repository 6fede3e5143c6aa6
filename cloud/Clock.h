#pragma once

#include <cstdint>
#include <functional>

namespace cloud {

// Seconds since 1970. The server takes it as a function so tests can move time on without waiting.
using Clock = std::function<std::int64_t()>;

Clock systemClock();

}  // namespace cloud
