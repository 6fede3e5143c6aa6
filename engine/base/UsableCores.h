#pragma once

namespace ke {

// The cores this process may run on: fewer than the machine's under a CPU set or taskset; at least 1.
int usableCores();

}  // namespace ke
