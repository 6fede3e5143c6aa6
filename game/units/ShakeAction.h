#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

// Jitters its node around where it stood when the action started, more and more up to
// ± strength at the end, and puts it back there when the action stops, early or on time.
class ShakeAction : public ke::ActionInterval {
  public:
    static ShakeAction* create(float duration, float strength);
    static ShakeAction* createWithStrength(float duration, float strengthX, float strengthY);
    bool initWithDuration(float duration, float strengthX, float strengthY);

    ~ShakeAction() override;
    ShakeAction* clone() const override;
    void startWithTarget(ke::Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    ShakeAction() = default;

    ke::Vec2 m_startPosition;
    float m_strengthX = 0.0f;
    float m_strengthY = 0.0f;
};
