/*
 * Declares an action that holds several finite-time actions and is itself an interval action. The
 * variadic create gathers its arguments into a Vector and hands that to the Vector overload, which
 * does the building.
 */
#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vector.h"

namespace ke {

// Runs actions side by side; lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        Vector<FiniteTimeAction*> actions;
        for (FiniteTimeAction* action : {first, static_cast<FiniteTimeAction*>(rest)...}) {
            // Null arguments are skipped because pushBack calls retain on what it is given.
            if (action) actions.pushBack(action);
        }
        return create(actions);
    }
    // nullptr when empty.
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    bool init(const Vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    Vector<FiniteTimeAction*> _actions;
    std::vector<bool> _finished;
};

}  // namespace ke
