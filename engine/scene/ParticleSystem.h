#pragma once

#include <memory>
#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSimulation.h"
#include "engine/scene/Texture2D.h"

namespace ke {

// A particle effect node over a ParticleSimulation, read from a particle-designer property list.
// The node's position is the emitter. Particles move in one of three spaces:
// - Free (the default): emitted particles stay where they were emitted when the emitter moves;
// - Relative: they follow the emitter's parent but not the emitter;
// - Grouped: they move with the emitter.
// Each particle is a textured quad; consecutive particles of one texture and blend are one draw call.
class ParticleSystem : public Node {
  public:
    enum class PositionType { Free, Relative, Grouped };

    // nullptr when the file cannot be read; a missing texture gives untextured squares (logged).
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture2D* texture);
    ~ParticleSystem() override;

    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config, Texture2D* texture);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    void stopSystem();
    void resetSystem();
    bool isActive() const { return _simulation->isActive(); }
    int getParticleCount() const { return _simulation->getParticleCount(); }
    // Removes the node from its parent once emission has ended and the last particle is gone.
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    // A fresh simulation with this seed (and no particles), so a run can be repeated exactly.
    void setRandomSeed(unsigned seed);

    float getDuration() const { return config().duration; }
    void setDuration(float duration) { config().duration = duration; }
    int getTotalParticles() const { return config().maxParticles; }
    void setTotalParticles(int count) {
        config().maxParticles = ParticleSimulation::clampedParticleCount(count);
    }
    float getEmissionRate() const { return config().emissionRate; }
    void setEmissionRate(float rate) { config().emissionRate = rate; }
    const Vec2& getPosVar() const { return config().positionVariance; }
    void setPosVar(const Vec2& variance) { config().positionVariance = variance; }
    const Vec2& getGravity() const { return config().gravity; }
    void setGravity(const Vec2& gravity) { config().gravity = gravity; }
    const BlendFunc& getBlendFunc() const { return config().blendFunc; }
    void setBlendFunc(const BlendFunc& blend) { config().blendFunc = blend; }
    ParticleConfig::Mode getEmitterMode() const { return config().mode; }
    PositionType getPositionType() const { return _positionType; }
    void setPositionType(PositionType type) { _positionType = type; }
    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    const ParticleSimulation& getSimulation() const { return *_simulation; }

  private:
    ParticleConfig& config() { return _simulation->getConfig(); }
    const ParticleConfig& config() const { return _simulation->getConfig(); }
    Vec2 emitterOrigin() const;
    static unsigned nextSeed();

    std::unique_ptr<ParticleSimulation> _simulation;
    Texture2D* _texture = nullptr;
    PositionType _positionType = PositionType::Free;
    bool _autoRemoveOnFinish = false;
};

}  // namespace ke
