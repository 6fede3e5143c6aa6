#pragma once

#include "engine/scene/Node.h"

namespace ke {
class ParticleSystem;
class Sprite;
}
class HpProgress;
struct FieldLinks;

// One obstacle on the field: enemies walk round it, ice and wood may not be built against it, and
// fire alone on the lattice right above or below it burns it down, one hit point a frame per cell.
class Fraise : public ke::Node {
  public:
    static Fraise* create(int type, int location);

    virtual ke::Sprite* getFraiseSprite() const { return FraiseSprite; }
    virtual void setFraiseSprite(ke::Sprite* sprite) { FraiseSprite = sprite; }
    virtual bool getIsDead() const { return IsDead; }
    virtual void setIsDead(bool dead) { IsDead = dead; }
    virtual int getFraiseType() const { return FraiseType; }
    virtual int getFraiseLocation() const { return FraiseLocation; }
    virtual int getFraiseHp() const { return FraiseHp; }
    virtual int getFraiseEnergyHp() const { return FraiseEnergyHp; }
    virtual bool initWithType(int type, int location);

    void reduceHp(int damage);
    HpProgress* getHpBar() const { return hpBar; }

    void update(float dt) override;

  private:
    Fraise() = default;
    // The battle around the obstacle layer this one stands in; an empty field outside one.
    const FieldLinks& field() const;
    // Flames and smoke while fire burns it, gone a moment after the fire is.
    void showBurning(bool burning);

    ke::Sprite* FraiseSprite = nullptr;
    bool IsDead = false;
    int FraiseType = 0;
    int FraiseLocation = 0;
    int FraiseHp = 0;
    int FraiseEnergyHp = 0;
    HpProgress* hpBar = nullptr;
    ke::ParticleSystem* flames = nullptr;
    ke::ParticleSystem* smoke = nullptr;
    bool burningShown = false;
};
