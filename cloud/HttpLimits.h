#pragma once

#include <chrono>
#include <cstddef>

namespace cloud {

// What one connection may take from the server. The time-outs run from the moment the server starts
// waiting for that part, so a client trickling one byte at a time is cut off like a silent one.
struct HttpLimits {
    std::size_t maxBody = 1024 * 1024;
    std::size_t maxHeader = 16 * 1024;
    std::chrono::milliseconds headerTimeout{10000};  // also how long a kept-alive connection may idle
    std::chrono::milliseconds bodyTimeout{30000};
    std::chrono::milliseconds writeTimeout{30000};
    int maxConnections = 10000;
    int ioThreads = 2;
    int workers = 32;  // threads that run handlers, which may wait on the database
};

}  // namespace cloud
