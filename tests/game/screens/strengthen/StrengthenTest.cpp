// The strengthen screen on the shipped grade tables and pictures: what it shows for a save, what an
// upgrade pays and stores, which pack opens when the player is short, how packs refresh the marks,
// the remote's focus, the tutorial's tour and the way back to the map.
#include "game/navigation/ScreenFlow.h"
#include "game/screens/strengthen/Strengthen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/host/SceneRegistry.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/data/DataInit.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/KeyCodes.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/strengthen/StrengthenPanel.h"
#include "game/screens/strengthen/StrengthenRegistration.h"
#include "game/screens/strengthen/StrengthenScene.h"
#include "game/support/SceneTest.h"
#include "tests/game/host/RecordingHostBridge.h"
#include "tests/game/packs/UploadCount.h"

namespace {

using Row = StrengthenStatusRows::Row;
constexpr Row GOLD = StrengthenStatusRows::GOLD;
constexpr Row CHIP = StrengthenStatusRows::CHIP;
constexpr int CRYSTAL = Strengthen::CRYSTAL;
constexpr int ENERGY = Strengthen::ENERGY;

// The shipped tables at the grades the cases use: {Hp, Attack, Money, Chip} and {Energy, Money, Chip}.
constexpr int CRYSTAL_MONEY_1 = 400;
// The number in the name is the grade the object stands at, so this is the price of going from
// grade 2 to 3.
constexpr int CRYSTAL_MONEY_2 = 620;
// Price of the step from 19 to 20, the top grade; together with 7 chips it is the last payment the
// crystal can make.
constexpr int CRYSTAL_MONEY_19 = 10480;
constexpr int CRYSTAL_CHIP_19 = 7;
constexpr int ENERGY_MONEY_1 = 350;

// The registry outlives the test, so the map's stand-in keeps what it was asked for in a static.
std::vector<std::string> s_mapRequests;

// The save a case starts from; a case names the fields it cares about and keeps the rest. The
// defaults cover a first upgrade of either object, since 1200 gold exceeds both 400 and 350, and 9
// chips exceed the one such an upgrade takes.
struct Save {
    int money = 1200;
    int chip1 = 9;
    int chip2 = 9;
    int crystalGrade = 1;
    int energyGrade = 1;
};

// Fixture for the screen built over a chosen save. The helpers act on screen, which points at the
// latest screen made and is owned by the scene, so it must not be used after removeFromParent.
// Loops that call open() remove the old screen at the end of a case, so that two screens do not
// share the scene.
class StrengthenTest : public SceneTest {
  protected:
    // The base set-up runs first, and the upload counter is built on host after it. The request
    // list is static, so an entry left by an earlier test would be counted here if it were not
    // cleared.
    void SetUp() override {
        SceneTest::SetUp();
        useResources(resourcesRoot());
        uploads = std::make_unique<UploadCount>(host);
        s_mapRequests.clear();
    }
    // Undoes SetUp in reverse: the counter goes before the base class tears down.
    void TearDown() override {
        uploads.reset();
        SceneTest::TearDown();
    }

    // Writes the values both to the live Userdata and to the stored defaults. Building the screen
    // reads the save again, so live fields set alone would be overwritten by whatever was stored
    // before.
    static void setSave(const Save& values) {
        Userdata* save = Userdata::sharedUserdata();
        ke::UserDefault* store = ke::UserDefault::getInstance();
        // Pairs a storage key with its live field; index 1 of chip and strengthenLv belongs to the
        // crystal, index 2 to the energy supply. The order must match wanted below, because the
        // two arrays are joined by position.
        const std::pair<const char*, int*> fields[] = {{"money", &save->money},
                                                       {"chip1", &save->chip[1]},
                                                       {"chip2", &save->chip[2]},
                                                       {"num1_lv", &save->strengthenLv[1]},
                                                       {"num2_lv", &save->strengthenLv[2]}};
        const int wanted[] = {values.money, values.chip1, values.chip2, values.crystalGrade,
                              values.energyGrade};
        // The bound equals the length of both arrays; a field added to Save needs an entry in each
        // and a bound of 6.
        for (int i = 0; i < 5; ++i) {
            *fields[i].second = wanted[i];
            store->setIntegerForKey(fields[i].first, wanted[i]);
        }
    }

