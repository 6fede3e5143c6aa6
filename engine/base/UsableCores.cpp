/*
 * Counts the cores in the calling thread's affinity mask on Linux, falling back to the hardware
 * count.
 */
#include "engine/base/UsableCores.h"

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace ke {

int usableCores() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    // hardware_concurrency may return 0 when the number is unknown.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace ke
