// Picture files as textures are decoded.
#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ke::Image::decode(std::vector<std::uint8_t>(data, data + size), "fuzz image");
    return 0;
}
