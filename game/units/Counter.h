#pragma once

#include "engine/base/Vector.h"
#include "engine/scene/ClippingNode.h"

// One rolling decimal digit: ten presenters stacked upwards in a holder, of which only the
// area of presenter 0 shows through the clipping stencil; the holder slides to the digit shown.
class Counter : public ke::ClippingNode {
  public:
    // Presenter i shows digit i; there must be ten of them.
    static Counter* create(const ke::Vector<ke::Node*>& presenters, int digit);
    bool initWithPresenters(const ke::Vector<ke::Node*>& presenters, int digit);

    // Rolls to the digit over 1.5 s; the digit already shown starts nothing, so a roll under way
    // is not restarted.
    void setDigit(int digit);
    // The same without the roll.
    void first_setDigit(int digit);
    int getDigit() const { return m_digit; }
    // The node carrying the ten presenters; its y is minus the shown presenter's y once a roll ends.
    ke::Node* getHolder() const { return m_holder; }

  private:
    Counter() = default;
    void animation();
    void first_animation();
    void rollTo(float duration);

    ke::Node* m_holder = nullptr;
    int m_digit = 0;
};
