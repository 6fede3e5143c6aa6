/*
 * Runs one bar from the moment it is dragged out until it is marked dead. A drag calls
 * setDefensiveTextureRect with the part pulled out so far, which previews the energy and the
 * warning sign; a fraction of exactly 1 goes on to makeDefensiveSure, which settles the point,
 * records the bar, charges for it and lets it combine. After that, update lets ice, fire and
 * ice-wood strike enemies. The bar reaches the battle through its parent layer, so it must be a
 * child of a DefensiveManager before it is stretched. Setting dead is a request: the layer removes
 * the bar in its own update.
 */
#include "game/units/Defensive.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Animate.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Rect.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/data/FieldTables.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/layout/VisibleRect.h"
#include "game/units/DefensiveManager.h"
#include "game/units/EnemyManager.h"
#include "game/units/FieldController.h"
#include "game/units/FieldEvents.h"
#include "game/units/FieldGrid.h"
#include "game/units/FieldHud.h"
#include "game/units/FieldLinks.h"
#include "game/units/HpProgress.h"
#include "game/units/LatticeRules.h"

namespace {

ke::Vec2 latticePoint(int p) {
    // p is used directly as an index, so it must be a real point number; the 0 that turnedPoint
    // can return has to be filtered out first.
    return VisibleRect::center() + LATTICE_POSITIONS[p];
}

// The lattice point nearest to `m`, measured on whole points; the lower number wins a tie.
int nearestPoint(const ke::Vec2& m) {
    int best = 1;
    long bestDistance = -1;
    for (int p = 1; p <= FieldGrid::LATTICE_POINTS; ++p) {
        const ke::Vec2 q = latticePoint(p);
        // The cast drops the fraction, so a gap of 3.9 counts as 3 and points at nearly the same
        // distance can tie.
        const long dx = static_cast<long>(m.x - q.x);
        const long dy = static_cast<long>(m.y - q.y);
        const long distance = dx * dx + dy * dy;
        if (bestDistance < 0 || distance < bestDistance) {
            best = p;
            bestDistance = distance;
        }
    }
    return best;
}

void runFireAnimation(ke::Sprite* sprite, int grade) {
    ke::Animation* fire =
        ke::AnimationCache::getInstance()->getAnimation("fireline_anim" + std::to_string(grade));
    if (fire) sprite->runAction(ke::Animate::create(fire));
}

}  // namespace

int Defensive::energyCost(DEFENSIVE_TYPE type) {
    switch (type) {
        case DEFENSIVE_TYPE_ICE:
            return 150;
        case DEFENSIVE_TYPE_FIRE:
            return 200;
        case DEFENSIVE_TYPE_WOOD:
            return 50;
        default:
            return 0;
    }
}

Defensive* Defensive::create(DEFENSIVE_TYPE type, const ke::Vec2& at, int direction, bool original) {
    Defensive* defensive = new Defensive();
    return ke::autoreleased(defensive, defensive->initWithType(type, at, direction, original));
}

bool Defensive::initWithType(DEFENSIVE_TYPE type, const ke::Vec2& at, int d, bool isOriginal) {
    if (!Node::init()) return false;
    const char* frame = type == DEFENSIVE_TYPE_WOOD   ? "defensive_wood_1.png"
                        : type == DEFENSIVE_TYPE_FIRE ? "defensive_fire_1_1.png"
                        : type == DEFENSIVE_TYPE_ICE  ? "defensive_ice_1.png"
                                                      : nullptr;
    // A type without a picture fails here, before anything has been added or scheduled.
    if (!frame) return false;
    DefensiveSprite = ke::Sprite::createWithSpriteFrameName(frame);
    if (!DefensiveSprite) {
        ke::log("Defensive: no frame %s", frame);
        return false;
    }
    addChild(DefensiveSprite);
    // Type, createdAt and width must be set before setDefensivePosition, which reads them to find
    // the point and the lift.
    DefensiveType = type;
    DefensiveEnergyHp = energyCost(type);
    createdAt = at;
    original = isOriginal;
    // Taken while the frame is whole: drag fractions, the snapped middle and the touch area are
    // measured against this full size.
    DefensiveWidth = DefensiveSprite->getContentSize().width;
    DefensiveHeight = DefensiveSprite->getContentSize().height;
    setDefensivePosition(d);
    direction = d;
    if (type == DEFENSIVE_TYPE_WOOD) replaceHpBar(HP_START);
    scheduleUpdate();
    return true;
}

