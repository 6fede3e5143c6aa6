/*
 * Runs the particle simulation on its own, without a director or renderer. Each test builds a
 * config, gives it to a simulation with a fixed seed and steps time by 1/60 s, then looks at the
 * particle count, the active state or single particles. Fixed seeds make every run repeat exactly,
 * and the margins allow for births that fall between steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/FileUtils.h"
#include "engine/scene/ParticleSimulation.h"

namespace ke {
namespace {

// The base config that most tests alter. It sets no variance, and 100 particles that live 1 s mean
// 100 births per second, shot straight up.
ParticleConfig steadyFountain() {
    ParticleConfig c;
    c.maxParticles = 100;
    c.life = 1;
    c.speed = 100;
    c.angle = 90;
    return c;
}

void run(ParticleSimulation& simulation, float seconds, const Vec2& origin = Vec2::ZERO) {
    // Rounding instead of truncating keeps a product just below a whole number from losing a step.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i)
        simulation.update(1.0f / 60, origin);
}

// The expected values mirror the demo's ring.plist, so a change to that effect has to be repeated
// here.
TEST(ParticleConfigTest, ReadsDesignerKeys) {
    const ParticleConfig c = ParticleConfig::fromValueMap(FileUtils::getInstance()->getValueMapFromFile(
        std::string(KE_RESOURCES_DIR) + "/engine-demo/ring.plist"));
    EXPECT_EQ(c.maxParticles, 150);
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Radius);
    EXPECT_FLOAT_EQ(c.duration, -1);
    EXPECT_FLOAT_EQ(c.startRadius, 90);
    EXPECT_FLOAT_EQ(c.endRadius, 10);
    EXPECT_FLOAT_EQ(c.rotatePerSecond, 120);
    EXPECT_FLOAT_EQ(c.startColor.b, 1.0f);
    EXPECT_EQ(c.blendFunc, BlendFunc::additive());
    EXPECT_EQ(c.textureFileName, "spark.png");
}

TEST(ParticleSimulationTest, EmitsAtTheRateThatFillsTheSystemOverOneLife) {
    ParticleSimulation simulation(steadyFountain(), 7);
    // Half a life at 100 births per second gives 50. By 2.5 s births and deaths balance just below
    // or at the limit of 100.
    run(simulation, 0.5f);
    EXPECT_NEAR(simulation.getParticleCount(), 50, 1);
    run(simulation, 2.0f);
    EXPECT_LE(simulation.getParticleCount(), 100);
    EXPECT_GE(simulation.getParticleCount(), 95);
}

TEST(ParticleSimulationTest, AnAbsurdParticleCountIsClampedNotReserved) {
    // The cases are far above the limit, one above it, and negative, which becomes 0. The very
    // short life drives the emission rate up, so the cap on live particles is put under pressure
    // as well.
    for (int asked : {2000000000, ParticleSimulation::MAX_PARTICLES + 1, -5}) {
        ParticleConfig c = steadyFountain();
        c.maxParticles = asked;
        c.life = 0.001f;
        ParticleSimulation simulation(c, 7);
        run(simulation, 0.1f);
        EXPECT_EQ(simulation.getConfig().maxParticles,
                  std::clamp(asked, 0, ParticleSimulation::MAX_PARTICLES));
        EXPECT_LE(simulation.getParticleCount(), ParticleSimulation::MAX_PARTICLES);
    }
}

TEST(ParticleSimulationTest, GravityModeMovesAlongTheAngleAndFallsWithGravity) {
    ParticleConfig c = steadyFountain();
    // With a single particle allowed, index 0 is sure to be the one under test. Gravity takes at
    // most 50 off its speed of 100 in 0.25 s, so it is slower but still above the origin.
    c.maxParticles = 1;
    c.gravity = Vec2(0, -200);
    ParticleSimulation simulation(c, 1);
    run(simulation, 0.25f);
    ASSERT_EQ(simulation.getParticleCount(), 1);
    const Particle& p = simulation.getParticles()[0];
    EXPECT_NEAR(p.position.x, 0, 1e-3);
    EXPECT_GT(p.position.y, 0);
    EXPECT_LT(p.direction.y, 100);
}

TEST(ParticleSimulationTest, RadiusModeCirclesAtTheInterpolatedRadius) {
    ParticleConfig c;
    c.mode = ParticleConfig::Mode::Radius;
    c.maxParticles = 1;
    c.life = 2;
    c.startRadius = 100;
    c.endRadius = 0;
    c.rotatePerSecond = 90;
    ParticleSimulation simulation(c, 1);
    // Half of the 2 s life has passed, so the radius is midway between 100 and 0. It shrinks by
    // less than 1 per step, and the margin of 2 covers a birth a step late.
    run(simulation, 1.0f);
    ASSERT_EQ(simulation.getParticleCount(), 1);
    EXPECT_NEAR(simulation.getParticles()[0].position.length(), 50, 2);
}

TEST(ParticleSimulationTest, FiniteDurationStopsEmissionAndTheSystemEmpties) {
    ParticleConfig c = steadyFountain();
    c.duration = 0.5f;
    ParticleSimulation simulation(c, 3);
    // Emission ends at 0.5 s while living particles go on. The last of them are gone by about 1.5
    // s, well within the 1.7 s run in total.
    run(simulation, 0.6f);
    EXPECT_FALSE(simulation.isActive());
    const int count = simulation.getParticleCount();
    EXPECT_GT(count, 0);
    run(simulation, 1.1f);
    EXPECT_EQ(simulation.getParticleCount(), 0);
    simulation.reset();
    EXPECT_TRUE(simulation.isActive());
    run(simulation, 0.2f);
    EXPECT_GT(simulation.getParticleCount(), 0);
}

TEST(ParticleSimulationTest, SameSeedSameParticles) {
    ParticleConfig c = steadyFountain();
    // Without variance the seed would change nothing, and the comparison with seed 43 would fail.
    c.angleVariance = 45;
    c.speedVariance = 50;
    ParticleSimulation a(c, 42), b(c, 42), other(c, 43);
    run(a, 0.5f);
    run(b, 0.5f);
    run(other, 0.5f);
    ASSERT_EQ(a.getParticleCount(), b.getParticleCount());
    for (int i = 0; i < a.getParticleCount(); ++i)
        EXPECT_EQ(a.getParticles()[i].position, b.getParticles()[i].position);
    EXPECT_NE(a.getParticles()[0].position, other.getParticles()[0].position);
}

// An unseen run ages its effects instead of moving them: the same particles live and die on the same
// frames, so an effect removed when it empties leaves the scene when it would have on screen.
TEST(ParticleSimulationTest, AgeingKeepsTheLifetimesOfUpdating) {
    // Lives range from 0.4 to 1.6 s and emission stops at 0.7 s, so the last particle is gone by
    // 2.3 s, or 138 frames. The loop of 150 leaves room for the final check on zero.
    ParticleConfig varied = steadyFountain();
    varied.lifeVariance = 0.6f;
    varied.duration = 0.7f;
    varied.emissionRate = 45;
    ParticleConfig circling = varied;
    circling.mode = ParticleConfig::Mode::Radius;
    circling.startRadius = 40;
    circling.startRadiusVariance = 20;
    for (const ParticleConfig& c : {varied, circling}) {
        ParticleSimulation updated(c, 11), aged(c, 11);
        for (int frame = 0; frame < 150; ++frame) {
            // Only the updated system gets a moving origin. The counts must still agree on every
            // frame, so lifetimes can't depend on where particles are.
            updated.update(1.0f / 60, Vec2(frame, 0));
            aged.age(1.0f / 60);
            ASSERT_EQ(aged.getParticleCount(), updated.getParticleCount()) << "frame " << frame;
            ASSERT_EQ(aged.isActive(), updated.isActive()) << "frame " << frame;
        }
        EXPECT_EQ(aged.getParticleCount(), 0);
    }
}

}  // namespace
}  // namespace ke
