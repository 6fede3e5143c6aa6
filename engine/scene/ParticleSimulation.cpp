/*
 * Emits particles at a steady rate, moves them and drops them when their time runs out. Each step
 * first emits what is due, then ages what lives, then erases the expired, so a new particle
 * already lives through the step that emitted it. Seen particles are kept whole and unseen ones as
 * a bare time to live; both count towards the maximum, so the two kinds of step can be mixed in
 * one run.
 */
#include "engine/scene/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace ke {

namespace {
constexpr float kDegrees = 3.14159265358979f / 180.0f;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

// Negative requests become 0 and 20000 becomes 10000; only the upper limit is logged.
int ParticleSimulation::clampedParticleCount(int requested) {
    if (requested <= MAX_PARTICLES) return std::max(0, requested);
    log("particles: %d particles asked for, %d used", requested, MAX_PARTICLES);
    return MAX_PARTICLES;
}

// The config is copied, so the clamped maximum does not reach the caller's. Seed 0 is used as 1,
// so both give the same sequence.
ParticleSimulation::ParticleSimulation(const ParticleConfig& config, unsigned seed)
    : _config(config), _random(seed == 0 ? 1u : seed) {
    _config.maxParticles = clampedParticleCount(_config.maxParticles);
    _particles.reserve(static_cast<std::size_t>(_config.maxParticles));
}

// Value 10 with variance 3 gives 7 up to 13. A zero variance draws no random number, so making one
// non-zero shifts all later draws of the same seed.
float ParticleSimulation::spread(float value, float variance) {
    if (variance == 0) return value;
    std::uniform_real_distribution<float> minusOneToOne(-1.0f, 1.0f);
    return value + variance * minusOneToOne(_random);
}

void ParticleSimulation::stop() {
    _active = false;
    _elapsed = _config.duration;
    _emitCounter = 0;
}

// The generator is not reseeded: a restarted effect continues the random sequence instead of
// repeating it.
void ParticleSimulation::reset() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
    _unseen.clear();
}

void ParticleSimulation::update(float dt, const Vec2& origin) {
    emitDue(dt, origin, true);
    for (Particle& p : _particles) advance(p, dt);
    std::erase_if(_particles, [](const Particle& p) { return p.timeToLive <= 0; });
    ageUnseen(dt);
}

// Particles already seen only lose lifetime here and stay where they are. The origin passed on
// does not matter, because unseen particles do not keep it.
void ParticleSimulation::age(float dt) {
    emitDue(dt, Vec2::ZERO, false);
    for (Particle& p : _particles) p.timeToLive -= dt;
    std::erase_if(_particles, [](const Particle& p) { return p.timeToLive <= 0; });
    ageUnseen(dt);
}

void ParticleSimulation::ageUnseen(float dt) {
    for (float& timeToLive : _unseen) timeToLive -= dt;
    std::erase_if(_unseen, [](float timeToLive) { return timeToLive <= 0; });
}

void ParticleSimulation::emitDue(float dt, const Vec2& origin, bool seen) {
    if (!_active) return;
    // The floor keeps the division below finite when life is zero. Without an explicit rate, 100
    // particles with a life of 2 seconds give 50 a second.
    const float life = std::max(_config.life, 1e-3f);
    const float rate = _config.emissionRate > 0 ? _config.emissionRate : _config.maxParticles / life;
    if (rate > 0) {
        const float interval = 1.0f / rate;
        // The first particle leaves at once, so a slow emitter shows in its first frame.
        _emitCounter += _elapsed == 0 ? dt + interval : dt;
        // The counter holds time not yet turned into particles. At 10 a second the interval is
        // 0.1; a first step of 0.05 makes it 0.15, which emits one particle and carries 0.05 over.
        // It is reduced even when emit() adds nothing, so the loop ends.
        while (getParticleCount() < _config.maxParticles && _emitCounter >= interval) {
            emit(origin, seen);
            _emitCounter -= interval;
        }
        // While the system is full, at most one interval is saved up; otherwise a long wait would
        // be followed by a burst once places came free.
        if (getParticleCount() >= _config.maxParticles) _emitCounter = std::min(_emitCounter, interval);
    }
    _elapsed += dt;
    // Checked after emission, so a duration of 0 still emits in the first step. A negative
    // duration never ends by itself.
    if (_config.duration >= 0 && _elapsed >= _config.duration) stop();
}

