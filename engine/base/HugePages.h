#pragma once

#include <cstddef>
#include <vector>

namespace ke {

// Asks the kernel to back [data, data + bytes) with huge pages where it can. A battle's page is
// thousands of small pages, each a fault on first touch; with huge pages it is a handful.
void adviseHugePages(const void* data, std::size_t bytes);

// Reserves room for count elements in a fresh allocation and advises it before anything touches it.
template <typename T>
void reserveInHugePages(std::vector<T>& buffer, std::size_t count) {
    if (buffer.capacity() >= count) return;
    std::vector<T> fresh;
    fresh.reserve(count);
    adviseHugePages(fresh.data(), count * sizeof(T));
    fresh.assign(buffer.begin(), buffer.end());
    buffer.swap(fresh);
}

}  // namespace ke