void Defensive::placeSprite(int d) {
    // The anchor is the edge where the drag began, left for direction 1 and right for 2. The
    // sprite grows away from it, and a change of direction swings the bar to the other side
    // without changing its position.
    DefensiveSprite->setAnchorPoint(d == 1 ? ke::Vec2(0.0f, 0.5f) : ke::Vec2(1.0f, 0.5f));
    DefensiveSprite->setFlippedX(d == 2);
}

void Defensive::setDefensivePosition(int d) {
    placeSprite(d);
    const float half = DefensiveWidth / 2;
    // Snapping goes by the middle of the full bar, not by the finger. A bar 180 wide begun at x
    // 200 towards the right has its middle at 290; if the nearest point is at 300, the anchored
    // edge moves to 210.
    const ke::Vec2 middle(d == 1 ? createdAt.x + half : createdAt.x - half, createdAt.y);
    snappedPoint = nearestPoint(middle);
    const ke::Vec2 q = latticePoint(snappedPoint);
    const float lift = DefensiveType == DEFENSIVE_TYPE_FIRE ? 8.0f : 0.0f;
    DefensiveSprite->setPosition(d == 1 ? q.x - half : q.x + half, q.y + lift);
}

void Defensive::setDefensiveTextureRect(int d, float fraction) {
    placeSprite(d);
    // The origin is kept and the width is cut from the full DefensiveWidth, so repeated calls do
    // not shrink the picture step by step.
    const ke::Rect current = DefensiveSprite->getTextureRect();
    DefensiveSprite->setTextureRect(
        ke::Rect(current.origin.x, current.origin.y, DefensiveWidth * fraction, DefensiveHeight));
    if (!original) {
        FieldController* items = field().controller;
        const int energy = items ? items->getEnergyHp() : 0;
        // This changes the display and charges nothing. With 500 energy, an ice bar at half length
        // shows 500 − 150 × 0.5 = 425.
        if (items) items->setEnergyProgress(static_cast<int>(energy - DefensiveEnergyHp * fraction));
        // The exact comparison works because the layer passes the literal 1.0f on release and
        // smaller fractions while dragging; 1 is the signal to build.
        if (fraction != 1.0f) {
            defensiveWarning(d);
            return;
        }
        // Without a controller energy counts as 0, so a player's bar is dropped here as well.
        if (energy < DefensiveEnergyHp) {
            dead = true;
            removeWarning();
            if (items) {
                items->reduceEnergyHp(0);
                items->energyShortWarning();
            }
            return;
        }
    }
    makeDefensiveSure(d);
}