void ParticleSimulation::advance(Particle& p, float dt) const {
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) return;
    if (_config.mode == ParticleConfig::Mode::Gravity) {
        const Vec2 radial = p.position.getNormalized();
        // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
        const Vec2 acceleration = radial * p.radialAccel + tangential + _config.gravity;
        // Velocity changes before position, so this step's acceleration already affects this
        // step's movement.
        p.direction += acceleration * dt;
        p.position += p.direction * dt;
    } else {
        p.angle += p.degreesPerSecond * kDegrees * dt;
        p.radius += p.deltaRadius * dt;
        // The minus signs put the particle opposite its angle: angle 0 and radius 50 give (-50,
        // 0). This replaces the position set at emission, so the source position has no effect in
        // this mode.
        p.position = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSimulation::emit(const Vec2& origin, bool seen) {
    const ParticleConfig& c = _config;
    Particle p;
    p.timeToLive = std::max(0.0f, spread(c.life, c.lifeVariance));
    // Returning here keeps a zero lifetime out of the divisions below.
    if (p.timeToLive <= 0) return;
    p.origin = origin;
    p.position = Vec2(spread(c.sourcePosition.x, c.positionVariance.x),
                      spread(c.sourcePosition.y, c.positionVariance.y));

    const Color4F start(clamp01(spread(c.startColor.r, c.startColorVariance.r)),
                        clamp01(spread(c.startColor.g, c.startColorVariance.g)),
                        clamp01(spread(c.startColor.b, c.startColorVariance.b)),
                        clamp01(spread(c.startColor.a, c.startColorVariance.a)));
    const Color4F end(clamp01(spread(c.endColor.r, c.endColorVariance.r)),
                      clamp01(spread(c.endColor.g, c.endColorVariance.g)),
                      clamp01(spread(c.endColor.b, c.endColorVariance.b)),
                      clamp01(spread(c.endColor.a, c.endColorVariance.a)));
    p.color = start;
    // Changes are stored per second: alpha from 1 to 0 over 2 seconds is -0.5.
    p.deltaColor = Color4F((end.r - start.r) / p.timeToLive, (end.g - start.g) / p.timeToLive,
                           (end.b - start.b) / p.timeToLive, (end.a - start.a) / p.timeToLive);

    p.size = std::max(0.0f, spread(c.startSize, c.startSizeVariance));
    const float endSize = c.endSize < 0 ? p.size : std::max(0.0f, spread(c.endSize, c.endSizeVariance));
    p.deltaSize = (endSize - p.size) / p.timeToLive;
    p.rotation = spread(c.startSpin, c.startSpinVariance);
    p.deltaRotation = (spread(c.endSpin, c.endSpinVariance) - p.rotation) / p.timeToLive;

    const float angle = spread(c.angle, c.angleVariance) * kDegrees;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        const float speed = spread(c.speed, c.speedVariance);
        p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = spread(c.radialAccel, c.radialAccelVariance);
        p.tangentialAccel = spread(c.tangentialAccel, c.tangentialAccelVariance);
        // Negated because particle rotation is clockwise while atan2 is counter-clockwise: a
        // particle flying straight up gets -90.
        if (c.rotationIsDir) p.rotation = -std::atan2(p.direction.y, p.direction.x) / kDegrees;
    } else {
        p.radius = spread(c.startRadius, c.startRadiusVariance);
        const float endRadius = c.endRadius < 0 ? p.radius : spread(c.endRadius, c.endRadiusVariance);
        p.deltaRadius = (endRadius - p.radius) / p.timeToLive;
        p.angle = angle;
        p.degreesPerSecond = spread(c.rotatePerSecond, c.rotatePerSecondVariance);
    }
    // Decided only after all random values are drawn, so seen and unseen emission use up the same
    // numbers.
    if (seen)
        _particles.push_back(p);
    else
        _unseen.push_back(p.timeToLive);
}

}  // namespace ke
