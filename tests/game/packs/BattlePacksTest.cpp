// The battle's packs opened, answered and followed through the real battle, advanced frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "game/battle/BattleHud.h"
#include "game/battle/HudActions.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/BattlePackOpener.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "tests/game/battle/BattleHudFixture.h"
#include "tests/game/packs/UploadCount.h"

namespace {

// Plays a real battle whose pop-up maker logs each request's text in screens before it builds the
// pack. A test can so check both which offer came up and what answering it did to the battle, the
// save and the host.
class BattlePacksTest : public BattleHudFixture {
  protected:
    void SetUp() override {
        BattleHudFixture::SetUp();
        ScreenFlow::addPopup<PackRequest>([this](const PackRequest& request, ke::Node& parent) -> ke::Node* {
            screens.push_back(textOf(request));
            // The cast relies on packs being opened with the battle's ItemManager as their parent.
            return BattlePackOpener::create(*static_cast<ItemManager*>(&parent), request.kind);
        });
        uploadCount = std::make_unique<UploadCount>(*host);
    }
    void TearDown() override {
        // The counter was built on host, so it goes before the base class takes the battle down.
        uploadCount.reset();
        BattleHudFixture::TearDown();
    }

    static Package_pop* pack() {
        // The first pack found decides. One that is still sliding out counts as none, so a wait
        // for the next pack does not stop at the old one.
        for (ke::Node* child : items()->getChildren())
            if (auto* found = dynamic_cast<Package_pop*>(child)) return found->isClosing() ? nullptr : found;
        return nullptr;
    }
    static std::string clock() { return items()->getClock().text(); }
    // The battle plays: its clock goes on.
    static bool clockRuns() {
        const std::string before = clock();
        // Longer than one second, so a running clock must show a new text. The question itself
        // moves the battle on by that time.
        seconds(1.1f);
        return clock() != before;
    }
    // The level under way: its clock has started.
    void startPlaying() {
        startHud(4);  // a dummy that neither moves nor dies
        ASSERT_TRUE(runUntil([] { return clock() != "3:00"; }, 5));
        // Uploads made while the level starts are taken off, so the tests compare only what came
        // later.
        uploadsAtStart = uploads();
    }
    // Takes all the hp that is left and waits for the offer. A failed ASSERT leaves this helper,
    // not the test that called it.
    void loseTheCrystal() {
        items()->reduceCrystalHp(items()->getCrystalHp());
        seconds(4.2f);
        ASSERT_EQ(screens.back(), "pack:2");
        ASSERT_NE(pack(), nullptr);
    }

    int uploads() const { return uploadCount->uploads(); }

    std::unique_ptr<UploadCount> uploadCount;
    int uploadsAtStart = 0;
};

}  // namespace

TEST_F(BattlePacksTest, ADefeatOfferConfirmedRevivesWithoutSpendingAStone) {
    startPlaying();
    const int stones = Userdata::sharedUserdata()->prop[9];
    loseTheCrystal();
    EXPECT_EQ(items()->getAwaitedScreen(), "pack:2");
    EXPECT_EQ(pack()->getLocalZOrder(), 10);
    EXPECT_EQ(pack()->getTag(), ItemManager::TAG_POP);

    pack()->yesButton(nullptr);
    // Nothing is advanced between the press and these checks: the revival is complete when
    // yesButton returns.
    EXPECT_EQ(items()->getAwaitedScreen(), "");
    EXPECT_EQ(items()->getCrystalHp(), items()->getMaxCrystalHp());
    EXPECT_EQ(clock(), "3:00");
    EXPECT_FALSE(items()->getIsEnemyPaused());
    EXPECT_EQ(Userdata::sharedUserdata()->prop[9], stones);
    EXPECT_EQ(host->dataPoints().back(), (std::vector<int>{9023, -1, 1}));
    EXPECT_EQ(uploads() - uploadsAtStart, 1);
    EXPECT_TRUE(clockRuns());
    seconds(0.5f);
    // Asks by tag because pack() would already report none while the pack is still sliding.
    EXPECT_EQ(items()->getChildByTag(ItemManager::TAG_POP), nullptr) << "slid out and gone";
}

TEST_F(BattlePacksTest, ADefeatOfferDeclinedWithBackEndsTheLevel) {
    startPlaying();
    loseTheCrystal();
    // The battle's buttons stand above the pack; none of them answers while it is open.
    tap(hud().buttons().speed1);
    tap(hud().buttons().menuButton);
    EXPECT_FALSE(items()->getIsSpeedUp());
    EXPECT_EQ(pauseListsMade, 0);
    key(KeyCodes::BACK);
    EXPECT_EQ(items()->getAwaitedScreen(), "result:1");
    EXPECT_EQ(screens.back(), "result:1");
    // Declining goes on to the result screen without any upload, where confirming makes exactly
    // one.
    EXPECT_EQ(uploads(), uploadsAtStart);
    EXPECT_EQ(pack(), nullptr);
}

