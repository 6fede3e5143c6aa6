// Reads the shipped particle systems and texts through the engine's own loaders, so a file the asset
// generator writes in a shape the engine does not understand fails here rather than on screen.
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/scene/ParticleConfig.h"
#include "engine/scene/ParticleSimulation.h"
#include "game/support/GameStoreTest.h"

namespace {

class ShippedEffectsTest : public GameStoreTest {
  protected:
    void SetUp() override {
        GameStoreTest::SetUp();
        // The base setup runs first, then the resource root moves to the shipped assets. From here
        // on the engine resolves each name taken from the manifest against the files the game
        // really ships.
        useResources(resourcesRoot());
    }

    // The manifest entries of one kind, each as its fields after the kind.
    static std::vector<std::vector<std::string>> entries(const std::string& kind) {
        // A manifest that cannot be opened raises no error here: the read loop ends at once and
        // the result is empty. Both tests therefore check the list before looping, or they would
        // pass without testing a file.
        std::ifstream manifest(resourcesRoot() + "/manifest.txt");
        std::vector<std::vector<std::string>> found;
        for (std::string line; std::getline(manifest, line);) {
            std::istringstream fields(line);
            std::string first;
            // A blank line has no first field and is skipped. The kind is compared as a whole
            // word, and a matching line "particle x.plist" yields {"x.plist"}.
            if (!(fields >> first) || first != kind) continue;
            std::vector<std::string> rest;
            for (std::string field; fields >> field;) rest.push_back(field);
            found.push_back(std::move(rest));
        }
        return found;
    }
};

TEST_F(ShippedEffectsTest, EveryParticleSystemLoadsAndEmits) {
    const auto systems = entries("particle");
    // The count is exact, so adding or dropping a particle system in the manifest means changing
    // this number too.
    ASSERT_EQ(systems.size(), 27u);
    ke::FileUtils* files = ke::FileUtils::getInstance();
    for (const auto& fields : systems) {
        const std::string& name = fields.at(0);
        SCOPED_TRACE(name);
        const ke::ValueMap map = files->getValueMapFromFile(name);
        // An ASSERT inside the loop ends the whole test at the first bad file, while the EXPECT
        // checks below let the remaining systems be examined.
        ASSERT_FALSE(map.empty());
        const ke::ParticleConfig config = ke::ParticleConfig::fromValueMap(map);
        EXPECT_GT(config.maxParticles, 0);
        EXPECT_LE(config.maxParticles, 500) << "more than a particle batch holds";
        // A duration of -1 is the one negative value accepted; zero and other negatives fail.
        EXPECT_TRUE(config.duration == -1 || config.duration > 0);
        EXPECT_GT(config.life, 0);
        EXPECT_FALSE(config.textureFileName.empty());
        // Comparing two booleans checks both directions: type 1 must give Radius, and another type
        // must not.
        EXPECT_EQ(config.mode == ke::ParticleConfig::Mode::Radius, map.at("emitterType").asInt() == 1);

        ke::ParticleSimulation simulation(config, 11);
        // Twelve steps of 1/60 second make 0.2 seconds, after which at least one particle must be
        // alive.
        for (int frame = 0; frame < 12; ++frame) simulation.update(1.0f / 60, ke::Vec2());
        EXPECT_GT(simulation.getParticleCount(), 0);
    }
}

TEST_F(ShippedEffectsTest, EveryTextKeyTheGameReadsHasAText) {
    const auto keys = entries("strings");
    ASSERT_FALSE(keys.empty());
    ke::FileUtils* files = ke::FileUtils::getInstance();
    for (const auto& fields : keys) {
        SCOPED_TRACE(fields.at(1));
        // Field 0 is the texts file and field 1 the key looked up in it.
        const ke::ValueMap texts = files->getValueMapFromFile(fields.at(0));
        const auto it = texts.find(fields.at(1));
        // This must be an ASSERT, because the lines below dereference the iterator.
        ASSERT_NE(it, texts.end());
        EXPECT_EQ(it->second.getType(), ke::Value::Type::STRING);
        EXPECT_FALSE(it->second.asString().empty());
    }
}

}  // namespace
