/*
 * Checks how window settings pass through the UserDefault store, each test on a scratch data
 * folder of its own. One test stores, reopens and loads twice in a row, so its second half relies
 * on the place the first half stored. The other writes raw keys and loads them.
 */
#include <gtest/gtest.h>

#include "desktop/WindowSettings.h"
#include "engine/platform/UserDefault.h"
#include "engine/support/ScratchDataDir.h"

namespace kelvane {
namespace {

TEST(WindowSettingsTest, WhatIsStoredComesBackAfterTheStoreIsReopened) {
    ke::test::ScratchDataDir data;
    const WindowSettings nothing = WindowSettings::load(*ke::UserDefault::getInstance());
    EXPECT_FALSE(nothing.fullscreen);
    EXPECT_EQ(nothing.place, ke::ScreenRect{});

    WindowSettings settings;
    settings.fullscreen = true;
    settings.place = {-300, 40, 810, 1440};  // left of the primary display
    settings.store(*ke::UserDefault::getInstance());
    // Dropping the instance makes the next getInstance open the store anew, so the values compared
    // below can't come from the old object's memory.
    ke::UserDefault::destroyInstance();
    const WindowSettings back = WindowSettings::load(*ke::UserDefault::getInstance());
    EXPECT_TRUE(back.fullscreen);
    EXPECT_EQ(back.place, settings.place);

    // Leaving fullscreen with no windowed place known keeps the one stored before.
    WindowSettings windowed;
    // `windowed` still has its default place, which store must not write over the earlier one.
    windowed.store(*ke::UserDefault::getInstance());
    ke::UserDefault::destroyInstance();
    const WindowSettings again = WindowSettings::load(*ke::UserDefault::getInstance());
    EXPECT_FALSE(again.fullscreen);
    EXPECT_EQ(again.place, settings.place);
}

TEST(WindowSettingsTest, ASizeThatCannotBeAWindowIsNoPlace) {
    ke::test::ScratchDataDir data;
    ke::UserDefault* store = ke::UserDefault::getInstance();
    store->setIntegerForKey(WindowSettings::kX, 10);
    store->setIntegerForKey(WindowSettings::kY, 10);
    // The zero width alone spoils this place.
    store->setIntegerForKey(WindowSettings::kWidth, 0);
    store->setIntegerForKey(WindowSettings::kHeight, 900);
    EXPECT_EQ(WindowSettings::load(*store).place, ke::ScreenRect{});
}

}  // namespace
}  // namespace kelvane
