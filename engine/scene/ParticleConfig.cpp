/*
 * Turns a particle property list into a ParticleConfig. It starts from a default config and passes
 * its fields one by one to a small reader, which overwrites a field when its key is in the map.
 * The overload chosen by the field's type decides how the value is converted, so changing a
 * field's type also changes how its key is read.
 */
#include "engine/scene/ParticleConfig.h"

namespace ke {

namespace {

// Keeps a reference to the map, so the map must outlive the reader.
class Reader {
  public:
    explicit Reader(const ValueMap& map) : _map(map) {}
    // An absent key leaves out untouched, which is how the defaults survive; the other overloads
    // rely on the same rule.
    void read(const char* key, float& out) const {
        if (auto it = _map.find(key); it != _map.end()) out = it->second.asFloat();
    }
    void read(const char* key, int& out) const {
        if (auto it = _map.find(key); it != _map.end()) out = it->second.asInt();
    }
    void read(const char* key, unsigned& out) const {
        if (auto it = _map.find(key); it != _map.end()) out = static_cast<unsigned>(it->second.asInt());
    }
    void read(const char* key, bool& out) const {
        if (auto it = _map.find(key); it != _map.end()) out = it->second.asBool();
    }
    void read(const char* key, std::string& out) const {
        if (auto it = _map.find(key); it != _map.end()) out = it->second.asString();
    }
    // Builds four keys from the prefix: "startColor" reads startColorRed, startColorGreen,
    // startColorBlue and startColorAlpha. Each channel is optional by itself, so a list with the
    // red key alone changes red and keeps the other three.
    void read(const char* prefix, Color4F& out) const {
        const std::string p(prefix);
        read((p + "Red").c_str(), out.r);
        read((p + "Green").c_str(), out.g);
        read((p + "Blue").c_str(), out.b);
        read((p + "Alpha").c_str(), out.a);
    }
    void read(const char* xKey, const char* yKey, Vec2& out) const {
        read(xKey, out.x);
        read(yKey, out.y);
    }

  private:
    const ValueMap& _map;
};

}  // namespace

ParticleConfig ParticleConfig::fromValueMap(const ValueMap& map) {
    ParticleConfig c;
    const Reader r(map);
    r.read("maxParticles", c.maxParticles);
    r.read("duration", c.duration);
    // Read through an int because the reader has no overload for the enum. Only 1 selects Radius;
    // a missing key or any other number gives Gravity.
    int mode = 0;
    r.read("emitterType", mode);
    c.mode = mode == 1 ? Mode::Radius : Mode::Gravity;
    r.read("angle", c.angle);
    r.read("angleVariance", c.angleVariance);
    r.read("particleLifespan", c.life);
    r.read("particleLifespanVariance", c.lifeVariance);
    r.read("emissionRate", c.emissionRate);
    r.read("startParticleSize", c.startSize);
    r.read("startParticleSizeVariance", c.startSizeVariance);
    r.read("finishParticleSize", c.endSize);
    r.read("finishParticleSizeVariance", c.endSizeVariance);
    r.read("rotationStart", c.startSpin);
    r.read("rotationStartVariance", c.startSpinVariance);
    r.read("rotationEnd", c.endSpin);
    r.read("rotationEndVariance", c.endSpinVariance);
    r.read("startColor", c.startColor);
    r.read("startColorVariance", c.startColorVariance);
    r.read("finishColor", c.endColor);
    r.read("finishColorVariance", c.endColorVariance);
    r.read("sourcePositionx", "sourcePositiony", c.sourcePosition);
    r.read("sourcePositionVariancex", "sourcePositionVariancey", c.positionVariance);
    r.read("blendFuncSource", c.blendFunc.src);
    r.read("blendFuncDestination", c.blendFunc.dst);
    r.read("gravityx", "gravityy", c.gravity);
    r.read("speed", c.speed);
    r.read("speedVariance", c.speedVariance);
    // The key spellings are uneven: the value says Acceleration where its variance says Accel.
    // They must match the property list exactly, since an unknown key is silently ignored.
    r.read("radialAcceleration", c.radialAccel);
    r.read("radialAccelVariance", c.radialAccelVariance);
    r.read("tangentialAcceleration", c.tangentialAccel);
    r.read("tangentialAccelVariance", c.tangentialAccelVariance);
    r.read("rotationIsDir", c.rotationIsDir);
    // The larger radius is the start and the smaller the end, so particles normally move inwards:
    // maxRadius 100 and minRadius 0 over a life of 2 seconds change the radius by -50 a second.
    r.read("maxRadius", c.startRadius);
    r.read("maxRadiusVariance", c.startRadiusVariance);
    r.read("minRadius", c.endRadius);
    r.read("minRadiusVariance", c.endRadiusVariance);
    r.read("rotatePerSecond", c.rotatePerSecond);
    r.read("rotatePerSecondVariance", c.rotatePerSecondVariance);
    r.read("textureFileName", c.textureFileName);
    r.read("textureImageData", c.textureImageData);
    return c;
}

}  // namespace ke
