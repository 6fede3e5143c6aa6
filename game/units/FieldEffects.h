#pragma once

#include "engine/base/Vec2.h"

namespace ke {
class Node;
class ParticleSystem;
}

// The battle's passing particle effects: what a blast, a burning obstacle or a breaking one shows.
// They only show; nothing in the battle waits for them or reads them, and a missing particle
// file shows nothing.
namespace FieldEffects {

// A burst that removes itself once its particles are gone.
void burst(ke::Node* parent, const char* plist, const ke::Vec2& at, int z);

// The systems a fire blast adds over the shared flash: fire with wood roars up and throws
// burning splinters, fire with ice bursts into steam and ice shards.
void fireWoodBlast(ke::Node* parent, const ke::Vec2& at, int z);
void iceFireBlast(ke::Node* parent, const ke::Vec2& at, int z);

// An obstacle `width` points wide breaking at `at`: chunks and a puff of dust.
void obstacleBreak(ke::Node* parent, const ke::Vec2& at, float width, int z);

// A system that runs until it is stopped, spread over `width` points; null without its file.
ke::ParticleSystem* lasting(ke::Node* parent, const char* plist, const ke::Vec2& at, float width, int z);

}  // namespace FieldEffects
