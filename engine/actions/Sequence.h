#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vector.h"

namespace ke {

// Runs actions one after another. Time left over when one ends in the middle of a frame goes to the
// next in that same frame, so long chains end exactly when their durations add up to.
class Sequence : public ActionInterval {
  public:
    // Sequence::create(a, b, c); null actions (such as a trailing nullptr) are skipped.
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        Vector<FiniteTimeAction*> actions;
        for (FiniteTimeAction* action : {first, static_cast<FiniteTimeAction*>(rest)...}) {
            if (action) actions.pushBack(action);
        }
        return create(actions);
    }
    // nullptr when empty.
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    bool init(const Vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    Vector<FiniteTimeAction*> _actions;
    std::vector<double> _ends;
    size_t _current = 0;
    bool _currentStarted = false;
};

}  // namespace ke