    // The save has to be written before create(), which reads it. The frame lets the added screen
    // run once before a test looks at it.
    Strengthen* open(const Save& values = {}) {
        setSave(values);
        screen = Strengthen::create();
        scene()->addChild(screen);
        frame();
        return screen;
    }

    // Presses and releases at the node's own point, with a frame after each so that the two are
    // handled separately. ASSERT_NE returns from tap alone, so on a null node the test records a
    // failure and carries on with its next statement.
    void tap(ke::Node* node) {
        ASSERT_NE(node, nullptr);
        KeyCodeHelper::touch_start_select_point(node);
        frame();
        KeyCodeHelper::touch_end_select_point(node);
        frame();
    }
    void upgrade() { tap(screen->getUpgradeItem()); }
    // Taps the unselected look of the tab, which is the visible one while the crystal is shown, so
    // this belongs after open() or showCrystal().
    void showEnergy() { tap(screen->getTabItem(Strengthen::TAG_ENERGY_OFF)); }
    void showCrystal() { tap(screen->getTabItem(Strengthen::TAG_CRYSTAL_OFF)); }

    // The pictures of a row's marks, with the shortfall label's number after the cross.
    std::vector<std::string> marks(int object, Row row) const {
        std::vector<std::string> shown;
        for (ke::Node* mark : screen->getStatusRows().rowNode(object, row)->getChildren()) {
            // The shortfall is a Label and contributes its text, while a picture contributes its
            // node name. A row short by 100 reads str_false.png, 100, and a row that is not built
            // reads as an empty list.
            auto* label = dynamic_cast<ke::Label*>(mark);
            shown.push_back(label ? label->getString() : mark->getName());
        }
        return shown;
    }
    float markX(int object, Row row) const {
        // Child 0 is the tick, the cross or the top-grade mark. The row has to be built, so this
        // must not be asked about the hidden object.
        return screen->getStatusRows().rowNode(object, row)->getChildren().at(0)->getPositionX();
    }
    // The gift packs open over the screen, as (kind, tag), leaving out those already sliding away.
    std::vector<std::pair<int, int>> packs() const {
        std::vector<std::pair<int, int>> open;
        for (ke::Node* child : screen->getChildren()) {
            auto* pack = dynamic_cast<Package_pop*>(child);
            // A closing pack can still be a child of the screen, so counting children alone could
            // report one that was already answered.
            if (pack && !pack->isClosing()) open.emplace_back(pack->getKind(), pack->getTag());
        }
        return open;
    }
    int particles() const {
        int count = 0;
        // The comparison counts as 1 when the child is a particle system and as 0 when it is not.
        for (ke::Node* child : screen->getChildren())
            count += dynamic_cast<ke::ParticleSystem*>(child) != nullptr;
        return count;
    }
    // A missing key gives -1, which no case expects, so a value that was not written cannot pass
    // for a stored 0.
    static int stored(const char* key) { return ke::UserDefault::getInstance()->getIntegerForKey(key, -1); }
    static std::string text(ke::Label* label) { return label ? label->getString() : "<none>"; }

    // Declared before uploads, which is built on it, so that it is destroyed later.
    RecordingHostBridge host;
    std::unique_ptr<UploadCount> uploads;
    Strengthen* screen = nullptr;
};

}  // namespace

