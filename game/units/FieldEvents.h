#pragma once

#include "game/units/DefensiveType.h"

// Something a player did on the lattice that the battle around it may follow.
struct FieldEvent {
    enum class Kind {
        BAR_PLACED,    // a bar stands on its lattice point (a pre-built one too)
        BAR_TOUCHED,   // a bar's operate panel has just been opened by a touch on it
        BAR_UPGRADED,  // a bar went up one grade
    };

    Kind kind;
    DEFENSIVE_TYPE type = DEFENSIVE_TYPE_NONE;
    int location = 0;
    bool original = false;
};

// The stream of field events, and the one thing the lattice asks of whoever follows it. The battle's
// tutorial implements it; a battle without one hears nothing and lets every bar take touches.
class FieldEvents {
  public:
    virtual ~FieldEvents() = default;

    virtual void fieldEvent(const FieldEvent& event) = 0;
    // False while the bars must not open their panel (a step that waits for a new bar).
    virtual bool barsTakeTouches() const = 0;
};
