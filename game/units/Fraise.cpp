/*
 * Builds one obstacle with its picture and hit-point bar, and lets it burn down. Each frame update
 * counts the burning cells around it, takes damage through reduceHp and switches the flames on or
 * off. At zero hit points it only marks itself dead; the obstacle layer finds that mark, pays the
 * energy and removes the node.
 */
#include "game/units/Fraise.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/data/DataInit.h"
#include "game/layout/VisibleRect.h"
#include "game/units/DefensiveManager.h"
#include "game/units/FieldController.h"
#include "game/units/FieldEffects.h"
#include "game/units/FraiseManager.h"
#include "game/units/FraiseRules.h"
#include "game/units/HpProgress.h"
#include "game/units/LatticeRules.h"

Fraise* Fraise::create(int type, int location) {
    Fraise* fraise = new Fraise();
    return ke::autoreleased(fraise, fraise->initWithType(type, location));
}

bool Fraise::initWithType(int type, int location) {
    // Other types fail before any member is set, and the obstacle layer skips an obstacle that
    // could not be created.
    if (!Node::init() || type < 1 || type > 3) return false;
    FraiseType = type;
    FraiseLocation = location;
    const DataInit* data = DataInit::sharedData();
    const ke::Vec2 at = VisibleRect::center() + data->getFraisePosition(type, location);
    const std::string file =
        "fraise_" + std::to_string(type) + "_" + std::to_string(data->getGameGround()) + ".png";
    FraiseSprite = ke::Sprite::create(file);
    if (!FraiseSprite) {
        ke::log("Fraise: no picture %s", file.c_str());
        // An empty sprite takes the picture's place, because later code reads the sprite's
        // position and size without a null test.
        FraiseSprite = ke::Sprite::create();
    }
    // The node itself is not moved; its children carry the field position, so whoever needs the
    // place of the obstacle asks the sprite.
    FraiseSprite->setPosition(at + ke::Vec2(0, 3));
    addChild(FraiseSprite);
    FraiseHp = FraiseRules::hitPoints(type);
    FraiseEnergyHp = FraiseRules::energyPaid(type);
    hpBar = HpProgress::create();
    hpBar->setBackgroundTexture("defensive_hp_bg.png");
    hpBar->setForegroundTexture("defensive_hp_fg.png");
    hpBar->setTotalProgress(static_cast<float>(FraiseHp));
    hpBar->setCurrentProgress(static_cast<float>(FraiseHp));
    hpBar->setPosition(at + ke::Vec2(0, 18));
    // Hidden until the first hit, when reduceHp shows it.
    hpBar->setVisible(false);
    // Above the flames of a burning obstacle.
    addChild(hpBar, 3);
    scheduleUpdate();
    return true;
}

void Fraise::reduceHp(int damage) {
    FraiseHp = std::max(0, FraiseHp - damage);
    hpBar->setVisible(true);
    hpBar->setCurrentProgress(static_cast<float>(FraiseHp));
    if (FraiseHp > 0) return;
    // Several burning cells can hit in one frame, also after the hit that brought the points to
    // zero. The flag lets only the first such hit count the obstacle as broken.
    if (!IsDead) {
        if (FieldController* items = field().controller) items->countBrokenFraise();
    }
    IsDead = true;
}

void Fraise::update(float) {
    // A dead obstacle may still wait for its layer to remove it; it takes no more damage
    // meanwhile.
    if (IsDead) return;
    const DefensiveManager* lattice = field().lattice;
    if (!lattice) return;
    bool burning = false;
    for (int cell : FraiseRules::burningCells(FraiseType, FraiseLocation)) {
        // getLatticeType answers for the lattice cell one row up from a field cell.
        if (lattice->getLatticeType(cell + 6) == LatticeRules::FIRE) {
            reduceHp(1);
            burning = true;
        }
    }
    showBurning(burning && !IsDead);
}

void Fraise::showBurning(bool burning) {
    // Called every frame, so only a change goes further; otherwise new systems would be added each
    // frame.
    if (burning == burningShown) return;
    burningShown = burning;
    if (burning) {
        const float width = FraiseSprite->getContentSize().width * 0.8f;
        const ke::Vec2 base = FraiseSprite->getPosition();
        const float height = FraiseSprite->getContentSize().height;
        // Smoke at z 1 lies behind the flames at z 2. Either pointer may be null, which the loop
        // below allows for.
        flames = FieldEffects::lasting(this, "fraise_burn.plist", base - ke::Vec2(0, height * 0.3f), width, 2);
        smoke = FieldEffects::lasting(this, "fraise_smoke.plist", base + ke::Vec2(0, height * 0.2f), width, 1);
        return;
    }
    // The systems die out by themselves: the last flames and smoke rise off as the fire goes.
    for (ke::ParticleSystem* system : {flames, smoke}) {
        if (!system) continue;
        system->stopSystem();
        system->setAutoRemoveOnFinish(true);
    }
    // The systems remove themselves when finished, so the pointers must not be kept beyond this
    // point.
    flames = smoke = nullptr;
}

const FieldLinks& Fraise::field() const {
    static const FieldLinks alone;
    // The cast gives null both without a parent and under another kind of node; the shared empty
    // links then spare callers a test of the layer.
    const auto* layer = dynamic_cast<const FraiseManager*>(getParent());
    return layer ? layer->links() : alone;
}