TEST_F(BattlePacksTest, TheTimeOutOfferRevivesWithAFreshClock) {
    start(4);  // a dummy that neither moves nor dies; the add-time pack answered on the way
    ASSERT_TRUE(runUntil([] { return pack() != nullptr; }, 200));
    EXPECT_EQ(screens.back(), "pack:3");
    key(KeyCodes::BACK);
    // The declined add-time pack may still be closing here. pack() passes over it, so the wait
    // ends with the second offer, the revival.
    ASSERT_TRUE(runUntil([] { return pack() != nullptr; }, 20));
    EXPECT_EQ(screens.back(), "pack:2");
    EXPECT_TRUE(items()->getIsEnemyPaused());
    pack()->yesButton(nullptr);
    EXPECT_EQ(clock(), "3:00");
    EXPECT_TRUE(clockRuns());
}

TEST_F(BattlePacksTest, TheAddTimePackAddsAMinuteOrLetsTheBattleGoOn) {
    startPlaying();
    Userdata* save = Userdata::sharedUserdata();
    ASSERT_EQ(save->prop[4], 1);
    tap(hud().buttons().time);
    ASSERT_NE(pack(), nullptr);
    EXPECT_EQ(pack()->getTag(), -1);
    const std::string frozen = clock();
    EXPECT_FALSE(clockRuns()) << "the whole battle is frozen under the pack";
    pack()->yesButton(nullptr);
    EXPECT_EQ(save->prop[4], 0);
    // std::stoi stops at the colon, so a clock frozen at 2:58 gives 2 and must now stand at 3
    // minutes.
    EXPECT_EQ(items()->getClock().getMinutes(), std::stoi(frozen) + 1);
    EXPECT_EQ(items()->getAwaitedScreen(), "");
    EXPECT_TRUE(clockRuns());

    // Lets the confirmed pack finish sliding out, since pack() could otherwise meet it first and
    // report none. The time item is spent by now, and the pack opens all the same.
    seconds(0.5f);
    tap(hud().buttons().time);
    ASSERT_NE(pack(), nullptr);
    key(KeyCodes::BACK);
    EXPECT_EQ(items()->getAwaitedScreen(), "");
    EXPECT_FALSE(items()->getIsEnemyPaused());
    EXPECT_TRUE(clockRuns());
}

TEST_F(BattlePacksTest, ThePotionPackGrantsTwoAndTheCountFollows) {
    startPlaying();
    Userdata* save = Userdata::sharedUserdata();
    // The argument is a difference, so minus the current count empties the stock. With no potion
    // left, the action opens the pack.
    save->updateYaoshui(-save->propHp);
    hud().actions().potion();
    ASSERT_NE(pack(), nullptr);
    EXPECT_EQ(pack()->getLocalZOrder(), 20);
    pack()->yesButton(nullptr);
    EXPECT_EQ(save->propHp, 2);
    EXPECT_EQ(hud().actions().potionCount()->getString(), "2");
    EXPECT_EQ(host->dataPoints().back(), (std::vector<int>{9025, -1, 1}));
    EXPECT_TRUE(clockRuns());

    seconds(0.5f);
    save->updateYaoshui(-save->propHp);
    hud().actions().potion();
    key(KeyCodes::BACK);
    EXPECT_EQ(save->propHp, 0);
    EXPECT_TRUE(clockRuns());
}

// The button is disabled while the pack is open. Confirming and going back are separate ways out,
// and each must enable it again, or the player could not tap it for the rest of the battle.
TEST_F(BattlePacksTest, TheBombPackGrantsFiveAndGivesTheButtonBack) {
    startPlaying();
    Userdata* save = Userdata::sharedUserdata();
    save->updateBomb(-save->prop[5]);
    ke::MenuItemImage* bomb = hud().buttons().bomb;
    tap(bomb);
    seconds(0.2f);
    ASSERT_NE(pack(), nullptr);
    EXPECT_FALSE(bomb->isEnabled());
    pack()->yesButton(nullptr);
    EXPECT_EQ(save->prop[5], 5);
    EXPECT_EQ(hud().actions().bombCount()->getString(), "5");
    EXPECT_TRUE(bomb->isEnabled());
    EXPECT_TRUE(clockRuns());

    seconds(0.5f);
    // The confirmed pack left five bombs, so the stock is emptied once more to bring the offer
    // back.
    save->updateBomb(-save->prop[5]);
    tap(bomb);
    seconds(0.2f);
    ASSERT_NE(pack(), nullptr);
    key(KeyCodes::BACK);
    EXPECT_TRUE(bomb->isEnabled());
    EXPECT_EQ(save->prop[5], 0);
    EXPECT_TRUE(clockRuns());
}
