/*
 * Fills the layer from the level's layout, answers which cells are blocked, and clears away broken
 * obstacles. Occupied cells are kept twice, as a list and as counts for the low cell numbers, and
 * both must change together. Obstacles mark themselves dead; update then frees their cells, pays
 * the energy and removes them.
 */
#include "game/units/FraiseManager.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "game/data/DataInit.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/units/FieldController.h"
#include "game/units/FieldEffects.h"
#include "game/units/FieldHud.h"
#include "game/units/Fraise.h"
#include "game/units/FraiseRules.h"
#include "game/units/TaggedChildren.h"

FraiseManager* FraiseManager::create() {
    FraiseManager* layer = new FraiseManager();
    return ke::autoreleased(layer, layer->init());
}

bool FraiseManager::init() {
    if (!Layer::init()) return false;
    tagCount = 0;
    const DataInit* data = DataInit::sharedData();
    const ke::Vector<FraiseInfo*> layout = data->getLevelFraiseArrary(data->getGameLevel());
    for (FraiseInfo* info : layout) {
        addFraise(info->getType(), info->getLocation());
        addFraiseLocation(info->getType(), info->getLocation());
    }
    FraiseCount = remaining = static_cast<int>(layout.size());
    scheduleUpdate();
    return true;
}

void FraiseManager::addFraise(int type, int location) {
    Fraise* fraise = Fraise::create(type, location);
    if (!fraise) return;
    const int tag = firstFreeTag(*this, tagCount);
    // The tag range grows only when the tag given is the one just past it; a gap left by a removed
    // obstacle is filled without growth.
    if (tag == tagCount) ++tagCount;
    addChild(fraise, 1, tag);
}

void FraiseManager::addFraiseLocation(int type, int location) {
    for (int cell : FraiseRules::occupiedCells(type, location)) {
        occupied.push_back(cell);
        if (cell >= 0 && cell < INDEXED_CELLS) ++occupiedCount[static_cast<size_t>(cell)];
    }
}

void FraiseManager::removeFraiseLocation(int type, int location) {
    for (int cell : FraiseRules::occupiedCells(type, location)) removeVectValue(cell);
}

void FraiseManager::removeVectValue(int cell) {
    const auto it = std::find(occupied.begin(), occupied.end(), cell);
    if (it == occupied.end()) return;
    // Only one entry goes. Where two obstacles overlap, the cell's count falls from 2 to 1 and it
    // stays blocked by the other.
    occupied.erase(it);
    if (cell >= 0 && cell < INDEXED_CELLS) --occupiedCount[static_cast<size_t>(cell)];
}

bool FraiseManager::isFraiseLoaction(int cell) const {
    // Numbers outside 0 to 127 have no count, so they are looked up in the list.
    if (cell >= 0 && cell < INDEXED_CELLS) return occupiedCount[static_cast<size_t>(cell)] > 0;
    return std::find(occupied.begin(), occupied.end(), cell) != occupied.end();
}

std::vector<Fraise*> FraiseManager::getFraises() const {
    return childrenInTagOrder<Fraise>(*this, tagCount);
}

void FraiseManager::update(float) {
    // The loop runs over a separate vector, so removing a child does not disturb it.
    for (Fraise* fraise : getFraises()) {
        if (!fraise->getIsDead()) continue;
        PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_LINE_DESTORY);
        const ke::Sprite* sprite = fraise->getFraiseSprite();
        // Added to this layer rather than to the obstacle, so the effect outlives the removal
        // below.
        FieldEffects::obstacleBreak(this, sprite->getPosition(), sprite->getContentSize().width, 5);
        --remaining;
        removeFraiseLocation(fraise->getFraiseType(), fraise->getFraiseLocation());
        if (FieldHud* hud = m_links.hud) hud->hideOperateButtonIfDead(fraise);
        if (FieldController* items = m_links.controller)
            items->plusEnergyHp(fraise->getFraiseEnergyHp(), fraise->getFraiseSprite()->getPosition());
        // Comes last: the layer may hold the final reference, and the steps above still read the
        // obstacle.
        removeChild(fraise);
    }
}