// Turns a finished drag into a standing bar or marks it dead. Both refusals leave
// DefensiveLocation at −1, which tells the layer that placed holds no entry for it. An original
// bar leaves items null, so it costs nothing and sounds no placing cue.
void Defensive::makeDefensiveSure(int k) {
    FieldController* items = original ? nullptr : field().controller;
    const int p = LatticeRules::turnedPoint(snappedPoint, direction, k);
    if (p == 0) {
        // No room to turn: the bar is gone and the energy display shows what is really left.
        dead = true;
        removeWarning();
        if (items) items->reduceEnergyHp(0);
        return;
    }
    // turnedPoint needed the old direction, so the new one is stored after it.
    direction = k;
    DefensivePosition = latticePoint(p);
    DefensiveManager* manager = lattice();
    // Checked before putDefensiveInfoArray, because the rule is given placed and would otherwise
    // meet this bar's own entry.
    if (!manager || !manager->isLocationSuitable(p, DefensiveType)) {
        dead = true;
        if (items) items->reduceEnergyHp(0);
        removeWarning();
        return;
    }
    removeWarning();
    // standingOn finds bars by this location, so it must be set before makeTwoDefensive looks for
    // a partner.
    DefensiveLocation = p;
    manager->putDefensiveInfoArray({p, DefensiveType});
    manager->updateLatticeInfoArray();
    if (DefensiveType == DEFENSIVE_TYPE_FIRE) runFireAnimation(DefensiveSprite, 1);
    if (items) {
        items->reduceEnergyHp(DefensiveEnergyHp);
        playCue(MUSIC_LINE_PUT);
    }
    // This may mark the bar dead at once, as when fire lands on wood. It remains a child until the
    // layer's next update, so the lines below can still use it, and it is still reported and
    // counted.
    manager->makeTwoDefensive(p);
    report(FieldEvent::Kind::BAR_PLACED);
    if (original) return;
    switch (DefensiveType) {
        case DEFENSIVE_TYPE_WOOD:
            manager->setWoodCount(manager->getWoodCount() + 1);
            break;
        case DEFENSIVE_TYPE_FIRE:
            manager->setFireCount(manager->getFireCount() + 1);
            break;
        case DEFENSIVE_TYPE_ICE:
            manager->setIceCount(manager->getIceCount() + 1);
            break;
        default:
            break;
    }
    manager->setDefensiveCount(manager->getDefensiveCount() + 1);
}

void Defensive::defensiveWarning(int k) {
    const int p = snappedPoint;
    const int turned = LatticeRules::turnedPoint(p, direction, k);
    // Swinging over the anchored edge moves the middle of the bar by a full width, taken as 180
    // here.
    const float shift = (k == 2 && direction == 1) ? -180.0f : (k == 1 && direction == 2) ? 180.0f : 0.0f;
    DefensiveManager* manager = lattice();
    const bool blocked = turned == 0 || !manager || !manager->isLocationSuitable(turned, DefensiveType);
    if (!blocked) {
        removeWarning();
        return;
    }
    ke::Node* sign = getChildByTag(TAG_WARNING);
    // The sign is reused while the bar stays blocked, so the cue sounds when it appears and not at
    // each move.
    if (!sign) {
        sign = ke::Sprite::create("defensive_stop.png");
        if (!sign) return;
        addChild(sign, 10, TAG_WARNING);
        playCue(MUSIC_BAD_MOVE);
    }
    const ke::Vec2 centre = VisibleRect::center();
    const float w = k == 1 ? -60.0f : 60.0f;
    // With no room to turn, the sign keeps the snapped point's row. For a bar swung from right to
    // left, its x is 180 − 60 = 120 left of the snapped point.
    const int row = turned == 0 ? p : turned;
    sign->setPosition(centre.x + LATTICE_POSITIONS[p].x + shift + w,
                      centre.y + LATTICE_POSITIONS[row].y + 40);
}

void Defensive::removeWarning() {
    removeChildByTag(TAG_WARNING);
}

void Defensive::reduceHp(int damage) {
    // Clamped so that a hit larger than the rest ends at exactly 0, which the test below looks
    // for: 300 − 500 gives 0.
    DefensiveHp = std::max(0, DefensiveHp - damage);
    // Only wood is given an hp bar. A full wall keeps it hidden, so a hit has to show it.
    if (hpBar) {
        hpBar->setVisible(true);
        hpBar->setCurrentProgress(static_cast<float>(DefensiveHp));
    }
    if (DefensiveHp == 0) dead = true;
}

