/*
 * Checks which presses, field events and energy levels move the battle tutorial from step to step.
 * BattleGuide sees the battle through the GuideBattle interface; FakeBattle stands in for it,
 * feeding it values and recording what it asks for. The current step and the tutorial's flags live
 * in the DataInit singleton, so a test sets them before it makes a guide. Overlays are children of
 * the test's layer, found by tag, and delayed steps come up only as frames are advanced.
 */
#include "game/tutorial/BattleGuide.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/data/DataInit.h"
#include "game/support/SceneTest.h"
#include "game/tutorial/GuideBattle.h"
#include "game/tutorial/GuideLayer.h"

namespace {

// A battle of nothing but a layer, numbers set by the test, and a record of the freeze and the focus.
class FakeBattle : public GuideBattle {
  public:
    // The scene owns the layer; the fake only points to it.
    explicit FakeBattle(ke::Node* layer) : m_layer(layer) {}

    ke::Node* layer() const override { return m_layer; }
    void freezeEnemies(bool isFrozen) override { frozen = isFrozen; }
    void resumeBattle() override { ++resumed; }
    // The answers fixed here and below keep the battle running, unpaused and with a full crystal,
    // so that only `energy` and `panelOpen` can change what the guide does.
    bool goesOn() const override { return true; }
    bool isPauseListOpen() const override { return false; }
    int getEnergyHp() const override { return energy; }
    int getCrystalHp() const override { return 500; }
    int getMaxCrystalHp() const override { return 500; }
    int getWave() const override { return 1; }
    int getEnemiesAlive() const override { return 0; }
    void focusCell(int row, int column) override { cell = {row, column}; }
    void focusOperate(int row, int column) override { operate = {row, column}; }
    bool isOperateShown() const override { return panelOpen; }

    bool frozen = false;
    int resumed = 0;
    int energy = 0;
    // Stays at -1, -1 until the guide asks for a focus.
    std::pair<int, int> cell{-1, -1};
    std::pair<int, int> operate{-1, -1};
    bool panelOpen = true;

  private:
    ke::Node* m_layer;
};

class BattleGuideTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The base SetUp has just chosen the display fixtures, so this has to come after it to
        // read the shipped resources.
        useResources(resourcesRoot());
        layer = ke::Layer::create();
        scene()->addChild(layer);
        DataInit::sharedData()->updateGuide(true);
    }

    GuideLayer* overlay() const { return dynamic_cast<GuideLayer*>(layer->getChildByTag(GuideLayer::TAG)); }
    static GUIDE_STEPS step() { return DataInit::sharedData()->getGuideStep(); }

    ke::Layer* layer = nullptr;
};

// Each event carries the same data, a fire bar, so the tests differ only in its kind.
FieldEvent event(FieldEvent::Kind kind) {
    return {kind, DEFENSIVE_TYPE_FIRE, 3, false};
}

