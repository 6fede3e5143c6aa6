// A particle file from its text to its embedded texture and a second of its simulation.
#include <cstdint>
#include <string>

#include "engine/platform/PlistReader.h"
#include "engine/render/EmbeddedImage.h"
#include "engine/render/Image.h"
#include "engine/scene/ParticleConfig.h"
#include "engine/scene/ParticleSimulation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    const ke::ParticleConfig config =
        ke::ParticleConfig::fromValueMap(ke::PlistReader::readMap(xml, "fuzz.plist"));
    if (!config.textureImageData.empty())
        ke::Image::decode(ke::decodeEmbeddedImage(config.textureImageData), "fuzz.plist texture");
    ke::ParticleSimulation simulation(config, 7);
    for (int frame = 0; frame < 60; ++frame) simulation.update(1.0f / 60, ke::Vec2(270, 480));
    return 0;
}