TEST_F(StrengthenTest, OpensOnTheCrystalAtItsSavedGradeAndUploadsTheSave) {
    // Taken before open(), so that the difference leaves out anything uploaded earlier.
    const int before = uploads->uploads();
    open({.money = 5000, .chip1 = 9, .chip2 = 0, .crystalGrade = 5, .energyGrade = 3});
    EXPECT_EQ(uploads->uploads() - before, 1);
    EXPECT_EQ(screen->getShownObject(), CRYSTAL);
    EXPECT_EQ(screen->getReturnLevel(), 0);

    const StrengthenPanel* crystal = screen->getPanel(CRYSTAL);
    EXPECT_TRUE(crystal->isVisible());
    EXPECT_FALSE(screen->getPanel(ENERGY)->isVisible());
    EXPECT_EQ(text(crystal->getGradeLabel()), "5");
    EXPECT_EQ(text(crystal->getValueLabel(0)), "1060");
    EXPECT_EQ(text(crystal->getValueLabel(1)), "40");
    EXPECT_EQ(text(crystal->getIncreaseLabel(0)), "190");
    EXPECT_EQ(text(crystal->getIncreaseLabel(1)), "5");
    EXPECT_EQ(text(crystal->getMoneyLabel()), "1520");
    EXPECT_EQ(text(crystal->getChipLabel()), "2");
    EXPECT_EQ(screen->getPanel(ENERGY)->getValueLabel(1), nullptr) << "the energy supply has one value";

    // Indexed by tag minus TAG_CRYSTAL_ON, which relies on the four tab tags being consecutive.
    // True at both ends means the crystal's selected look and the energy supply's unselected look.
    const bool visible[] = {true, false, false, true};
    for (int tag = Strengthen::TAG_CRYSTAL_ON; tag <= Strengthen::TAG_ENERGY_OFF; ++tag)
        EXPECT_EQ(screen->getTabItem(tag)->isVisible(), visible[tag - Strengthen::TAG_CRYSTAL_ON]) << tag;
    EXPECT_EQ(screen->getAddItem()->getTag(), Strengthen::TAG_ADD_CRYSTAL);
    // Only the crystal's rows are built; the energy supply's wait for its tab.
    EXPECT_EQ(marks(CRYSTAL, GOLD), std::vector<std::string>{"str_true.png"});
    EXPECT_TRUE(marks(ENERGY, CHIP).empty());
    EXPECT_STREQ(screen->getFocus().getFocus(), Strengthen::FOCUS_CRYSTAL_TAB);
}

