/*
 * Checks the phases of a battle as a table-driven state machine, without a scene. BattleState
 * takes events through change, which answers whether the event was accepted, and its phase decides
 * which inputs count, what stands still, whether the clock runs and how fast time goes. One table
 * states these rules for a phase, the other lists accepted and refused transitions. Both bring a
 * fresh state to the wanted phase through the same helper, and the last tests cover what the phase
 * alone does not tell: a win, the offered pack and the tutorial's freeze.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/BattleState.h"

namespace {

using Phase = BattleState::Phase;
using E = BattleEvent;
using I = BattleInput;

// The way into each phase from the start of a battle.
std::vector<E> pathTo(Phase phase) {
    // A new battle is already in PLAYING, so that path is empty. The route matters as well as the
    // goal: RESULT is reached here by winning, which rules out a revival, and DEFEAT_OFFER is
    // reached through the crystal and not through the clock.
    switch (phase) {
        case Phase::PLAYING:
            return {};
        case Phase::PAUSED:
            return {E::PAUSE_PRESSED};
        case Phase::MENU:
            return {E::MENU_OPENED};
        case Phase::ITEM_OFFER:
            return {E::OFFER_OPENED};
        case Phase::TIME_OUT:
            return {E::TIME_UP};
        case Phase::CRYSTAL_LOST:
            return {E::CRYSTAL_DESTROYED};
        case Phase::DEFEAT_OFFER:
            return {E::CRYSTAL_DESTROYED, E::DEFEAT_OFFERED};
        case Phase::WON:
            return {E::LEVEL_WON};
        case Phase::RESULT:
            return {E::LEVEL_WON, E::RESULT_SHOWN};
    }
    return {};
}

BattleState reach(Phase phase) {
    BattleState state;
    // The 3 is passed along with every event on the path, but it matters only to an event that
    // opens an offer. EXPECT is used because a gtest ASSERT cannot stand in a function that
    // returns a value.
    for (E event : pathTo(phase)) EXPECT_TRUE(state.change(event, 3));
    EXPECT_EQ(state.phase(), phase);
    return state;
}

struct Row {
    // The expected behaviour of one phase. The last field is the time scale while the player has
    // double speed on; with it off, the scale must be 1 in every phase.
    Phase phase;
    std::string taken;  // B build, P panel, O bomb, H potion, T add time, S speed, Z pause, M menu, K back, G
                        // tutorial
    bool enemiesStand;  // frozen alone or with the whole scene
    bool sceneFrozen;
    bool resumeShown;
    bool clockRuns;
    float timeScaleAtDoubleSpeed;
};

std::string takenBy(const BattleState& state) {
    // The order of this list fixes the order of the letters, so the strings in the table must keep
    // it: a paused battle gives SZMK, and ZSMK would fail although it names the same inputs.
    const std::pair<I, char> letters[] = {
        {I::BUILD, 'B'}, {I::PANEL, 'P'}, {I::BOMB, 'O'}, {I::POTION, 'H'}, {I::ADD_TIME, 'T'},
        {I::SPEED, 'S'}, {I::PAUSE, 'Z'}, {I::MENU, 'M'}, {I::BACK, 'K'},   {I::TUTORIAL, 'G'}};
    std::string taken;
    for (const auto& [input, letter] : letters) {
        if (state.takes(input)) taken += letter;
    }
    return taken;
}

class BattleStateRows : public testing::TestWithParam<Row> {};

// What each phase lets the player do, and what it does to the battle: a won, lost or timed-out battle
// takes no input at all, so nothing is built or spent and nothing leaves it but its own end.
INSTANTIATE_TEST_SUITE_P(Phases, BattleStateRows,
                         testing::Values(Row{Phase::PLAYING, "BPOHTSZMKG", false, false, false, true, 2.0f},
                                         Row{Phase::PAUSED, "SZMK", true, false, true, false, 2.0f},
                                         Row{Phase::MENU, "", true, true, false, false, 1.0f},
                                         Row{Phase::ITEM_OFFER, "", true, true, false, false, 2.0f},
                                         Row{Phase::TIME_OUT, "", true, false, false, false, 2.0f},
                                         Row{Phase::CRYSTAL_LOST, "", true, false, false, false, 1.0f},
                                         Row{Phase::DEFEAT_OFFER, "", true, true, false, false, 1.0f},
                                         Row{Phase::WON, "", false, false, false, false, 1.0f},
                                         Row{Phase::RESULT, "", true, true, false, false, 1.0f}));

TEST_P(BattleStateRows, TakeFreezeShowAndTime) {
    const Row& row = GetParam();
    const BattleState state = reach(row.phase);
    EXPECT_EQ(takenBy(state), row.taken);
    // Enemies stand still either because they are frozen alone, as in PAUSED, or because the whole
    // scene is, as in MENU. The next line tells the two apart.
    EXPECT_EQ(state.enemiesFrozen() || state.sceneFrozen(), row.enemiesStand);
    EXPECT_EQ(state.sceneFrozen(), row.sceneFrozen);
    EXPECT_EQ(state.rules().resumeShown, row.resumeShown);
    EXPECT_EQ(state.clockRuns(), row.clockRuns);
    // Double speed is kept through a pause, an item offer and the time-out, but the menu, a lost
    // crystal and a win drop the scale to 1.
    EXPECT_FLOAT_EQ(state.timeScale(true), row.timeScaleAtDoubleSpeed);
    EXPECT_FLOAT_EQ(state.timeScale(false), 1.0f);
    // Only a battle the player still plays lets a bar be built or touched.
    EXPECT_EQ(state.latticeFrozen(), row.phase != Phase::PLAYING && !state.sceneFrozen());
}

// One event sent to one phase. In the rows with taken false, the phase to expect is the one it
// started from, so a refused event must leave no trace.
struct Step {
    Phase from;
    E event;
    bool taken;
    Phase to;
};

class BattleStateSteps : public testing::TestWithParam<Step> {};

INSTANTIATE_TEST_SUITE_P(
    Transitions, BattleStateSteps,
    testing::Values(Step{Phase::PLAYING, E::PAUSE_PRESSED, true, Phase::PAUSED},
                    Step{Phase::PAUSED, E::RESUME_PRESSED, true, Phase::PLAYING},
                    Step{Phase::PAUSED, E::PAUSE_PRESSED, false, Phase::PAUSED},
                    Step{Phase::PAUSED, E::MENU_OPENED, true, Phase::MENU},
                    // Continue always goes back into play, whatever froze the battle before the list.
                    Step{Phase::MENU, E::MENU_CONTINUED, true, Phase::PLAYING},
                    Step{Phase::MENU, E::MENU_OPENED, false, Phase::MENU},
                    Step{Phase::PAUSED, E::OFFER_OPENED, false, Phase::PAUSED},
                    Step{Phase::ITEM_OFFER, E::OFFER_ANSWERED, true, Phase::PLAYING},
                    Step{Phase::ITEM_OFFER, E::OFFER_OPENED, false, Phase::ITEM_OFFER},
                    // The time-out tip and the crystal's wait lead to one defeat offer and nothing else.
                    Step{Phase::TIME_OUT, E::PAUSE_PRESSED, false, Phase::TIME_OUT},
                    Step{Phase::TIME_OUT, E::MENU_OPENED, false, Phase::TIME_OUT},
                    Step{Phase::TIME_OUT, E::CRYSTAL_DESTROYED, false, Phase::TIME_OUT},
                    Step{Phase::TIME_OUT, E::DEFEAT_OFFERED, true, Phase::DEFEAT_OFFER},
                    Step{Phase::CRYSTAL_LOST, E::MENU_OPENED, false, Phase::CRYSTAL_LOST},
                    Step{Phase::CRYSTAL_LOST, E::MENU_CONTINUED, false, Phase::CRYSTAL_LOST},
                    Step{Phase::CRYSTAL_LOST, E::TIME_UP, false, Phase::CRYSTAL_LOST},
                    Step{Phase::CRYSTAL_LOST, E::DEFEAT_OFFERED, true, Phase::DEFEAT_OFFER},
                    Step{Phase::DEFEAT_OFFER, E::DEFEAT_OFFERED, false, Phase::DEFEAT_OFFER},
                    Step{Phase::DEFEAT_OFFER, E::REVIVED, true, Phase::PLAYING},
                    Step{Phase::DEFEAT_OFFER, E::RESULT_SHOWN, true, Phase::RESULT},
                    // A won level goes to its result screen only.
                    Step{Phase::WON, E::MENU_OPENED, false, Phase::WON},
                    Step{Phase::WON, E::PAUSE_PRESSED, false, Phase::WON},
                    Step{Phase::WON, E::CRYSTAL_DESTROYED, false, Phase::WON},
                    Step{Phase::WON, E::RESULT_SHOWN, true, Phase::RESULT},
                    Step{Phase::PLAYING, E::RESULT_SHOWN, false, Phase::PLAYING},
                    Step{Phase::RESULT, E::REVIVED, false, Phase::RESULT},
                    Step{Phase::RESULT, E::RESULT_SHOWN, false, Phase::RESULT}));

TEST_P(BattleStateSteps, FollowTheTable) {
    const Step& step = GetParam();
    BattleState state = reach(step.from);
    // The answer and the phase are checked separately, since a refusal that still moved the phase
    // would pass the first check alone.
    EXPECT_EQ(state.change(step.event), step.taken);
    EXPECT_EQ(state.phase(), step.to) << BattleState::nameOf(state.phase());
}

TEST(BattleState, ALostBattleRevivesFromItsResultScreenButAWonOneNeverDoes) {
    BattleState lost;
    // The way to RESULT leads through a defeat here, unlike the helper's path. The phase is the
    // same in both cases, so only the remembered win decides whether a revival is accepted.
    for (E event : {E::TIME_UP, E::DEFEAT_OFFERED, E::RESULT_SHOWN}) ASSERT_TRUE(lost.change(event));
    EXPECT_TRUE(lost.change(E::REVIVED));
    EXPECT_EQ(lost.phase(), Phase::PLAYING);
    EXPECT_FALSE(lost.won());

    BattleState won = reach(Phase::RESULT);
    EXPECT_TRUE(won.won());
    EXPECT_FALSE(won.change(E::REVIVED));
}

TEST(BattleState, AnOfferRemembersItsPackUntilAnswered) {
    BattleState state;
    ASSERT_TRUE(state.change(E::OFFER_OPENED, 10));
    EXPECT_EQ(state.offerKind(), 10);
    ASSERT_TRUE(state.change(E::OFFER_ANSWERED));
    // 0 means that no pack is on offer; an answer must bring it back to that.
    EXPECT_EQ(state.offerKind(), 0);
    // The defeat offer carries its pack in the same way as an item offer, and both events get the
    // 2 here.
    for (E event : {E::CRYSTAL_DESTROYED, E::DEFEAT_OFFERED}) ASSERT_TRUE(state.change(event, 2));
    EXPECT_EQ(state.offerKind(), 2);
}

TEST(BattleState, ATutorialStepFreezesTheEnemiesAndTheClockButLetsThePlayerBuild) {
    BattleState state;
    // The tutorial's freeze is kept beside the phase, which stays PLAYING. That is why building
    // and bombs are still taken while the enemies and the clock stand, and why neither the shade
    // nor the resume button appears.
    state.setGuideFrozen(true);
    EXPECT_TRUE(state.enemiesFrozen());
    EXPECT_FALSE(state.clockRuns());
    EXPECT_FALSE(state.rules().shade);
    EXPECT_FALSE(state.rules().resumeShown);
    EXPECT_TRUE(state.takes(I::BUILD));
    EXPECT_TRUE(state.takes(I::BOMB));
    // The pause button pauses on top of the step, and resuming leaves the step's freeze in place.
    ASSERT_TRUE(state.change(E::PAUSE_PRESSED));
    ASSERT_TRUE(state.change(E::RESUME_PRESSED));
    EXPECT_TRUE(state.enemiesFrozen());
    // Only the tutorial itself lifts its freeze. With the phase back in PLAYING, nothing else
    // holds the enemies or the clock.
    state.setGuideFrozen(false);
    EXPECT_FALSE(state.enemiesFrozen());
    EXPECT_TRUE(state.clockRuns());
}

}  // namespace
