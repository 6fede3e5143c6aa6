#pragma once

#include <string>

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "game/units/DefensiveType.h"
#include "game/units/FieldEvents.h"
#include "game/units/HitRules.h"

namespace ke {
class EventListenerTouchOneByOne;
class Ref;
class Sprite;
class Touch;
class Event;
}  // namespace ke
class HpProgress;
class DefensiveManager;
struct FieldLinks;

// One bar on the lattice, two lanes wide: ice freezes, fire burns, wood is a wall; wood joined by ice
// is an ice-wood wall that also strikes each passing enemy once. It grows while the player drags it
// out, snaps to the nearest lattice point, costs energy, can be upgraded twice and, once dead, is
// removed by the lattice layer.
class Defensive : public ke::Node {
  public:
    // Tag of the warning sign shown while the bar may not stand where it is dragged.
    static constexpr int TAG_WARNING = 11;
    static constexpr int HP_START = 1000;
    static constexpr int ICEWOOD_HP = 1500;

    static Defensive* create(DEFENSIVE_TYPE type, const ke::Vec2& at, int direction, bool original);
    // The energy a new bar of `type` costs; 0 for none.
    static int energyCost(DEFENSIVE_TYPE type);

    bool dead = false;

    virtual ke::Sprite* getDefensiveSprite() const { return DefensiveSprite; }
    virtual float getDefensiveWidth() const { return DefensiveWidth; }
    virtual float getDefensiveHeight() const { return DefensiveHeight; }
    virtual int getDefensiveLocation() const { return DefensiveLocation; }
    virtual int getDefensiveHp() const { return DefensiveHp; }
    virtual int getDefensiveEnergyHp() const { return DefensiveEnergyHp; }
    virtual ke::Vec2 getDefensivePosition() const { return DefensivePosition; }
    virtual int getDefensiveGrade() const { return DefensiveGrade; }
    virtual bool getIsIcewood() const { return IsIcewood; }
    virtual int getIcewoodGrade() const { return IcewoodGrade; }
    virtual bool getIsTouch() const { return IsTouch; }
    virtual void setIsTouch(bool touch) { IsTouch = touch; }
    virtual DEFENSIVE_TYPE getDefensiveType() const { return DefensiveType; }
    virtual bool initWithType(DEFENSIVE_TYPE type, const ke::Vec2& at, int direction, bool original);

    void setDefensivePosition(int direction);
    void setDefensiveTextureRect(int direction, float fraction);
    void makeDefensiveSure(int direction);
    void defensiveWarning(int direction);

    void reduceHp(int damage);
    void upgradeDefensive();
    void woodToIcewood();
    void upgradeIcewood();
    void touchPress(bool pressed);
    void addOperateButton(ke::Ref* sender);

    int getDirection() const { return direction; }
    int getSnappedPoint() const { return snappedPoint; }
    bool isOriginal() const { return original; }
    HpProgress* getHpBar() const { return hpBar; }
    // The bar as the wave spawner resolves its hits.
    BarSource barSource() const;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

  private:
    Defensive() = default;

    DefensiveManager* lattice() const;
    void placeSprite(int direction);
    void setFrame(const std::string& name);
    std::string frameName(bool pressed) const;
    void replaceHpBar(int total);
    void removeWarning();
    bool onTouchBegan(ke::Touch* touch, ke::Event* event);
    // The battle around the lattice this bar stands on; an empty one while it stands on none.
    const FieldLinks& field() const;
    void report(FieldEvent::Kind kind) const;

    ke::Sprite* DefensiveSprite = nullptr;
    float DefensiveWidth = 0.0f;
    float DefensiveHeight = 0.0f;
    int DefensiveLocation = -1;
    int DefensiveHp = HP_START;
    int DefensiveEnergyHp = 0;
    ke::Vec2 DefensivePosition;
    int DefensiveGrade = 1;
    bool IsIcewood = false;
    int IcewoodGrade = 1;
    bool IsTouch = true;
    DEFENSIVE_TYPE DefensiveType = DEFENSIVE_TYPE_NONE;
    ke::Vec2 createdAt;
    int direction = 1;
    int snappedPoint = 1;
    HpProgress* hpBar = nullptr;
    bool original = false;
    ke::EventListenerTouchOneByOne* touchListener = nullptr;
};
