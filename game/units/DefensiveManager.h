#pragma once

#include <array>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "game/units/DefensiveType.h"
#include "game/units/FieldLinks.h"
#include "game/units/LatticeCounters.h"
#include "game/units/LatticeRules.h"

namespace ke {
class EventListenerTouchOneByOne;
class Node;
class ParticleBatchNode;
class Touch;
class Event;
}  // namespace ke
class Defensive;

// The layer that holds the defensives and knows where they stand on the lattice: it builds a bar
// from the player's drag, decides where a bar may stand, combines two bars on one point, lets
// enemies strike the walls, and counts what the player built for the level's tasks. Defensives are
// its children at z 1 under the tags 0 .. tag count − 1.
class DefensiveManager : public ke::Layer {
  public:
    // The finger starts this far right of where the bar is anchored.
    static constexpr float TOUCH_OFFSET = 80.0f;

    static DefensiveManager* create();
    bool init() override;

    virtual int getDefensiveCount() const { return DefensiveCount; }
    virtual void setDefensiveCount(int count) { DefensiveCount = count; }
    virtual int getUpgradeCount() const { return UpgradeCount; }
    virtual void setUpgradeCount(int count) { UpgradeCount = count; }
    virtual int getUpgrade3Count() const { return Upgrade3Count; }
    virtual void setUpgrade3Count(int count) { Upgrade3Count = count; }
    virtual int getWoodCount() const { return WoodCount; }
    virtual void setWoodCount(int count) { WoodCount = count; }
    virtual int getFireCount() const { return FireCount; }
    virtual void setFireCount(int count) { FireCount = count; }
    virtual int getIceCount() const { return IceCount; }
    virtual void setIceCount(int count) { IceCount = count; }
    virtual int getTwoCount() const { return TwoCount; }
    virtual void setTwoCount(int count) { TwoCount = count; }
    LatticeCounters counters() const;

    // The battle around the lattice; its bars reach the battle through it.
    void setLinks(const FieldLinks& links) { m_links = links; }
    const FieldLinks& links() const { return m_links; }

    void addDefensive(DEFENSIVE_TYPE type, const ke::Vec2& at, int direction, bool original);
    void addOriginalDefensive(DEFENSIVE_TYPE type, int p);
    DEFENSIVE_TYPE getDefensiveType() const { return selectedType; }
    void setDefensiveType(DEFENSIVE_TYPE type) { selectedType = type; }

    void putDefensiveInfoArray(const DefensiveInfo& info);
    void putLatticeInfoArray(const LatticeInfo& info);
    void updateLatticeInfoArray();
    bool isLocationSuitable(int p, DEFENSIVE_TYPE type) const;
    int getLatticeType(int n) const;
    bool isLatticeWoodType(int n) const;
    void reduceDefensiveHp(int n, int damage);
    void makeTwoDefensive(int p);
    void removeIcewoodIceDefensive(int p);
    void removeAllDefensive();
    void removeSprite(ke::Node* node);

    // The defensives in tag order.
    std::vector<Defensive*> getDefensives() const;
    const std::vector<DefensiveInfo>& getDefensiveInfoArray() const { return placed; }
    const std::vector<LatticeInfo>& getLatticeInfoArray() const { return latticeList; }
    int getTagCount() const { return tagCount; }
    bool isReady() const { return ready; }

    void update(float dt) override;

  private:
    DefensiveManager() = default;
    int freeTag() const;
    // The living defensives standing on p, in tag order.
    std::vector<Defensive*> standingOn(int p) const;
    void blast(Defensive* a, Defensive* b, int cue);

    bool onTouchBegan(ke::Touch* touch, ke::Event* event);
    void onTouchMoved(ke::Touch* touch, ke::Event* event);
    void onTouchEnded(ke::Touch* touch, ke::Event* event);
    void onTouchCancelled(ke::Touch* touch, ke::Event* event);

    int DefensiveCount = 0;
    int UpgradeCount = 0;
    int Upgrade3Count = 0;
    int WoodCount = 0;
    int FireCount = 0;
    int IceCount = 0;
    int TwoCount = 0;
    int tagCount = 0;
    ke::Vec2 touchStart;
    bool added = false;
    bool ready = true;
    DEFENSIVE_TYPE selectedType = DEFENSIVE_TYPE_FIRE;
    std::vector<DefensiveInfo> placed;
    std::vector<LatticeInfo> latticeList;
    // For lattice cells below this, the type of the first entry for the cell: enemies ask about the
    // walls in front of them every frame.
    static constexpr int INDEXED_CELLS = 128;
    std::array<int, INDEXED_CELLS> latticeTypeAt{};
    std::array<bool, INDEXED_CELLS> latticeTypeKnown{};
    ke::EventListenerTouchOneByOne* touchListener = nullptr;
    ke::ParticleBatchNode* blastBatch = nullptr;
    FieldLinks m_links;
};
