/*
 * Adds particle systems to a node by file name. Every effect goes through add, whose null result
 * for a missing parent or a failed creation makes its callers skip the effect.
 */
#include "game/units/FieldEffects.h"

#include "engine/scene/ParticleSystem.h"

namespace FieldEffects {

namespace {

ke::ParticleSystem* add(ke::Node* parent, const char* plist, const ke::Vec2& at, int z) {
    if (!parent) return nullptr;
    ke::ParticleSystem* system = ke::ParticleSystem::create(plist);
    if (!system) return nullptr;
    system->setPosition(at);
    parent->addChild(system, z);
    return system;
}

}  // namespace

void burst(ke::Node* parent, const char* plist, const ke::Vec2& at, int z) {
    if (ke::ParticleSystem* system = add(parent, plist, at, z)) system->setAutoRemoveOnFinish(true);
}

void fireWoodBlast(ke::Node* parent, const ke::Vec2& at, int z) {
    burst(parent, "blast_fire_wood.plist", at, z);
    burst(parent, "blast_fire_wood_splinters.plist", at, z);
}

void iceFireBlast(ke::Node* parent, const ke::Vec2& at, int z) {
    burst(parent, "blast_ice_fire.plist", at, z);
    burst(parent, "blast_ice_fire_shards.plist", at, z);
}

void obstacleBreak(ke::Node* parent, const ke::Vec2& at, float width, int z) {
    for (const char* plist : {"fraise_dust.plist", "fraise_break.plist"}) {
        if (ke::ParticleSystem* system = add(parent, plist, at, z)) {
            // The variance reaches to both sides of the position, so half the width covers the
            // whole obstacle; the y spread stays as the file sets it.
            system->setPosVar(ke::Vec2(width / 2, system->getPosVar().y));
            system->setAutoRemoveOnFinish(true);
        }
    }
}

ke::ParticleSystem* lasting(ke::Node* parent, const char* plist, const ke::Vec2& at, float width, int z) {
    ke::ParticleSystem* system = add(parent, plist, at, z);
    // No removal on finish is set here, unlike in burst: the caller keeps the pointer and has to
    // stop the system itself.
    if (system) system->setPosVar(ke::Vec2(width / 2, system->getPosVar().y));
    return system;
}

}  // namespace FieldEffects