TEST_F(StrengthenTest, StatusRowsShowWhatThePlayerCanPayAndWhatIsMissing) {
    struct Case {
        const char* name;
        Save save;
        std::vector<std::string> gold;
        std::vector<std::string> chip;
    };
    // At grade 1 the price is 400, so 300 gold gives a cross and 100. At grade 19 the price is 7
    // chips, so 2 chips leave 5 missing. At grade 20 there is nothing left to buy, and an empty
    // purse still gives the top-grade mark.
    const Case cases[] = {
        {"both paid", {.money = CRYSTAL_MONEY_1, .chip1 = 1}, {"str_true.png"}, {"str_true.png"}},
        {"gold short",
         {.money = CRYSTAL_MONEY_1 - 100, .chip1 = 1},
         {"str_false.png", "100"},
         {"str_true.png"}},
        {"chips short",
         {.money = 99999, .chip1 = 2, .crystalGrade = 19},
         {"str_true.png"},
         {"str_false.png", "5"}},
        {"top grade", {.money = 0, .chip1 = 0, .crystalGrade = 20}, {"str_max.png"}, {"str_max.png"}},
        // A save from elsewhere with a grade past the tables is shown at the top grade.
        {"grade past the top",
         {.money = 0, .chip1 = 0, .crystalGrade = 25},
         {"str_max.png"},
         {"str_max.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.save);
        EXPECT_EQ(marks(CRYSTAL, GOLD), c.gold);
        EXPECT_EQ(marks(CRYSTAL, CHIP), c.chip);
        // Whatever is not the cross counts as enough, the top-grade mark included. At grade 20
        // both checks are therefore true even with no gold and no chips.
        EXPECT_EQ(screen->isGoldEnough(CRYSTAL), c.gold[0] != "str_false.png");
        EXPECT_EQ(screen->isChipEnough(CRYSTAL), c.chip[0] != "str_false.png");
        // A lone mark sits at 120; the cross sits at 130, with the shortfall number beside it.
        EXPECT_FLOAT_EQ(markX(CRYSTAL, GOLD), c.gold[0] == "str_false.png" ? 130 : 120);
        screen->removeFromParent();
    }
}

TEST_F(StrengthenTest, AnUpgradePaysStoresTheGradeAndShowsTheNextOne) {
    struct Case {
        int object;
        const char* chipKey;
        const char* gradeKey;
        int price;
        std::string value;
    };
    // From 1200 gold the crystal's upgrade leaves 800 and the energy supply's 850, and either
    // takes one of the 9 chips. The value is the first figure on the panel at grade 2.
    const Case cases[] = {{CRYSTAL, "chip1", "num1_lv", CRYSTAL_MONEY_1, "610"},
                          {ENERGY, "chip2", "num2_lv", ENERGY_MONEY_1, "1150"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        open({.money = 1200, .chip1 = 9, .chip2 = 9});
        if (c.object == ENERGY) showEnergy();
        // Read after opening, since opening uploads the save once and would otherwise be counted
        // against the upgrade.
        const int before = uploads->uploads();
        upgrade();
        EXPECT_EQ(stored("money"), 1200 - c.price);
        EXPECT_EQ(stored(c.chipKey), 8);
        EXPECT_EQ(stored(c.gradeKey), 2);
        // The live Userdata is checked beside the store, because the upgrade has to change both; a
        // grade kept in memory alone would be lost when the save is read again.
        EXPECT_EQ(Userdata::sharedUserdata()->strengthenLv[c.object], 2);
        EXPECT_EQ(screen->getGrade(c.object), 2);
        EXPECT_EQ(text(screen->getPanel(c.object)->getGradeLabel()), "2");
        EXPECT_EQ(text(screen->getPanel(c.object)->getValueLabel(0)), c.value);
        // A paid upgrade leaves one particle effect on the screen; a refused one leaves none.
        EXPECT_EQ(particles(), 1);
        EXPECT_EQ(uploads->uploads(), before) << "an upgrade alone does not upload";
        EXPECT_TRUE(packs().empty());
        screen->removeFromParent();
    }
}

TEST_F(StrengthenTest, TheLastUpgradeReachesTheTopGradeAndFurtherPressesDoNothing) {
    // The gold is 10485, so paying 10480 leaves 5, and the 7 chips are the exact price.
    open({.money = CRYSTAL_MONEY_19 + 5, .chip1 = CRYSTAL_CHIP_19, .crystalGrade = 19});
    upgrade();
    EXPECT_EQ(stored("num1_lv"), 20);
    EXPECT_EQ(stored("money"), 5);
    EXPECT_EQ(marks(CRYSTAL, GOLD), std::vector<std::string>{"str_max.png"});
    EXPECT_EQ(marks(CRYSTAL, CHIP), std::vector<std::string>{"str_max.png"});
    // The tables' grade-21 entries give the last increase.
    EXPECT_EQ(text(screen->getPanel(CRYSTAL)->getIncreaseLabel(0)), "490");

    // With 5 gold left, a press at a lower grade would open the gold pack. At grade 20 it neither
    // pays nor offers.
    upgrade();
    EXPECT_EQ(stored("num1_lv"), 20);
    EXPECT_EQ(stored("money"), 5);
    EXPECT_TRUE(packs().empty()) << "at the top grade nothing is short";
}

TEST_F(StrengthenTest, AnUpgradeThatLeavesTooLittleShowsTheNewShortfall) {
    // The gold is 400 + 620 - 100 = 920. Paying 400 leaves 520 against the next price of 620, so
    // the rows must be worked out again from the new balance and the new grade to show 100
    // missing.
    open({.money = CRYSTAL_MONEY_1 + CRYSTAL_MONEY_2 - 100, .chip1 = 5});
    upgrade();
    EXPECT_EQ(marks(CRYSTAL, GOLD), (std::vector<std::string>{"str_false.png", "100"}));
    EXPECT_FALSE(screen->isGoldEnough(CRYSTAL));
}

TEST_F(StrengthenTest, TooLittleOpensOnlyTheMatchingPackAndTakesNothing) {
    struct Case {
        const char* name;
        int object;
        Save save;
        int kind;
    };
    // The first case lacks both, with 300 of 400 gold and no chips, and expects the gold pack
    // alone, so a lack of gold goes before a lack of chips. The other two have enough gold, and
    // the chip pack follows the shown object.
    const Case cases[] = {
        {"gold and chips short",
         CRYSTAL,
         {.money = CRYSTAL_MONEY_1 - 100, .chip1 = 0},
         Strengthen::PACK_GOLD},
        {"crystal chips short", CRYSTAL, {.money = 1200, .chip1 = 0}, Strengthen::PACK_CRYSTAL_CHIPS},
        {"energy chips short", ENERGY, {.money = 1200, .chip2 = 0}, Strengthen::PACK_ENERGY_CHIPS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.save);
        if (c.object == ENERGY) showEnergy();
        upgrade();
        // Comparing the whole list also rules out a second pack opened beside the expected one.
        EXPECT_EQ(packs(), (std::vector<std::pair<int, int>>{{c.kind, Strengthen::TAG_UPGRADE_PACK}}));
        EXPECT_EQ(stored("money"), c.save.money);
        EXPECT_EQ(stored("chip1"), c.save.chip1);
        EXPECT_EQ(stored("chip2"), c.save.chip2);
        EXPECT_EQ(screen->getGrade(c.object), 1);
        EXPECT_EQ(particles(), 0);
        screen->removeFromParent();
    }
}

TEST_F(StrengthenTest, TheTabsSwapPanelsAndRebuildTheRowsFromTheSave) {
    // 300 gold falls short of both first prices, by 100 for the crystal's 400 and by 50 for the
    // energy supply's 350, so the number tells which object's row was built.
    open({.money = 300, .chip1 = 9, .chip2 = 9});
    EXPECT_EQ(marks(CRYSTAL, GOLD), (std::vector<std::string>{"str_false.png", "100"}));

    tap(screen->getTabItem(Strengthen::TAG_CRYSTAL_ON));
    EXPECT_EQ(screen->getShownObject(), CRYSTAL) << "the shown tab does nothing";

    showEnergy();
    EXPECT_EQ(screen->getShownObject(), ENERGY);
    EXPECT_TRUE(screen->getPanel(ENERGY)->isVisible());
    EXPECT_FALSE(screen->getPanel(CRYSTAL)->isVisible());
    EXPECT_EQ(screen->getAddItem()->getTag(), Strengthen::TAG_ADD_ENERGY);
    const bool visible[] = {false, true, true, false};
    for (int tag = Strengthen::TAG_CRYSTAL_ON; tag <= Strengthen::TAG_ENERGY_OFF; ++tag)
        EXPECT_EQ(screen->getTabItem(tag)->isVisible(), visible[tag - Strengthen::TAG_CRYSTAL_ON]) << tag;
    // Leaving a tab empties its rows, so coming back has to build them afresh from the save.
    EXPECT_TRUE(marks(CRYSTAL, GOLD).empty());
    EXPECT_EQ(marks(ENERGY, GOLD), (std::vector<std::string>{"str_false.png", "50"}));

    // Gold won elsewhere meanwhile shows when the crystal comes back.
    Userdata::sharedUserdata()->updateMoney(1000);
    showCrystal();
    EXPECT_EQ(screen->getAddItem()->getTag(), Strengthen::TAG_ADD_CRYSTAL);
    EXPECT_TRUE(marks(ENERGY, GOLD).empty());
    EXPECT_EQ(marks(CRYSTAL, GOLD), std::vector<std::string>{"str_true.png"});
}

TEST_F(StrengthenTest, ThePlusOpensTheChipPackOfTheShownObject) {
    open();
    tap(screen->getAddItem());
    // The plus button's pack carries tag -1, whereas one opened by the upgrade button carries
    // TAG_UPGRADE_PACK, so the tag tells the two routes apart.
    EXPECT_EQ(packs(), (std::vector<std::pair<int, int>>{{Strengthen::PACK_CRYSTAL_CHIPS, -1}}));
    // Back closes the first pack, with half a second before and after it. The second check expects
    // a single pack, so the first must be gone or closing by then.
    advance(0.5f);
    press(KeyCodes::BACK);
    advance(0.5f);
    showEnergy();
    tap(screen->getAddItem());
    EXPECT_EQ(packs(), (std::vector<std::pair<int, int>>{{Strengthen::PACK_ENERGY_CHIPS, -1}}));
}

TEST_F(StrengthenTest, AConfirmedPackCorrectsTheRowItWasOpenedFor) {
    struct Case {
        const char* name;
        int object;
        Save save;
        Row row;
        std::vector<std::string> after;
        float x;
    };
    // The last case starts with 0 of the 7 chips needed at grade 19 and ends 1 short, so the pack
    // grants 6; the cross stays and its number changes. That cross is expected at 135, not at the
    // 130 of a gold row's cross on opening.
    const Case cases[] = {
        {"gold pack covers the price", CRYSTAL, {.money = 100, .chip1 = 9}, GOLD, {"str_true.png"}, 120},
        {"crystal chips cover the price", CRYSTAL, {.money = 1200, .chip1 = 0}, CHIP, {"str_true.png"}, 120},
        {"energy chips cover the price", ENERGY, {.money = 1200, .chip2 = 0}, CHIP, {"str_true.png"}, 120},
        {"still short after the chips",
         CRYSTAL,
         {.money = 99999, .chip1 = 0, .crystalGrade = 19},
         CHIP,
         {"str_false.png", "1"},
         135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.save);
        if (c.object == ENERGY) showEnergy();
        const Row other = c.row == GOLD ? CHIP : GOLD;
        // Taken after the tab change, which rebuilds the rows, and before the pack opens, so that
        // a later difference comes from the upgrade press or the pack.
        const std::vector<std::string> otherBefore = marks(c.object, other);
        upgrade();
        // Stops the test if no pack opened, because the key below is meant for the pack and the
        // later checks would mean nothing without it.
        ASSERT_EQ(packs().size(), 1u);
        advance(0.5f);
        press(KeyCodes::DPAD_CENTER);
        EXPECT_TRUE(packs().empty());
        EXPECT_EQ(marks(c.object, c.row), c.after);
        EXPECT_FLOAT_EQ(markX(c.object, c.row), c.x);
        EXPECT_EQ(marks(c.object, other), otherBefore) << "the other row stays as it was";
        const bool enough = c.row == GOLD ? screen->isGoldEnough(c.object) : screen->isChipEnough(c.object);
        EXPECT_EQ(enough, c.after[0] == "str_true.png");
        // Compared with crystalGrade for both objects, which holds while the energy case keeps the
        // two grades at the default 1.
        EXPECT_EQ(screen->getGrade(c.object), c.save.crystalGrade) << "the grant itself upgrades nothing";
        screen->removeFromParent();
    }
}

TEST_F(StrengthenTest, TheRemoteMovesAlongTheTopRowAndDownTheColumns) {
    using Keys = std::vector<int>;
    struct Case {
        Keys keys;
        const char* focus;
    };
    const int L = KeyCodes::LEFT, R = KeyCodes::RIGHT, U = KeyCodes::DPAD_UP, D = KeyCodes::DOWN;
    // Focus starts on the crystal tab. The left column holds the crystal tab over the energy tab,
    // the right one the plus over the upgrade button. Right from either tab lands on the plus, and
    // Left from the upgrade button goes to the crystal tab, not the energy tab. A move with no
    // neighbour leaves the focus where it is. The last case goes all the way round with the DPAD
    // codes.
    const Case cases[] = {
        {{R}, Strengthen::FOCUS_ADD},
        {{D}, Strengthen::FOCUS_ENERGY_TAB},
        {{L}, Strengthen::FOCUS_CRYSTAL_TAB},
        {{U}, Strengthen::FOCUS_CRYSTAL_TAB},
        {{D, D}, Strengthen::FOCUS_ENERGY_TAB},
        {{D, R}, Strengthen::FOCUS_ADD},
        {{R, D}, Strengthen::FOCUS_UPGRADE},
        {{R, D, L}, Strengthen::FOCUS_CRYSTAL_TAB},
        {{R, D, R}, Strengthen::FOCUS_UPGRADE},
        {{R, D, U}, Strengthen::FOCUS_ADD},
        {{R, R}, Strengthen::FOCUS_ADD},
        {{KeyCodes::DPAD_RIGHT, KeyCodes::DPAD_DOWN, KeyCodes::DPAD_LEFT, KeyCodes::DPAD_DOWN},
         Strengthen::FOCUS_ENERGY_TAB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        open();
        for (int key : c.keys) press(key);
        EXPECT_STREQ(screen->getFocus().getFocus(), c.focus);
        // The screen keeps its names as its own constants; look the pair up by the one it holds.
        const char* focused = screen->getFocus().getFocus();
        const FocusItems& items = screen->getFocus().getItems();
        ASSERT_NE(items.getItem(focused), nullptr);
        // An item's position is relative to its container, so the two are added to get the place
        // where the frame has to be.
        EXPECT_EQ(screen->getFocus().getFrame()->getPosition(),
                  items.getItem(focused)->getPosition() + items.getContainer(focused)->getPosition());
        screen->removeFromParent();
    }
}

TEST_F(StrengthenTest, OkPressesWhatTheFrameIsOn) {
    open();
    // The steps build on each other: focus stays on a tab after it is pressed, so Up leads from
    // the energy tab back to the crystal tab. Right and Down then reach the upgrade button by way
    // of the plus. The crystal has to be shown again by then, because num1_lv is its grade.
    press(KeyCodes::DOWN);
    press(KeyCodes::ENTER);
    EXPECT_EQ(screen->getShownObject(), ENERGY) << "the energy tab";
    press(KeyCodes::UP);
    press(KeyCodes::KEYPAD_ENTER);
    EXPECT_EQ(screen->getShownObject(), CRYSTAL) << "the crystal tab, whichever of its looks shows";
    press(KeyCodes::RIGHT);
    press(KeyCodes::DOWN);
    press(KeyCodes::DPAD_CENTER);
    EXPECT_EQ(stored("num1_lv"), 2) << "the upgrade button";
}

TEST_F(StrengthenTest, ClosingReturnsToTheMapOfTheLevelItCameFrom) {
    // Registers a map that writes down the request and answers with an empty scene, so the
    // request's text can be checked without building the real map.
    ScreenFlow::addScene<LevelMapRequest>([](const LevelMapRequest& request) -> ke::Scene* {
        s_mapRequests.push_back(request.encode());
        return ke::Scene::create();
    });
    struct Case {
        const char* name;
        int returnLevel;
        int mode;
        std::vector<std::string> requests;
    };
    // A return level above 0 wins over the remembered levels, so 7 gives 7:1:0. With 0 the mode
    // picks the level, 12 for mode 1 and 63 for mode 2, and the middle field becomes 0. Mode 0
    // asks for no map even with a return level, and the start scene keeps running.
    const Case cases[] = {
        {"from the preparation of level 7", 7, 1, {"7:1:0"}},
        {"from the map, first set", 0, 1, {"12:0:0"}},
        {"from the map, second set", 0, 2, {"63:0:0"}},
        {"no play mode", 7, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_mapRequests.clear();
        DataInit::sharedData()->setLastLevel(12);
        DataInit::sharedData()->setLastUpLevel(63);
        ke::Director* director = ke::Director::getInstance();
        // A case that leaves for the map replaces the running scene, so the next one needs a start
        // scene of its own. The screen is added to that scene by hand, since open() would add it
        // to the fixture's.
        director->reset();
        ke::Scene* start = ke::Scene::create();
        // Holds start past its replacement. Were it freed, a new scene could land at the same
        // address and the pointer comparison below would mislead.
        start->retain();
        director->runWithScene(start);
        setSave({});
        screen = Strengthen::create();
        screen->setReturnLevel(c.returnLevel);
        start->addChild(screen);
        frame();
        // Building the screen reads the save again, so the play mode is set on the built screen.
        Userdata::sharedUserdata()->levelMode = c.mode;
        press(KeyCodes::BACK);
        press(KeyCodes::BACK);
        EXPECT_EQ(s_mapRequests, c.requests) << "once, however often Back is pressed";
        advance(0.5f);
        EXPECT_EQ(director->getRunningScene() != start, !c.requests.empty());
        start->release();
    }
}

TEST_F(StrengthenTest, TheTutorialTourStepsThroughTheScreen) {
    DataInit* data = DataInit::sharedData();
    data->updateGuide(true);
    data->updateGuideGate(true);
    // The step is set before opening, and within 0.6 seconds the screen moves it on to the
    // crystal's step by itself. The gold is ample, so both upgrades of the tour are really paid,
    // which the grades confirm.
    data->setGuideStep(GUIDE_TO_STRENGTH);
    open({.money = 100000, .chip1 = 9, .chip2 = 9});
    advance(0.6f);
    EXPECT_EQ(data->getGuideStep(), GUIDE_STRENGTH_CRYSTAL);
    upgrade();
    EXPECT_EQ(data->getGuideStep(), GUIDE_SELECT_ENERGY) << "the crystal's upgrade leads to the energy tab";
    EXPECT_EQ(screen->getGrade(CRYSTAL), 2);
    showEnergy();
    EXPECT_EQ(data->getGuideStep(), GUIDE_STRENGTH_ENERGY);
    upgrade();
    EXPECT_EQ(data->getGuideStep(), GUIDE_STRENGTH_CLOSE);
    EXPECT_EQ(screen->getGrade(ENERGY), 2);

    // The last step leaves only the close button's place open to a finger, where the button is.
    ScreenFlow::addScene<LevelMapRequest>([](const LevelMapRequest& request) -> ke::Scene* {
        s_mapRequests.push_back(request.encode());
        return ke::Scene::create();
    });
    s_mapRequests.clear();
    // Set after open(), which reads the save again. With no play mode, closing would ask for no
    // map and the count below would stay 0.
    Userdata::sharedUserdata()->levelMode = 1;
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    // The touch goes through the view in pixels instead of through tap(), so it has to get past
    // whatever the tutorial lays over the screen.
    const ke::Vec2 close = view->pointToPixel(VisibleRect::right() + ke::Vec2(-50, 330));
    view->handleTouchBegin(0, close.x, close.y);
    frame();
    view->handleTouchEnd(0, close.x, close.y);
    frame();
    EXPECT_EQ(s_mapRequests.size(), 1u) << "the close button does what Back does";
}

TEST_F(StrengthenTest, ATutorialStepTakesAwayThePackTheUpgradeOpened) {
    DataInit* data = DataInit::sharedData();
    data->updateGuide(true);
    data->updateGuideGate(true);
    open({.money = 0});
    // Set after opening, so the tour starts at the crystal's upgrade without the wait. With no
    // gold the press would normally leave the gold pack open; here the step moves on although
    // nothing could be paid.
    data->setGuideStep(GUIDE_STRENGTH_CRYSTAL);
    upgrade();
    EXPECT_TRUE(packs().empty());
    EXPECT_EQ(data->getGuideStep(), GUIDE_SELECT_ENERGY);
}

TEST_F(StrengthenTest, OpenedByNameFromEachOrigin) {
    // Puts the screen into the registry, which create() below needs to resolve the name.
    StrengthenRegistration::registerScreen();
    struct Case {
        const char* request;
        bool made;
        int returnLevel;
    };
    // The number is optional and may run from -1 to 100; leaving it out, 0 and -1 all give return
    // level 0. The values 101 and -2 lie just outside, and letters after or instead of the digits
    // are refused too. A refused request gives null, so its last column is not read.
    const Case cases[] = {
        {"strengthen", true, 0},       {"strengthen:0", true, 0},   {"strengthen:7", true, 7},
        {"strengthen:100", true, 100}, {"strengthen:-1", true, 0},  {"strengthen:101", false, 0},
        {"strengthen:-2", false, 0},   {"strengthen:7x", false, 0}, {"strengthen:x", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        ke::Scene* made = ke::SceneRegistry::getInstance().create(c.request);
        ASSERT_EQ(made != nullptr, c.made);
        if (!made) continue;
        auto* strengthen = dynamic_cast<StrengthenScene*>(made);
        ASSERT_NE(strengthen, nullptr);
        EXPECT_EQ(strengthen->getStrengthen()->getReturnLevel(), c.returnLevel);
    }
}
