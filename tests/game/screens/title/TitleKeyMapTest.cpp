/*
 * Checks the title screen's focus moves as a plain lookup, with no screen built. A row gives the
 * starting control, the key's direction and whether the settings panel is open, and next() must
 * answer with the control reached.
 */
#include <gtest/gtest.h>

#include "game/screens/title/TitleKeyMap.h"

namespace {

using C = TitleControl;
using D = TitleKeyMap::Direction;

struct Step {
    C from;
    D direction;
    bool panelOpen;
    C to;
};

}  // namespace

TEST(TitleKeyMap, EveryControlReachesItsNeighboursAndNothingBeyond) {
    // A row that ends where it began is a dead end: the focus stays and does not wrap round. From
    // None, both directions tried lead to LevelSet1. Down from SetUp leads to LevelSet1, even
    // though Up from LevelSet2 also arrives at SetUp.
    const Step steps[] = {
        {C::None, D::Up, false, C::LevelSet1},
        {C::None, D::Right, true, C::LevelSet1},
        {C::LevelSet1, D::Right, false, C::LevelSet2},
        {C::LevelSet1, D::Up, false, C::SetUp},
        {C::LevelSet1, D::Left, false, C::LevelSet1},
        {C::LevelSet1, D::Down, false, C::LevelSet1},
        {C::LevelSet2, D::Left, false, C::LevelSet1},
        {C::LevelSet2, D::Up, true, C::SetUp},
        {C::LevelSet2, D::Right, false, C::LevelSet2},
        // The settings button's sideways neighbours depend on the panel.
        {C::SetUp, D::Left, false, C::Account},
        {C::SetUp, D::Left, true, C::SetUp},
        {C::SetUp, D::Right, false, C::Exit},
        {C::SetUp, D::Right, true, C::Sound},
        {C::SetUp, D::Down, true, C::LevelSet1},
        {C::SetUp, D::Up, false, C::SetUp},
        {C::Account, D::Right, false, C::SetUp},
        {C::Account, D::Down, false, C::LevelSet1},
        {C::Account, D::Left, false, C::Account},
        {C::Sound, D::Left, true, C::SetUp},
        {C::Sound, D::Right, true, C::Music},
        {C::Sound, D::Down, true, C::Sound},
        {C::Music, D::Left, true, C::Sound},
        {C::Music, D::Right, true, C::Help},
        {C::Help, D::Left, true, C::Music},
        {C::Help, D::Right, true, C::Help},
        {C::Exit, D::Left, false, C::SetUp},
        {C::Exit, D::Down, false, C::Exit},
    };
    for (const Step& step : steps) {
        // Names the failing row; the direction appears as its number.
        SCOPED_TRACE(std::string(titleControlName(step.from)) + " way " +
                     std::to_string(static_cast<int>(step.direction)) +
                     (step.panelOpen ? " open" : " closed"));
        EXPECT_EQ(TitleKeyMap::next(step.from, step.direction, step.panelOpen), step.to);
    }
}