// Callers set DefensiveHp first, because the new bar takes both its fill and its visibility from
// it.
void Defensive::replaceHpBar(int total) {
    if (hpBar) hpBar->removeFromParent();
    hpBar = HpProgress::create();
    hpBar->setBackgroundTexture("defensive_hp_bg.png");
    hpBar->setForegroundTexture("defensive_hp_fg.png");
    hpBar->setTotalProgress(static_cast<float>(total));
    hpBar->setCurrentProgress(static_cast<float>(DefensiveHp));
    hpBar->setPosition(DefensiveWidth / 2, DefensiveHeight / 2 + 30);
    hpBar->setVisible(DefensiveHp < total);
    DefensiveSprite->addChild(hpBar);
}

void Defensive::upgradeDefensive() {
    if (DefensiveGrade >= 3) return;
    ++DefensiveGrade;
    switch (DefensiveType) {
        case DEFENSIVE_TYPE_ICE:
            setFrame(frameName(false));
            break;
        case DEFENSIVE_TYPE_FIRE:
            // The old grade's animation must stop, or two would set frames on one sprite. It has
            // to happen before the fade below starts, since it would end that too.
            DefensiveSprite->stopAllActions();
            runFireAnimation(DefensiveSprite, DefensiveGrade);
            break;
        case DEFENSIVE_TYPE_WOOD:
            setFrame("defensive_wood_" + std::to_string(DefensiveGrade) + ".png");
            // The upgrade adds hp and keeps the damage taken: a grade 1 wall at 400 of 1000
            // becomes 1400 of 2000.
            DefensiveHp += HP_START;
            replaceHpBar(DefensiveGrade * HP_START);
            break;
        default:
            break;
    }
    DefensiveSprite->runAction(
        ke::Sequence::create(ke::FadeTo::create(0.3f, 88), ke::FadeTo::create(0.3f, 255)));
    playCue(MUSIC_UPGRADE);
    report(FieldEvent::Kind::BAR_UPGRADED);
    // Unlike the counts in makeDefensiveSure, these include upgrades of original bars.
    if (DefensiveManager* manager = lattice()) {
        manager->setUpgradeCount(manager->getUpgradeCount() + 1);
        if (DefensiveGrade == 3) manager->setUpgrade3Count(manager->getUpgrade3Count() + 1);
    }
}

// DefensiveType stays wood, so enemies still hit the bar as a wall. IsIcewood sets it apart, and
// code that chooses by kind has to test it before the type.
void Defensive::woodToIcewood() {
    if (DefensiveType != DEFENSIVE_TYPE_WOOD) return;
    IsIcewood = true;
    IcewoodGrade = 1;
    setFrame("defensive_ice_wood_1.png");
    // Set, not added: whatever hp the wood had left, the joined wall starts at 1500 of 1500.
    DefensiveHp = ICEWOOD_HP;
    replaceHpBar(ICEWOOD_HP);
}

void Defensive::upgradeIcewood() {
    if (!IsIcewood || IcewoodGrade >= 3) return;
    ++IcewoodGrade;
    setFrame(frameName(false));
    // As with wood, damage is kept: 1200 of 1500 becomes 2700 of 3000.
    DefensiveHp += ICEWOOD_HP;
    replaceHpBar(IcewoodGrade * ICEWOOD_HP);
}

// Fire gives an empty name, which touchPress takes as nothing to swap, so a touch leaves its
// animation alone.
std::string Defensive::frameName(bool pressed) const {
    std::string stem;
    if (IsIcewood)
        stem = "defensive_ice_wood_" + std::to_string(IcewoodGrade);
    else if (DefensiveType == DEFENSIVE_TYPE_WOOD)
        stem = "defensive_wood_" + std::to_string(DefensiveGrade);
    else if (DefensiveType == DEFENSIVE_TYPE_ICE)
        stem = "defensive_ice_" + std::to_string(DefensiveGrade);
    else
        return "";
    return stem + (pressed ? "_press.png" : ".png");
}

void Defensive::setFrame(const std::string& name) {
    // A name the cache does not know leaves the present picture in place.
    if (ke::SpriteFrame* frame = ke::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        DefensiveSprite->setSpriteFrame(frame);
    }
}

