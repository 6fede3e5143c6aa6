#pragma once

namespace ke {

// printf-style message, one line, to stderr and to log.txt in the state folder (writableStatePath).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Closes log.txt so the next message reopens it in the then current state folder.
void closeLogFile();

}  // namespace ke
