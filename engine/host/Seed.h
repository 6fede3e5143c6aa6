#pragma once

namespace ke {

// The seed to use in place of a seed taken from the clock: KELVANE_SEED when it is set to an
// integer (so runs can be replayed), else `timeBasedSeed` unchanged.
// Usage: srand48(ke::seedFor(milliseconds));
long seedFor(long timeBasedSeed);

}  // namespace ke