void Defensive::touchPress(bool pressed) {
    const std::string name = frameName(pressed);
    if (!name.empty()) setFrame(name);
}

void Defensive::addOperateButton(ke::Ref*) {
    const ke::Vec2 at = DefensiveSprite->getPosition();
    // The sprite's position is its anchored edge, so half a width towards the free end gives the
    // middle of the bar.
    const float half = direction == 1 ? DefensiveWidth / 2 : -DefensiveWidth / 2;
    if (FieldHud* hud = field().hud) hud->showOperateButton(this, ke::Vec2(at.x + half, at.y + 25));
    report(FieldEvent::Kind::BAR_TOUCHED);
}

BarSource Defensive::barSource() const {
    return {DefensiveLocation, DefensiveType, DefensiveGrade,
            IsIcewood,         IcewoodGrade,  DefensiveSprite->getPositionY()};
}

void Defensive::update(float) {
    // A bar still being dragged has location −1 and strikes nothing.
    if (DefensiveLocation == -1 || dead) return;
    EnemyManager* enemies = field().enemies;
    if (!enemies) return;
    // Plain wood matches no branch. The ice hidden under an ice-wood wall is a bar of its own and
    // makes its own strike as well.
    if (IsIcewood)
        enemies->reduceEnemyHp(barSource(), 100, 0);
    else if (DefensiveType == DEFENSIVE_TYPE_ICE)
        enemies->reduceEnemyHp(barSource(), 20, 0);
    else if (DefensiveType == DEFENSIVE_TYPE_FIRE)
        enemies->reduceEnemyHp(barSource(), 30, 0);
}

void Defensive::onEnter() {
    Node::onEnter();
    touchListener = ke::EventListenerTouchOneByOne::create();
    // A touch the bar accepts goes no further, so it does not also start a drag on the layer; a
    // refused one still can.
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](ke::Touch* touch, ke::Event* event) {
        return onTouchBegan(touch, event);
    };
    touchListener->onTouchEnded = [this](ke::Touch*, ke::Event*) { touchPress(false); };
    touchListener->onTouchCancelled = [this](ke::Touch*, ke::Event*) { touchPress(false); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

void Defensive::onExit() {
    if (touchListener) {
        getEventDispatcher()->removeEventListener(touchListener);
        touchListener = nullptr;
    }
    Node::onExit();
}

const FieldLinks& Defensive::field() const {
    // Static because a reference to it is returned. Its links are empty, so callers test the link
    // they need before using it.
    static const FieldLinks alone;
    const DefensiveManager* manager = lattice();
    return manager ? manager->links() : alone;
}

void Defensive::report(FieldEvent::Kind kind) const {
    if (FieldEvents* events = field().events)
        events->fieldEvent({kind, DefensiveType, DefensiveLocation, original});
}

bool Defensive::onTouchBegan(ke::Touch* touch, ke::Event*) {
    if (!IsTouch) return false;
    if (const FieldEvents* events = field().events; events && !events->barsTakeTouches()) return false;
    const float w = DefensiveWidth;
    const float h = DefensiveHeight;
    const bool thinIce = DefensiveType == DEFENSIVE_TYPE_ICE && DefensiveGrade == 1;
    // Measured in the sprite's own space. At 160 by 40 the usual area runs from 20 to 140 across
    // and 5 to 35 up; grade 1 ice has the same width but runs from 20 to 70 up.
    const ke::Rect area =
        thinIce ? ke::Rect(w / 8, h - 20, w * 3 / 4, h + 10) : ke::Rect(w / 8, h / 8, w * 3 / 4, h * 3 / 4);
    if (!area.containsPoint(DefensiveSprite->convertToNodeSpace(touch->getLocation()))) return false;
    addOperateButton(nullptr);
    touchPress(true);
    return true;
}

DefensiveManager* Defensive::lattice() const {
    // Null until addChild has run, so nothing in initWithType can reach the battle.
    return dynamic_cast<DefensiveManager*>(getParent());
}
