/*
 * Turns the player's drag into bars and keeps the record of what stands where. A touch fixes the
 * start, the first real move adds a bar, later moves stretch it, and the release builds or drops
 * it; between these calls the bar is found through DataInit's current defensive. The list placed
 * is the source, and the lattice cells are derived from it, so a change to placed must be followed
 * by updateLatticeInfoArray. Bars are taken out in update alone; other code marks them dead and
 * leaves them in the tree until then.
 */
#include "game/units/DefensiveManager.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/ParticleSystem.h"
#include "game/data/DataInit.h"
#include "game/data/FieldTables.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/layout/VisibleRect.h"
#include "game/units/Defensive.h"
#include "game/units/EnemyManager.h"
#include "game/units/FieldEffects.h"
#include "game/units/FieldController.h"
#include "game/units/FieldGrid.h"
#include "game/units/FieldHud.h"
#include "game/units/FraiseManager.h"
#include "game/units/TaggedChildren.h"

namespace {

bool isType(const Defensive* d, DEFENSIVE_TYPE type) {
    return d->getDefensiveType() == type;
}

}  // namespace

DefensiveManager* DefensiveManager::create() {
    DefensiveManager* layer = new DefensiveManager();
    return ke::autoreleased(layer, layer->init());
}

bool DefensiveManager::init() {
    if (!Layer::init()) return false;
    scheduleUpdate();
    touchListener = ke::EventListenerTouchOneByOne::create();
    touchListener->onTouchBegan = [this](ke::Touch* t, ke::Event* e) { return onTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](ke::Touch* t, ke::Event* e) { onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](ke::Touch* t, ke::Event* e) { onTouchEnded(t, e); };
    touchListener->onTouchCancelled = [this](ke::Touch* t, ke::Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    return true;
}

int DefensiveManager::freeTag() const {
    return firstFreeTag(*this, tagCount);
}

void DefensiveManager::addDefensive(DEFENSIVE_TYPE type, const ke::Vec2& at, int direction, bool original) {
    if (type == DEFENSIVE_TYPE_NONE) return;
    Defensive* defensive = Defensive::create(type, at, direction, original);
    if (!defensive) return;
    const int tag = freeTag();
    // A tag equal to tagCount means there was no gap to reuse. With 0, 1 and 2 in use the new bar
    // gets 3 and tagCount becomes 4; if 1 is free, it is taken and tagCount stays 3.
    if (tag == tagCount) ++tagCount;
    DataInit::sharedData()->setCurrentDefensive(defensive);
    // The bar finds the lattice and the battle through its parent, so it must be added before it
    // is stretched; otherwise an original bar would find no manager and die at once.
    addChild(defensive, 1, tag);
    // Fraction 1 builds an original bar immediately, while 0 starts a player's bar with no length.
    defensive->setDefensiveTextureRect(direction, original ? 1.0f : 0.0f);
}

void DefensiveManager::addOriginalDefensive(DEFENSIVE_TYPE type, int p) {
    const ke::Vec2 centre = VisibleRect::center();
    // A bar facing right is anchored by its left edge. Starting 90 left of the point puts the
    // middle of a bar 180 wide back on p, so it snaps there.
    addDefensive(type, ke::Vec2(centre.x + LATTICE_POSITIONS[p].x - 90, centre.y + LATTICE_POSITIONS[p].y), 1,
                 true);
}

void DefensiveManager::putDefensiveInfoArray(const DefensiveInfo& info) {
    placed.push_back(info);
}

void DefensiveManager::putLatticeInfoArray(const LatticeInfo& info) {
    latticeList.push_back(info);
    if (info.cell < 0 || info.cell >= INDEXED_CELLS) return;
    const auto cell = static_cast<size_t>(info.cell);
    // Later entries for a cell go into the list but not the index, so both ways of looking up in
    // getLatticeType give the first one.
    if (latticeTypeKnown[cell]) return;
    latticeTypeKnown[cell] = true;
    latticeTypeAt[cell] = info.latticeType;
}

void DefensiveManager::updateLatticeInfoArray() {
    latticeList.clear();
    // Clearing the flags is enough, because latticeTypeAt is read only where its flag is set.
    latticeTypeKnown.fill(false);
    for (const LatticeInfo& info : LatticeRules::rebuild(placed)) putLatticeInfoArray(info);
}

LatticeCounters DefensiveManager::counters() const {
    return {DefensiveCount, UpgradeCount, Upgrade3Count, WoodCount, FireCount, IceCount, TwoCount};
}

bool DefensiveManager::isLocationSuitable(int p, DEFENSIVE_TYPE type) const {
    // The rules receive the placed bars as data and ask about other obstacles cell by cell through
    // the callback.
    const FieldLinks& field = m_links;
    return LatticeRules::isSuitable(p, type, placed,
                                    [&field](int cell) { return field.isFraiseLoaction(cell); });
}

int DefensiveManager::getLatticeType(int n) const {
    // Callers number cells 6 higher than the lattice does: n = 20 asks about cell 14. Cells
    // outside 0 to 127, such as −1 for n = 5, are searched in the list, and 0 means nothing is
    // there.
    if (const int cell = n - 6; cell >= 0 && cell < INDEXED_CELLS) {
        const auto at = static_cast<size_t>(cell);
        return latticeTypeKnown[at] ? latticeTypeAt[at] : 0;
    }
    for (const LatticeInfo& info : latticeList) {
        if (info.cell == n - 6) return info.latticeType;
    }
    return 0;
}

bool DefensiveManager::isLatticeWoodType(int n) const {
    return LatticeRules::isWall(getLatticeType(n));
}

void DefensiveManager::reduceDefensiveHp(int n, int damage) {
    for (int point : FieldGrid::wallPointsBelow(n)) {
        // Point 0 stands for no point.
        if (point == 0) continue;
        for (Defensive* defensive : getDefensives()) {
            // An ice-wood wall keeps the wood type and takes the damage; the ice beneath it is
            // passed over.
            if (defensive->getDefensiveLocation() == point && isType(defensive, DEFENSIVE_TYPE_WOOD))
                defensive->reduceHp(damage);
        }
    }
}

std::vector<Defensive*> DefensiveManager::getDefensives() const {
    return childrenInTagOrder<Defensive>(*this, tagCount);
}

std::vector<Defensive*> DefensiveManager::standingOn(int p) const {
    std::vector<Defensive*> standing;
    for (Defensive* defensive : getDefensives()) {
        if (defensive->getDefensiveLocation() == p && !defensive->dead) standing.push_back(defensive);
    }
    return standing;
}

// Runs after each placement and combines the new bar with the one already on its point. Two bars
// of one type are left as they are and not counted.
void DefensiveManager::makeTwoDefensive(int p) {
    const std::vector<Defensive*> standing = standingOn(p);
    if (standing.size() != 2) return;
    Defensive* a = standing[0];
    Defensive* b = standing[1];
    const bool fire = isType(a, DEFENSIVE_TYPE_FIRE) || isType(b, DEFENSIVE_TYPE_FIRE);
    const bool wood = isType(a, DEFENSIVE_TYPE_WOOD) || isType(b, DEFENSIVE_TYPE_WOOD);
    const bool ice = isType(a, DEFENSIVE_TYPE_ICE) || isType(b, DEFENSIVE_TYPE_ICE);
    if (fire && wood) {
        blast(a, b, MUSIC_FIRE_WOOD);
    } else if (fire && ice) {
        blast(a, b, MUSIC_ICE_FIRE);
    } else if (wood && ice) {
        // Tag order does not tell which bar is which, since freed tags are reused, so the roles
        // are sorted out by type.
        Defensive* iceBar = isType(a, DEFENSIVE_TYPE_ICE) ? a : b;
        Defensive* woodBar = iceBar == a ? b : a;
        // The ice stays on the lattice under the wall and goes on freezing.
        iceBar->setVisible(false);
        // The hidden ice shares its point with the wall and must leave touches to it.
        iceBar->setIsTouch(false);
        woodBar->woodToIcewood();
        playCue(MUSIC_WOOD_ICE);
    } else {
        return;
    }
    ++TwoCount;
}

// Spends both bars in a single hit. The hit comes from a alone, as both stand on the same point,
// while the damage is worked out from the types and grades of both.
void DefensiveManager::blast(Defensive* a, Defensive* b, int cue) {
    if (ke::ParticleSystem* burst = ke::ParticleSystem::create("line_ice_fire.plist")) {
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(b->getDefensivePosition());
        // The batch is made from the first burst's texture and kept; later bursts load the same
        // plist, so they fit into it.
        if (!blastBatch) {
            blastBatch = ke::ParticleBatchNode::createWithTexture(burst->getTexture(), 500);
            addChild(blastBatch, 10);
        }
        blastBatch->addChild(burst);
    }
    const int damage = LatticeRules::blastDamage(a->getDefensiveType(), a->getDefensiveGrade(),
                                                 b->getDefensiveType(), b->getDefensiveGrade());
    if (cue == MUSIC_FIRE_WOOD) {
        FieldEffects::fireWoodBlast(this, b->getDefensivePosition(), 10);
    } else {
        FieldEffects::iceFireBlast(this, b->getDefensivePosition(), 10);
    }
    if (EnemyManager* enemies = m_links.enemies) enemies->reduceEnemyHp(a->barSource(), 180, damage);
    // Marked, not removed: one of the two is the bar whose makeDefensiveSure is still running and
    // will go on using its members.
    a->dead = true;
    b->dead = true;
    playCue(cue);
}

void DefensiveManager::removeIcewoodIceDefensive(int p) {
    for (Defensive* defensive : getDefensives()) {
        // The type test matters because the wall stands on the same point.
        if (defensive->getDefensiveLocation() == p && isType(defensive, DEFENSIVE_TYPE_ICE))
            defensive->dead = true;
    }
}

// The bars leave at the next update, which also clears their entries and cells.
void DefensiveManager::removeAllDefensive() {
    for (Defensive* defensive : getDefensives()) defensive->dead = true;
}

void DefensiveManager::removeSprite(ke::Node* node) {
    if (node) node->removeFromParent();
}

void DefensiveManager::update(float) {
    // getDefensives returns a separate list, so removing children inside the loop does not disturb
    // it. Ice marked by its dying wall goes in this same pass if its tag is higher than the
    // wall's, otherwise in the next frame.
    for (Defensive* defensive : getDefensives()) {
        if (!defensive->dead) continue;
        const int location = defensive->getDefensiveLocation();
        // A bar dropped during or after its drag has location −1: it has no entry to erase and
        // goes without a sound.
        if (location > 0) {
            playCue(MUSIC_LINE_DESTORY);
            const auto info = std::find_if(placed.begin(), placed.end(), [&](const DefensiveInfo& i) {
                // Location alone is not enough, because ice and wood can share a point and each
                // has its own entry.
                return i.location == location && i.type == defensive->getDefensiveType();
            });
            if (info != placed.end()) placed.erase(info);
            updateLatticeInfoArray();
            if (defensive->getIsIcewood()) removeIcewoodIceDefensive(location);
        }
        // The HUD was handed this bar by showOperateButton, so it is told before the bar goes.
        if (FieldHud* hud = m_links.hud) hud->hideOperateButtonIfDead(defensive);
        // The registry's pointer owns nothing; it must not outlive the bar.
        DataInit* data = DataInit::sharedData();
        if (data->getCurrentDefensive() == defensive) data->setCurrentDefensive(nullptr);
        removeChild(defensive);
    }
}

bool DefensiveManager::onTouchBegan(ke::Touch* touch, ke::Event*) {
    // ready stays false for the length of a drag, which keeps a second finger from starting
    // another bar.
    if (selectedType == DEFENSIVE_TYPE_NONE || !ready) return false;
    const ke::Vec2 at = touch->getLocation();
    touchStart = ke::Vec2(at.x - TOUCH_OFFSET, at.y);
    ready = false;
    if (FieldHud* hud = m_links.hud) {
        hud->showLattice(true);
        hud->hideOperateButton();
    }
    added = false;
    return true;
}

void DefensiveManager::onTouchMoved(ke::Touch* touch, ke::Event*) {
    // For a touch begun at x 400, touchStart.x is 320. A finger at 420 then gives 180 and
    // direction 1; at 200 it gives −40 and direction 2.
    const float b = touch->getLocation().x + TOUCH_OFFSET - touchStart.x;
    const int length = std::abs(static_cast<int>(b));
    // Close to zero the direction would flicker, so the bar keeps its last shape.
    if (length < 5) return;
    const int direction = b > 0 ? 1 : 2;
    // The bar is added on the first move that counts, so a plain tap builds nothing.
    if (!added) {
        addDefensive(selectedType, touchStart, direction, false);
        added = true;
    }
    Defensive* current = DataInit::sharedData()->getCurrentDefensive();
    if (!current || current->getDefensiveWidth() <= 0) return;
    const float fraction = length / current->getDefensiveWidth();
    // A fraction of 1 would build the bar in mid-drag, so longer pulls are ignored and the last
    // shape stays. At a width of 180, a length of 90 gives 0.5.
    if (fraction < 1) current->setDefensiveTextureRect(direction, fraction);
}

void DefensiveManager::onTouchEnded(ke::Touch* touch, ke::Event*) {
    ready = true;
    Defensive* current = DataInit::sharedData()->getCurrentDefensive();
    if (added && current) {
        const float v = touch->getLocation().x - touchStart.x + 2 * TOUCH_OFFSET;
        if (std::abs(static_cast<int>(v)) > TOUCH_OFFSET) {
            // This builds the bar, which may still mark itself dead if the point or the energy
            // does not allow it.
            current->setDefensiveTextureRect(v > 0 ? 1 : 2, 1.0f);
        } else {
            // Too short to build: the bar is dropped, and the zero charge puts the energy display
            // back after the preview.
            current->dead = true;
            if (FieldController* items = m_links.controller) items->reduceEnergyHp(0);
        }
    }
    if (FieldHud* hud = m_links.hud) hud->showLattice(false);
    added = false;
}

void DefensiveManager::onTouchCancelled(ke::Touch*, ke::Event*) {
    // A touch taken away mid-drag builds nothing, and the next touch may start a new bar.
    ready = true;
    Defensive* current = DataInit::sharedData()->getCurrentDefensive();
    // A bar with a location already stands in placed, so only one still being dragged is dropped.
    if (added && current && current->getDefensiveLocation() == -1) {
        current->dead = true;
        if (FieldController* items = m_links.controller) items->reduceEnergyHp(0);
    }
    if (FieldHud* hud = m_links.hud) hud->showLattice(false);
    added = false;
}
