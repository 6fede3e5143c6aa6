/*
 * Every reading goes through nowMicroseconds(), which asks the replaceable source if one is set
 * and the system clock otherwise, so seconds and local dates follow a replaced source too.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace ke {

namespace {

std::mutex sourceMutex;
Clock::Source source;

std::tm localNow() {
    std::time_t seconds = static_cast<std::time_t>(Clock::now());
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

}  // namespace

int64_t Clock::nowMicroseconds() {
    {
        std::lock_guard lock(sourceMutex);
        // Runs under the lock, so a source must not call back into Clock.
        if (source) return source();
    }
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::now() {
    int64_t micros = nowMicroseconds();
    // Rounds down before 1970 as well: -1500000 microseconds give -2, where plain division would
    // give -1.
    return micros >= 0 ? micros / 1000000 : -((-micros + 999999) / 1000000);
}

int Clock::dayOfYear() {
    return localNow().tm_yday;
}

int Clock::year() {
    return localNow().tm_year + 1900;
}

void Clock::setSource(Source microseconds) {
    std::lock_guard lock(sourceMutex);
    source = std::move(microseconds);
}

void Clock::setFixed(int64_t seconds) {
    setSource([seconds] { return seconds * 1000000; });
}

void Clock::useSystemClock() {
    setSource(nullptr);
}

}  // namespace ke
