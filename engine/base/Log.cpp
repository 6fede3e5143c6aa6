/*
 * Formats a message, ends it with a newline and writes it to stderr and to a log file opened on
 * first use. Formatting happens before the lock; the mutex covers the writing and the shared file
 * state.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/base/WritablePath.h"

namespace ke {

namespace {

std::mutex logMutex;
FILE* logFile = nullptr;
// Remembers a failed open so that later messages don't retry; closeLogFile resets it.
bool logFileFailed = false;

// Call with logMutex held.
FILE* openLogFile() {
    if (logFile || logFileFailed) return logFile;
    std::error_code error;
    std::filesystem::path folder = writableStatePath();
    std::filesystem::create_directories(folder, error);
    logFile = std::fopen((folder / "log.txt").c_str(), "a");
    logFileFailed = logFile == nullptr;
    return logFile;
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char stackBuffer[1024];
    va_list copy;
    // vsnprintf uses up the list it reads, so the first pass takes a copy and args stays fresh for
    // the long-message pass.
    va_copy(copy, args);
    int length = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, copy);
    va_end(copy);
    std::string message;
    // length leaves out the terminator, so a 1024-character message already doesn't fit; the
    // string grows to 1025 for the second pass and is trimmed back.
    if (length >= static_cast<int>(sizeof stackBuffer)) {
        message.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(message.data(), message.size(), format, args);
        message.resize(static_cast<size_t>(length));
    } else if (length > 0) {
        message.assign(stackBuffer, static_cast<size_t>(length));
    }
    va_end(args);
    if (message.empty() || message.back() != '\n') message.push_back('\n');

    std::lock_guard lock(logMutex);
    std::fputs(message.c_str(), stderr);
    if (FILE* file = openLogFile()) {
        std::fputs(message.c_str(), file);
        // Flushed per message so that a crash of the program doesn't lose lines already logged.
        std::fflush(file);
    }
}

void closeLogFile() {
    std::lock_guard lock(logMutex);
    if (logFile) std::fclose(logFile);
    logFile = nullptr;
    logFileFailed = false;
}

}  // namespace ke
