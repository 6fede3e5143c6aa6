#pragma once

namespace ke {

// ALSA prints a dozen lines of its own to stderr when a machine has no sound card, before SDL
// reports the one line that matters (which the audio player logs). This turns ALSA's printing
// off for the process, when ALSA is there at all; it is loaded the same way SDL loads it.
void silenceAlsaMessages();

}  // namespace ke
