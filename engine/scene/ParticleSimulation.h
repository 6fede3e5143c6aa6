#pragma once

#include <random>
#include <vector>

#include "engine/scene/ParticleConfig.h"

namespace ke {

// One particle, in the emitter's space; `origin` is where the emitter stood when it was emitted
// (in the space particles are kept in), so free-moving particles stay behind a moving emitter.
struct Particle {
    Vec2 position;
    Vec2 origin;
    Color4F color;
    Color4F deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // Gravity mode.
    Vec2 direction;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode.
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

// Emits and moves particles by a config; knows nothing of drawing. Its random numbers come from a
// generator of its own, seeded at creation, so effects never disturb the game's random sequence.
class ParticleSimulation {
  public:
    // No effect of ours comes near this; a file asking for more gets this many, and a log line.
    static constexpr int MAX_PARTICLES = 10000;
    static int clampedParticleCount(int requested);

    ParticleSimulation(const ParticleConfig& config, unsigned seed);

    const ParticleConfig& getConfig() const { return _config; }
    ParticleConfig& getConfig() { return _config; }
    // The particles to draw: those emitted by update(), not by age().
    const std::vector<Particle>& getParticles() const { return _particles; }
    int getParticleCount() const { return static_cast<int>(_particles.size() + _unseen.size()); }
    bool isActive() const { return _active; }
    float getElapsed() const { return _elapsed; }

    // `origin`: the emitter's position in the space particles are kept in, for newly emitted ones.
    void update(float dt, const Vec2& origin);
    // The same emission and lifetimes as update(), drawing the same random numbers, but of what it
    // emits only the time to live is kept: for a run nobody sees, whose effects need only end when
    // they would.
    void age(float dt);
    void stop();   // no more emission; living particles finish
    void reset();  // emission restarts and every particle is gone

  private:
    void emitDue(float dt, const Vec2& origin, bool seen);
    void emit(const Vec2& origin, bool seen);
    void ageUnseen(float dt);
    void advance(Particle& p, float dt) const;
    float spread(float value, float variance);

    ParticleConfig _config;
    std::minstd_rand _random;
    std::vector<Particle> _particles;
    std::vector<float> _unseen;  // the times to live of particles emitted by age()
    float _emitCounter = 0;
    float _elapsed = 0;
    bool _active = true;
};

}  // namespace ke