TEST_F(BattleGuideTest, EachPressAndFieldEventMovesOnOnlyFromItsOwnStep) {
    using Cue = std::function<void(BattleGuide&)>;
    const Cue wood = [](BattleGuide& g) { g.buildPressed(DEFENSIVE_TYPE_WOOD); };
    const Cue fire = [](BattleGuide& g) { g.buildPressed(DEFENSIVE_TYPE_FIRE); };
    const Cue ice = [](BattleGuide& g) { g.buildPressed(DEFENSIVE_TYPE_ICE); };
    const Cue placed = [](BattleGuide& g) { g.fieldEvent(event(FieldEvent::Kind::BAR_PLACED)); };
    const Cue touched = [](BattleGuide& g) { g.fieldEvent(event(FieldEvent::Kind::BAR_TOUCHED)); };
    const Cue upgraded = [](BattleGuide& g) { g.fieldEvent(event(FieldEvent::Kind::BAR_UPGRADED)); };
    // A cue at a step that does not wait for it leaves the step alone: fire at GUIDE_WOOD_ITEM
    // changes nothing, while wood moves on to GUIDE_WOOD_DEFENSIVE. Moving on and showing an
    // overlay are checked apart, since an upgrade at step 6 reaches GUIDE_AFTER_UPGRADE with no
    // overlay.
    const struct {
        const char* what;
        int level;
        GUIDE_STEPS at;
        Cue cue;
        GUIDE_STEPS then;  // a second later
        bool overlaid;
    } cases[] = {
        {"wood at its step", 1, GUIDE_WOOD_ITEM, wood, GUIDE_WOOD_DEFENSIVE, true},
        {"fire at the wood step", 1, GUIDE_WOOD_ITEM, fire, GUIDE_WOOD_ITEM, false},
        {"a bar placed at step 2", 1, GUIDE_WOOD_DEFENSIVE, placed, GUIDE_FIRE_ITEM, true},
        {"a bar placed at step 2 of level 2", 2, GUIDE_WOOD_DEFENSIVE, placed, GUIDE_WOOD_DEFENSIVE, false},
        {"fire at its step", 1, GUIDE_FIRE_ITEM, fire, GUIDE_FIRE_DEFENSIVE, true},
        {"a bar placed at step 4", 1, GUIDE_FIRE_DEFENSIVE, placed, GUIDE_UPGRADE_FIRE_DEFENSIVE, true},
        {"a bar touched at step 5 of level 2", 2, GUIDE_UPGRADE_FIRE_DEFENSIVE, touched,
         GUIDE_SHOW_UPGRADE_FIRE_DEFENSIVE, true},
        {"an upgrade at step 6", 1, GUIDE_SHOW_UPGRADE_FIRE_DEFENSIVE, upgraded, GUIDE_AFTER_UPGRADE, false},
        {"an upgrade at step 5", 1, GUIDE_UPGRADE_FIRE_DEFENSIVE, upgraded, GUIDE_UPGRADE_FIRE_DEFENSIVE,
         false},
        {"a bar placed at step 8", 1, GUIDE_FIRE_DEFENSIVE2, placed, GUIDE_BEFORE_ICE_ITEM, false},
        {"ice at step 9", 1, GUIDE_BEFORE_ICE_ITEM, ice, GUIDE_ICE_DEFENSIVE, true},
        {"a bar placed at step 10", 1, GUIDE_ICE_DEFENSIVE, placed, GUIDE_WOOD_ITEM2, false},
        {"a bar touched at step 11", 1, GUIDE_WOOD_ITEM2, touched, GUIDE_WOOD_DEFENSIVE2, true},
        {"a bar placed at step 11", 1, GUIDE_WOOD_ITEM2, placed, GUIDE_WOOD_ITEM2, false},
        {"a bar placed at step 12", 1, GUIDE_WOOD_DEFENSIVE2, placed, GUIDE_BUILDING_DONE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataInit* data = DataInit::sharedData();
        // Set for each case, because placing the last bar turns this flag off.
        data->updateGuideStartgame(true);
        data->setGameLevel(c.level);
        data->setGuideStep(c.at);
        FakeBattle battle(layer);
        {
            // The inner block ends the guide's life before the layer is cleared, while the battle
            // it refers to is still there.
            BattleGuide guide(battle);
            c.cue(guide);
            advance(1.0f);
            EXPECT_EQ(step(), c.then);
            EXPECT_EQ(overlay() != nullptr, c.overlaid);
            EXPECT_EQ(battle.frozen, c.overlaid) << "the enemies wait under an overlay only";
        }
        // The cases share one layer. Callbacks or an overlay left by this case would show up in
        // the frames of the next and spoil its result.
        layer->unscheduleAllCallbacks();
        layer->removeChildByTag(GuideLayer::TAG);
    }
}

TEST_F(BattleGuideTest, TheBuildingPartEndsWithTheLastBarAndBarsRefuseTouchesOnlyWhileItWaits) {
    DataInit* data = DataInit::sharedData();
    data->updateGuideStartgame(true);
    data->setGameLevel(1);
    data->setGuideStep(GUIDE_WOOD_DEFENSIVE2);
    FakeBattle battle(layer);
    BattleGuide guide(battle);
    EXPECT_FALSE(guide.barsTakeTouches());
    guide.fieldEvent(event(FieldEvent::Kind::BAR_PLACED));
    // No frame has run since the event, so the step, the flag and the bars' answer change at once.
    EXPECT_EQ(step(), GUIDE_BUILDING_DONE);
    EXPECT_FALSE(data->getIsGuideStartgame());
    EXPECT_TRUE(guide.barsTakeTouches());
}

TEST_F(BattleGuideTest, AnEnergyStepComesOnceWhenItsEnergyIsThere) {
    DataInit* data = DataInit::sharedData();
    data->updateGuideStartgame(true);
    data->setGameLevel(2);
    data->setGuideStep(GUIDE_AFTER_UPGRADE);
    FakeBattle battle(layer);
    BattleGuide guide(battle);
    guide.start();
    // One short of the 200 this step needs, so a whole second brings no overlay.
    battle.energy = 199;
    advance(1.0f);
    EXPECT_EQ(overlay(), nullptr);
    battle.energy = 200;
    advance(0.6f);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(step(), GUIDE_FIRE_DEFENSIVE2);
    layer->removeChildByTag(GuideLayer::TAG);
    // Step and energy are again as they were when the overlay came, so only the guide's own memory
    // of having shown it can hold it back.
    data->setGuideStep(GUIDE_AFTER_UPGRADE);
    advance(1.0f);
    EXPECT_EQ(overlay(), nullptr) << "once per battle";
}

TEST_F(BattleGuideTest, AStepDueOverAnotherStepsOverlayWaitsForItAndLooksAgainWhenItShows) {
    DataInit* data = DataInit::sharedData();
    data->updateGuideStartgame(true);
    data->updateGuideYaoshui(true);
    data->setGameLevel(2);
    data->setGuideStep(GUIDE_WOOD_ITEM2);
    FakeBattle battle(layer);
    BattleGuide guide(battle);
    guide.start();
    // At this step a touched bar makes the next step due, but only after a delay. The potion's
    // step below is shown within that delay.
    guide.fieldEvent(event(FieldEvent::Kind::BAR_TOUCHED));
    EXPECT_EQ(battle.operate, std::make_pair(0, 1)) << "the frame on the element the next step rings";
    guide.show(&GuideLayer::toGuideTipesYaoshui);  // the potion's step comes in between
    advance(1.0f);
    EXPECT_EQ(step(), GUIDE_YAOSHUI) << "the potion's overlay stays";

    battle.panelOpen = false;  // the player closed the panel meanwhile
    guide.potionPressed();
    // Closing the potion's overlay lets the waiting step have its turn; 0.1 s, or 6 frames, is
    // enough for it.
    advance(0.1f);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(step(), GUIDE_WOOD_ITEM2) << "no ring around a hidden button: the bar is to be tapped again";
}

TEST_F(BattleGuideTest, ABuildingStepReplacesABuildingOverlayThePlayerHasGonePast) {
    DataInit* data = DataInit::sharedData();
    data->updateGuideStartgame(true);
    data->setGameLevel(2);
    data->setGuideStep(GUIDE_BEFORE_ICE_ITEM);
    FakeBattle battle(layer);
    BattleGuide guide(battle);
    guide.start();
    // The press makes GUIDE_ICE_DEFENSIVE due, then the ice button's overlay comes up late. The
    // due step replaces that overlay, as the player has already done what it asks, whereas it
    // would wait behind the potion's.
    guide.buildPressed(DEFENSIVE_TYPE_ICE);        // before the ice button's step came up
    guide.show(&GuideLayer::toGuideTipesIceitem);  // which then does
    advance(1.0f);
    EXPECT_EQ(step(), GUIDE_ICE_DEFENSIVE);
}

}  // namespace
