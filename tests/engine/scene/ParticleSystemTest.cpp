/*
 * Runs real particle effects from fixture plists and checks what comes out frame by frame: how a
 * texture is found or unpacked, when particles are born and die, and when a finished node leaves
 * the scene. The fixture supplies a running scene, and each call to frame or frames steps it by
 * 1/60 s, so durations in seconds turn into frame counts. An effect does nothing until it is added
 * to the scene, directly or through a batch node, and seeds are set before that so two runs can be
 * compared.
 */
#include "SceneTestBase.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/EmbeddedImage.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/ParticleSystem.h"

namespace ke {
namespace {

using ParticleSystemTest = test::SceneTestBase;

TEST_F(ParticleSystemTest, EmbeddedGzipTextureIsDecoded) {
    ParticleSystem* burst = ParticleSystem::create(test::fixture("burst.plist"));
    ASSERT_NE(burst, nullptr);
    ASSERT_NE(burst->getTexture(), nullptr) << "burst.plist names no file that exists; its texture is inline";
    EXPECT_EQ(burst->getTexture()->getPixelsWide(), 32);
    EXPECT_EQ(burst->getTexture()->getPixelsHigh(), 32);
    EXPECT_EQ(burst->getBlendFunc(), BlendFunc::additive());
    EXPECT_EQ(burst->getPosVar(), Vec2(30, 10));
    // A plist that cannot be found gives a null system, not an empty one, so callers have to test
    // the result.
    EXPECT_EQ(ParticleSystem::create(test::fixture("no-such-effect.plist")), nullptr);
}

TEST_F(ParticleSystemTest, TextureFileBesideThePlistIsUsed) {
    ParticleSystem* fire = ParticleSystem::create("engine-demo/fire.plist");
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(fire->getTexture(), nullptr);
    // Comparing pointers is enough here: the cache hands back the same texture for a path it
    // already holds, so equality means the effect loaded its picture through the cache and under
    // this very path.
    EXPECT_EQ(fire->getTexture(), TextureCache::getInstance()->addImage("engine-demo/spark.png"));
}

TEST(EmbeddedImageTest, Base64AndCompression) {
    EXPECT_EQ(decodeBase64("aGVsbG8="), (std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    // A line break inside the text is skipped and the closing "=" may be missing, while the "*" in
    // the next case, which is outside the alphabet, empties the whole result.
    EXPECT_EQ(decodeBase64("aGVs\nbG8"), (std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    EXPECT_TRUE(decodeBase64("not*base64").empty());
    const std::vector<std::uint8_t> plain{'P', 'N', 'G'};
    EXPECT_EQ(inflateIfCompressed(plain), plain) << "uncompressed bytes pass through";
    // "hello" deflated with a zlib header, and a gzip stream cut short.
    EXPECT_EQ(decodeEmbeddedImage("eJzLSM3JyQcABiwCFQ=="),
              (std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    // A stream that cannot be inflated to its end yields nothing, not the part that was readable.
    EXPECT_TRUE(decodeEmbeddedImage("H4sIAAAAAAAA").empty());
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieAndAutoRemoveTakesTheNodeAway) {
    ParticleSystem* burst = ParticleSystem::create(test::fixture("burst.plist"));
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst);
    frames(30);
    EXPECT_GT(burst->getParticleCount(), 10);
    EXPECT_TRUE(burst->isActive());
    // Stopping ends only the births. Particles already out live on, so the node is still in the
    // scene 30 frames later and is gone after 60 more, 1.5 s after the stop.
    burst->stopSystem();
    frames(30);
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(burst->getParent(), scene) << "particles still alive";
    frames(60);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, ResetStartsOverAndFiniteDurationEnds) {
    ParticleSystem* burst = ParticleSystem::create(test::fixture("burst.plist"));
    // 0.25 s is 15 frames, so the 30 frames below run well past the end of emission.
    burst->setDuration(0.25f);
    scene->addChild(burst);
    frames(30);
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(burst->getParent(), scene) << "not removed without auto-remove";
    // The reset drops the living particles at once and makes the system active again; new ones
    // appear with the next frame.
    burst->resetSystem();
    EXPECT_TRUE(burst->isActive());
    EXPECT_EQ(burst->getParticleCount(), 0);
    frame();
    EXPECT_GT(burst->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndBatchedSystemsShareOneCall) {
    ParticleSystem* a = ParticleSystem::create(test::fixture("burst.plist"));
    ParticleSystem* b = ParticleSystem::create(test::fixture("burst.plist"));
    // Both seeds are set before the first frame, as any particle born earlier would have drawn
    // from a different sequence.
    a->setRandomSeed(5);
    b->setRandomSeed(5);
    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(a->getTexture());
    batch->addChild(a);
    batch->addChild(b);
    scene->addChild(batch);
    frames(20);
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    for (int i = 0; i < a->getParticleCount(); ++i) {
        EXPECT_EQ(a->getSimulation().getParticles()[i].position,
                  b->getSimulation().getParticles()[i].position);
    }
    // A renderer of its own counts just this one visit of the batch, apart from the frames drawn
    // by the fixture.
    NullRenderer renderer;
    renderer.beginFrame();
    batch->visit(renderer, AffineTransform::IDENTITY, true);
    renderer.endFrame();
    EXPECT_EQ(renderer.getDrawCalls(), 1);
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindAMovingEmitter) {
    ParticleSystem* burst = ParticleSystem::create(test::fixture("burst.plist"));
    burst->setPosition(100, 100);
    scene->addChild(burst);
    frames(10);
    // Each particle keeps the emitter position it was born at. After the move the oldest still has
    // (100, 100), while the newest, at the back, has (400, 100).
    const Vec2 first = burst->getSimulation().getParticles().front().origin;
    burst->setPosition(400, 100);
    frames(5);
    EXPECT_EQ(burst->getSimulation().getParticles().front().origin, first);
    EXPECT_EQ(burst->getSimulation().getParticles().back().origin, Vec2(400, 100));
}

TEST_F(ParticleSystemTest, AnUnseenRunRemovesAFinishedEffectOnTheSameFrame) {
    // Plays one seeded effect and returns how many frames pass until the scene is empty. It counts
    // children of the scene, so the scene must be empty when it is called. The limit of 600 frames
    // turns an effect that never leaves into a failed check instead of an endless loop.
    auto framesUntilRemoved = [this](bool unseen) {
        Director::getInstance()->setRunUnseen(unseen);
        ParticleSystem* burst = ParticleSystem::create(test::fixture("burst.plist"));
        burst->setRandomSeed(9);
        burst->setDuration(0.4f);
        burst->setAutoRemoveOnFinish(true);
        scene->addChild(burst);
        int count = 0;
        while (scene->getChildrenCount() > 0 && count < 600) {
            frame();
            ++count;
        }
        return count;
    };
    const int seen = framesUntilRemoved(false);
    // Emission alone takes 0.4 s, which is 24 frames, and the last particles still have to die
    // after it.
    EXPECT_GT(seen, 24);
    EXPECT_LT(seen, 600);
    EXPECT_EQ(framesUntilRemoved(true), seen);
}

}  // namespace
}  // namespace ke
