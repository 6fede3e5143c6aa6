#include "game/battle/BattleState.h"

#include <array>
#include <initializer_list>

namespace {

using Phase = BattleState::Phase;

constexpr std::uint16_t bit(BattleInput input) {
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(input));
}

constexpr std::uint16_t inputs(std::initializer_list<BattleInput> taken) {
    std::uint16_t mask = 0;
    for (BattleInput input : taken) mask |= bit(input);
    return mask;
}

constexpr std::uint16_t ALL = inputs(
    {BattleInput::BUILD, BattleInput::PANEL, BattleInput::BOMB, BattleInput::POTION, BattleInput::ADD_TIME,
     BattleInput::SPEED, BattleInput::PAUSE, BattleInput::MENU, BattleInput::BACK, BattleInput::TUTORIAL});
// The pause button stops the battle for the player too: only resuming, the list and the speed
// switch answer, so nothing is built or spent on a field that stands.
constexpr std::uint16_t WHILE_PAUSED =
    inputs({BattleInput::PAUSE, BattleInput::MENU, BattleInput::BACK, BattleInput::SPEED});
constexpr std::uint16_t NONE = 0;

// Indexed by Phase.
//  inputs        scene  enemies lattice shade  resume clock  speed
constexpr std::array<BattleState::Rules, BattleState::PHASE_COUNT> RULES = {{
    {ALL, false, false, false, false, false, true, true},        // PLAYING
    {WHILE_PAUSED, false, true, true, true, true, false, true},  // PAUSED
    {NONE, true, false, false, false, false, false, false},      // MENU
    {NONE, true, false, false, false, false, false, true},       // ITEM_OFFER
    {NONE, false, true, true, true, false, false, true},         // TIME_OUT
    {NONE, false, true, true, true, false, false, false},        // CRYSTAL_LOST
    {NONE, true, true, false, true, false, false, false},        // DEFEAT_OFFER
    {NONE, false, false, true, false, false, false, false},      // WON
    {NONE, true, true, false, false, false, false, false},       // RESULT
}};

constexpr std::array<const char*, BattleState::PHASE_COUNT> NAMES = {
    "playing", "paused", "menu", "item offer", "time-out", "crystal lost", "defeat offer", "won", "result"};

struct Transition {
    BattleEvent event;
    std::initializer_list<Phase> from;
    Phase to;
};

// The only ways between phases. A won, lost or timed-out battle leads to its result or its defeat
// offer and nowhere else; only a revival brings it back into play.
const Transition TRANSITIONS[] = {
    {BattleEvent::PAUSE_PRESSED, {Phase::PLAYING}, Phase::PAUSED},
    {BattleEvent::RESUME_PRESSED, {Phase::PAUSED}, Phase::PLAYING},
    {BattleEvent::MENU_OPENED, {Phase::PLAYING, Phase::PAUSED}, Phase::MENU},
    {BattleEvent::MENU_CONTINUED, {Phase::MENU}, Phase::PLAYING},
    {BattleEvent::OFFER_OPENED, {Phase::PLAYING}, Phase::ITEM_OFFER},
    {BattleEvent::OFFER_ANSWERED, {Phase::ITEM_OFFER}, Phase::PLAYING},
    {BattleEvent::TIME_UP, {Phase::PLAYING}, Phase::TIME_OUT},
    {BattleEvent::CRYSTAL_DESTROYED, {Phase::PLAYING}, Phase::CRYSTAL_LOST},
    {BattleEvent::DEFEAT_OFFERED, {Phase::TIME_OUT, Phase::CRYSTAL_LOST}, Phase::DEFEAT_OFFER},
    {BattleEvent::LEVEL_WON, {Phase::PLAYING}, Phase::WON},
    {BattleEvent::RESULT_SHOWN, {Phase::WON, Phase::DEFEAT_OFFER}, Phase::RESULT},
    {BattleEvent::REVIVED, {Phase::DEFEAT_OFFER, Phase::RESULT}, Phase::PLAYING},
};

}  // namespace

const BattleState::Rules& BattleState::rulesOf(Phase phase) {
    return RULES[static_cast<std::size_t>(phase)];
}

const char* BattleState::nameOf(Phase phase) {
    return NAMES[static_cast<std::size_t>(phase)];
}

bool BattleState::takes(BattleInput input) const {
    return (rules().inputs & bit(input)) != 0;
}

bool BattleState::change(BattleEvent event, int offerKind) {
    // A won level has no revival: its result screen leaves the battle.
    if (event == BattleEvent::REVIVED && m_won) return false;
    for (const Transition& transition : TRANSITIONS) {
        if (transition.event != event) continue;
        for (Phase from : transition.from) {
            if (from != m_phase) continue;
            m_phase = transition.to;
            const bool offer = m_phase == Phase::ITEM_OFFER || m_phase == Phase::DEFEAT_OFFER;
            m_offerKind = offer ? offerKind : 0;
            if (event == BattleEvent::LEVEL_WON) m_won = true;
            return true;
        }
        return false;
    }
    return false;
}

bool BattleState::enemiesFrozen() const {
    return rules().freezeEnemies || (m_guideFrozen && m_phase == Phase::PLAYING);
}

bool BattleState::clockRuns() const {
    return rules().clockRuns && !m_guideFrozen;
}

float BattleState::timeScale(bool speedUp) const {
    return speedUp && rules().speedHonoured ? 2.0f : 1.0f;
}
