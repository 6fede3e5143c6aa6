#pragma once

#include <cstdint>

// What the player (or the tutorial) asks of the battle. Every control, key and offer asks the battle
// state whether it takes one before acting.
enum class BattleInput : std::uint8_t {
    BUILD,  // start or finish a bar on the lattice
    PANEL,  // open a bar's operate panel or press one of its buttons
    BOMB,
    POTION,
    ADD_TIME,  // the clock's button, which offers a minute
    SPEED,     // double speed on or off
    PAUSE,     // the pause and resume buttons
    MENU,      // the menu button: the pause list
    BACK,      // the back key: closes the operate panel, else the pause list
    TUTORIAL,  // a tutorial step starting on its own
};

// What moves the battle from one phase to the next.
enum class BattleEvent : std::uint8_t {
    PAUSE_PRESSED,
    RESUME_PRESSED,
    MENU_OPENED,
    MENU_CONTINUED,
    OFFER_OPENED,    // a pack of add time, potions or bombs
    OFFER_ANSWERED,  // that pack confirmed or declined
    TIME_UP,
    CRYSTAL_DESTROYED,
    DEFEAT_OFFERED,  // the revival-stone pack after a time-out or a lost crystal
    LEVEL_WON,
    RESULT_SHOWN,
    REVIVED,
};

// The battle's one state: its phase, and what each phase means for the inputs it takes, the freeze,
// the pause button, the clock and double speed. Changes go only along the transition table, so a
// control that acts in the wrong phase, or a second defeat offer, finds the change refused.
class BattleState {
  public:
    enum class Phase : std::uint8_t {
        PLAYING,
        PAUSED,        // by the pause button
        MENU,          // the pause list is open
        ITEM_OFFER,    // a pack of add time, potions or bombs is open
        TIME_OUT,      // the time-out tip runs before the defeat offer
        CRYSTAL_LOST,  // the wait between the crystal's fall and the defeat offer
        DEFEAT_OFFER,  // the revival-stone pack
        WON,           // the celebration before the result screen
        RESULT,        // the result screen
    };
    static constexpr int PHASE_COUNT = 9;

    // One row of the table.
    struct Rules {
        std::uint16_t inputs;  // bit per BattleInput taken
        bool freezeScene;      // the whole battle scene stands
        bool freezeEnemies;    // enemies and obstacles stand (the units read this as "enemies paused")
        bool freezeLattice;    // no bar is built, touched or acts
        bool shade;            // the dark picture over a frozen field
        bool resumeShown;      // the resume button stands in place of the pause button
        bool clockRuns;
        bool speedHonoured;  // double speed, when on, makes the time scale 2
    };

    static const Rules& rulesOf(Phase phase);
    static const char* nameOf(Phase phase);

    Phase phase() const { return m_phase; }
    const Rules& rules() const { return rulesOf(m_phase); }
    // The pack of an offer phase, 0 otherwise.
    int offerKind() const { return m_offerKind; }
    // The level was won in this battle (set for good, a win is never taken back).
    bool won() const { return m_won; }

    // Whether `input` is taken now.
    bool takes(BattleInput input) const;
    // Moves along the transition table; false (and nothing changes) when `event` does not apply in
    // the current phase. `offerKind` names the pack of an offer.
    bool change(BattleEvent event, int offerKind = 0);

    // A tutorial step freezes the enemies (without the shade) while the player still builds.
    void setGuideFrozen(bool frozen) { m_guideFrozen = frozen; }
    bool guideFrozen() const { return m_guideFrozen; }

    // The rows together with the tutorial's freeze, which holds only while playing.
    bool sceneFrozen() const { return rules().freezeScene; }
    bool enemiesFrozen() const;
    bool latticeFrozen() const { return rules().freezeLattice; }
    bool clockRuns() const;
    float timeScale(bool speedUp) const;

  private:
    Phase m_phase = Phase::PLAYING;
    int m_offerKind = 0;
    bool m_won = false;
    bool m_guideFrozen = false;
};
