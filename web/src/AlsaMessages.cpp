#include "engine/platform/AlsaMessages.h"

namespace ke {

// A browser plays through Web Audio: there is no ALSA to quieten, and no dlopen to reach it with.
void silenceAlsaMessages() {}

}  // namespace ke
