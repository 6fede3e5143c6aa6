#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/platform/Value.h"
#include "engine/render/BlendFunc.h"

namespace ke {

// What a particle-designer property list describes: the emitter and the ranges particles are drawn
// from. Every "...Variance" widens its value to value ± variance.
struct ParticleConfig {
    enum class Mode { Gravity = 0, Radius = 1 };

    int maxParticles = 0;
    float duration = -1;  // seconds of emission; -1 for ever
    Mode mode = Mode::Gravity;
    float angle = 90, angleVariance = 0;  // degrees, counter-clockwise from +x
    float life = 1, lifeVariance = 0;
    float emissionRate = 0;  // particles per second; 0: maxParticles / life
    float startSize = 10, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;  // -1: keep the start size
    float startSpin = 0, startSpinVariance = 0;
    float endSpin = 0, endSpinVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F endColor, endColorVariance{0, 0, 0, 0};
    Vec2 sourcePosition;
    Vec2 positionVariance;
    BlendFunc blendFunc;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    bool rotationIsDir = false;

    // Radius mode: particles circle the emitter, moving from the start to the end radius.
    float startRadius = 0, startRadiusVariance = 0;
    float endRadius = -1, endRadiusVariance = 0;  // -1: keep the start radius
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    std::string textureFileName;
    std::string textureImageData;  // base64, optionally gzip-compressed image bytes

    // Missing keys keep the defaults above.
    static ParticleConfig fromValueMap(const ValueMap& map);
};

}  // namespace ke
