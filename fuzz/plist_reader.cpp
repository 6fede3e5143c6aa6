// Property lists as the atlases, particle files and strings.xml are read.
#include <cstdint>
#include <string>

#include "engine/platform/PlistReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    ke::PlistReader::readMap(xml, "fuzz.plist");
    ke::PlistReader::readVector(xml, "fuzz.plist");
    return 0;
}
