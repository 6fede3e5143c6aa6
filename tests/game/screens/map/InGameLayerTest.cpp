// The level map on the shipped pictures: where it enters, what its nodes and buttons open, its
// remote keys, its drag and its tip ticker, played through the view's own touch and key input.
#include "game/screens/map/InGameLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "game/data/DataInit.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/PackKinds.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/map/LevelMapRegistration.h"
#include "game/screens/map/LevelMapScene.h"
#include "game/support/SceneTest.h"
#include "tests/game/host/RecordingHostBridge.h"
#include "tests/game/packs/UploadCount.h"

namespace {

// The registries outlive the test, so what their factories saw is kept in statics.
std::vector<std::string> s_screens;
// Holds the text of each pop-up request in the order the factories ran, so a test can compare the
// whole list and catch an extra pop-up as well.
std::vector<std::string> s_popups;

// Registers a factory that logs the request's text, such as "shop:0", and returns an empty scene.
// Navigation runs through ScreenFlow as usual, without building the real screen.
template <class Request>
void recordScreen() {
    ScreenFlow::addScene<Request>([](const Request& request) -> ke::Scene* {
        s_screens.push_back(textOf(request));
        return ke::Scene::create();
    });
}

// The pop-up counterpart of recordScreen: it logs the request and returns an empty node, leaving
// the parent it is given unused.
template <class Request>
void recordPopup() {
    ScreenFlow::addPopup<Request>([](const Request& request, ke::Node&) -> ke::Node* {
        s_popups.push_back(textOf(request));
        return ke::Node::create();
    });
}

// Fixture for a map entered through the director. A test prepares the save, calls enter, then acts
// through tap, press or the view, and reads the result from the map, the two request logs, the
// open packs and the host.
class InGameLayerTest : public SceneTest {
  protected:
    // The base set-up comes first. The logs are cleared here because statics still hold what the
    // previous test recorded.
    void SetUp() override {
        SceneTest::SetUp();
        useResources(resourcesRoot());
        uploads = std::make_unique<UploadCount>(host);
        s_screens.clear();
        s_popups.clear();
        recordScreen<TitleRequest>();
        recordScreen<StrengthenRequest>();
        recordScreen<ShopRequest>();
        recordScreen<CardDrawRequest>();
        recordPopup<PreparationRequest>();
        recordPopup<NoticeBoardRequest>();
    }
    // The upload counter goes while the host it was built on still exists, and the map pointer is
    // dropped before the base class tears down the scene.
    void TearDown() override {
        uploads.reset();
        map = nullptr;
        SceneTest::TearDown();
    }

    // Results of set 1 as a fresh player has them after winning levels 1 to `won`.
    void winLevels(int won) {
        // Gives three stars to each level up to `won` and result 0, open but not yet won, to the
        // one after. winLevels(3) thus wins 1 to 3 and opens 4.
        for (int level = 1; level <= won; ++level) DataInit::sharedData()->updateUpLevelStar(level, 3);
        DataInit::sharedData()->updateUpLevelStar(won + 1, 0);
    }
    // Shows the scene and runs two frames before the test looks at it. The cast is unchecked, so
    // `made` must be a LevelMapScene. A failed ASSERT leaves this helper but not the calling test,
    // which would go on with the old map pointer.
    void enter(ke::Scene* made) {
        ASSERT_NE(made, nullptr);
        ke::Director::getInstance()->replaceScene(made);
        frame();
        frame();
        map = static_cast<LevelMapScene*>(made)->getLayer();
    }
    // A node's position is in its parent's coordinates, so the parent does the conversion. The
    // node must therefore have a parent.
    static ke::Vec2 worldOf(const ke::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // The view's touch input takes pixels, so the world point is converted first. The frame
    // between press and release lets the map see them as two separate steps.
    void tap(const ke::Vec2& world) {
        ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
        const ke::Vec2 pixel = view->pointToPixel(world);
        view->handleTouchBegin(1, pixel.x, pixel.y);
        frame();
        view->handleTouchEnd(1, pixel.x, pixel.y);
        frame();
    }
    // Lists the kinds of the packs that are direct children of the map. A pack already closing is
    // left out, so its closing time does not count as open.
    std::vector<int> openPacks() const {
        std::vector<int> kinds;
        for (ke::Node* child : map->getChildren())
            if (auto* pack = dynamic_cast<Package_pop*>(child); pack && !pack->isClosing())
                kinds.push_back(pack->getKind());
        return kinds;
    }
    ke::Vec2 frameWorld() const { return worldOf(map->getFocusFrame()); }

    // Declared before `uploads`, so it is destroyed after it.
    RecordingHostBridge host;
    std::unique_ptr<UploadCount> uploads;
    // Borrowed from the scene last entered and replaced by each call of enter. It must not be used
    // once that scene is gone.
    InGameLayer* map = nullptr;
};

// Levels 51 to 100 form set 2, so level 63 is node 63 - 50 = 13. The button's tag keeps the level
// number while the node index counts within the set.
TEST_F(InGameLayerTest, EnteringSetTwoAtLevel63CentresNode13AndTellsTheHost) {
    Userdata::sharedUserdata()->levelMode = 2;
    DataInit::sharedData()->setGameLevel(63);
    // Taken just before entering, so that uploads from the set-up do not count.
    const int before = uploads->uploads();
    enter(InGameLayer::CreateScene(63, false, true));

    EXPECT_EQ(map->getLevelMode(), 2);
    EXPECT_EQ(map->getNodeIndex(), 13);
    EXPECT_STREQ(map->getFocusName(), InGameLayer::VIEW_LEVEL);
    ke::MenuItemImage* node13 = map->getLevelButton(13);
    ASSERT_NE(node13, nullptr);
    EXPECT_EQ(node13->getTag(), 63);
    EXPECT_NEAR(worldOf(node13).y, VisibleRect::center().y, 0.01f);
    EXPECT_NEAR(frameWorld().x, worldOf(node13).x, 0.01f);
    EXPECT_NEAR(frameWorld().y, worldOf(node13).y, 0.01f);

    const std::vector<int> enterPoint = {9003, -1, 13};
    // Comparing the whole list proves that entering sends this one data point and no other. It
    // carries the node, 13, not the level, 63.
    EXPECT_EQ(host.dataPoints(), std::vector<std::vector<int>>{enterPoint});
    EXPECT_EQ(host.count("changeBg"), 1);
    EXPECT_EQ(uploads->uploads(), before + 1) << "the map uploads the save once it is built";
}

TEST_F(InGameLayerTest, EachNodeShowsItsResultInThePicturesOfItsSet) {
    const struct {
        int mode;
        int level;
        int result;
        const char* picture;
    } nodes[] = {
        {1, 1, 0, "difficulty1_an0.png"},  {1, 2, 2, "difficulty1_an2.png"},  {1, 3, 4, "an4.png"},
        {1, 4, 5, "difficulty1_an5.png"},  {2, 51, 3, "difficulty2_an3.png"}, {2, 52, 4, "an4.png"},
        {2, 53, 5, "difficulty2_an5.png"},
    };
    // All results are stored before any map is built. Locked levels are skipped because a level
    // without a stored result already reads as locked.
    for (const auto& node : nodes) {
        if (node.result != InGameLayer::RESULT_LOCKED)
            DataInit::sharedData()->updateUpLevelStar(node.level, node.result);
    }
    for (const auto& node : nodes) {
        Userdata::sharedUserdata()->levelMode = node.mode;
        enter(InGameLayer::CreateScene(node.level, false, true));
        // Set 2 numbers its nodes from 1 again: level 52 gives 52 - 50 = 2, which is also the
        // number written on the button.
        const int index = node.level - (node.mode == 2 ? 50 : 0);
        ke::MenuItemImage* button = map->getLevelButton(index);
        ASSERT_NE(button, nullptr) << node.level;
        EXPECT_EQ(button->getTag(), node.level);
        auto* image = static_cast<ke::Sprite*>(button->getNormalImage());
        ASSERT_NE(image->getTexture(), nullptr) << node.picture;
        // The cache hands back the texture it already holds for a name, so equal pointers mean the
        // same picture.
        EXPECT_EQ(image->getTexture(), ke::TextureCache::getInstance()->addImage(node.picture))
            << node.picture;

        // The number sits 10 points above the button's centre, 17 on the perfect picture.
        const ke::Label* number = nullptr;
        // The number label is a separate child of the map container, not of the button, so it is
        // looked up by its text.
        for (ke::Node* child : map->getMapContainer()->getChildren()) {
            auto* label = dynamic_cast<ke::Label*>(child);
            if (label && label->getString() == std::to_string(index)) number = label;
        }
        ASSERT_NE(number, nullptr) << node.level;
        EXPECT_FLOAT_EQ(worldOf(number).y - worldOf(button).y,
                        node.result == InGameLayer::RESULT_PERFECT ? 17 : 10);
        EXPECT_FLOAT_EQ(worldOf(number).x, worldOf(button).x);
    }
}

TEST_F(InGameLayerTest, NodesNearTheEndsStopAtTheScrollLimits) {
    // With the gate tutorial on, the map's top stands at the screen's top and not below the bar,
    // so the limits are tested with it off.
    DataInit::sharedData()->updateGuideGate(false);
    enter(InGameLayer::CreateScene(1, false, true));
    EXPECT_LT(map->getMapY(), VisibleRect::top().y) << "the map's top edge stops under the top bar";
    const ke::MenuItemImage* first = map->getLevelButton(1);
    // World y grows upwards, so half the height is added to the centre to get the button's top
    // edge.
    const float firstTop = worldOf(first).y + first->getContentSize().height / 2;
    EXPECT_LT(firstTop, VisibleRect::top().y - InGameLayer::TOP_BAR_COVER) << "level 1 shows whole below the top bar";
    // From node 1, 49 presses reach node 50; the other 11 must change nothing.
    for (int i = 0; i < 60; ++i) press(KeyCodes::DOWN);
    EXPECT_EQ(map->getNodeIndex(), InGameLayer::NODES);
    EXPECT_LE(map->getMapY(), MapScroll::TOP_LIMIT);
    EXPECT_NEAR(frameWorld().y, worldOf(map->getLevelButton(50)).y, 0.01f) << "the frame follows its node";
    // One press up leads straight to 49, so the surplus presses down were not stored up.
    press(KeyCodes::UP);
    EXPECT_EQ(map->getNodeIndex(), 49);
}

TEST_F(InGameLayerTest, OnTheTutorialsTourTheMapsTopStandsAtTheScreensTopWhereItsRingsExpectIt) {
    // The tour needs both flags, which a fresh save has on. If that changed, the test would stop
    // here and not fail on the position.
    ASSERT_TRUE(DataInit::sharedData()->getIsGuide() && DataInit::sharedData()->getIsGuideGate());
    enter(InGameLayer::CreateScene(1, false, true));
    EXPECT_EQ(map->getMapY(), VisibleRect::top().y);
}

// Levels 1 to 3 are won, and two presses down lead from node 1 to node 3, whose preparation must
// open. The same choice starts the tip ticker.
TEST_F(InGameLayerTest, OkOnAnOpenNodeOpensItsPreparationAndTheTips) {
    winLevels(3);
    enter(InGameLayer::CreateScene(1, false, true));
    press(KeyCodes::DPAD_DOWN);
    press(KeyCodes::DPAD_DOWN);
    press(KeyCodes::ENTER);
    EXPECT_EQ(s_popups, std::vector<std::string>{"preparation:3"});
    EXPECT_TRUE(map->getTipPanel()->isVisible());
    ASSERT_NE(map->getTipLabel(), nullptr);
    EXPECT_FALSE(map->getTipLabel()->getString().empty());
    EXPECT_TRUE(openPacks().empty());
}

// With level 1 won, level 2 is open and 5 is locked. The grant covers levels 2 to 11 and leaves 12
// locked, and it must also bring new buttons to the map already on screen.
TEST_F(InGameLayerTest, ALockedNodeOffersTheUnlockPackAndTheGrantOpensItsButtons) {
    winLevels(1);
    enter(InGameLayer::CreateScene(1, false, true));
    ke::MenuItemImage* lockedButton = map->getLevelButton(5);
    tap(worldOf(lockedButton));
    EXPECT_TRUE(s_popups.empty()) << "a locked level has no preparation";
    EXPECT_EQ(openPacks(), std::vector<int>{PackKinds::UNLOCK});
    EXPECT_FALSE(map->getTipPanel()->isVisible());

    advance(0.5f);
    press(KeyCodes::DPAD_CENTER);  // the pack takes the key and confirms
    advance(0.5f);
    EXPECT_TRUE(openPacks().empty());
    for (int node = 2; node <= 11; ++node) {
        EXPECT_EQ(DataInit::sharedData()->getUpLevelStar(node), 0) << node;
        EXPECT_EQ(map->getLevelButton(node)->getTag(), node);
    }
    // The grant replaces the button with a new object. A pointer fetched earlier must not be used
    // afterwards, so the old one is just compared here and the tap below fetches the button again.
    EXPECT_NE(map->getLevelButton(5), lockedButton);
    EXPECT_EQ(DataInit::sharedData()->getUpLevelStar(12), InGameLayer::RESULT_LOCKED);

    tap(worldOf(map->getLevelButton(5)));
    EXPECT_EQ(s_popups, std::vector<std::string>{"preparation:5"}) << "the new button plays its level";
}

// The first press moves the focus from the nodes to the first button, the next five walk the
// others, and the seventh wraps round to the first.
TEST_F(InGameLayerTest, TabLikeKeysWalkTheSixButtonsAndUpDownReturnToTheNodes) {
    enter(InGameLayer::CreateScene(1, false, true));
    const char* expected[] = {InGameLayer::BTN_JIESUO,   InGameLayer::BTN_WUXIAN, InGameLayer::BTN_XIANSHI,
                              InGameLayer::BTN_QIANGHUA, InGameLayer::BTN_SHOP,   InGameLayer::BTN_CHOUKA,
                              InGameLayer::BTN_JIESUO};
    const int keys[] = {KeyCodes::TAB, KeyCodes::MENU, KeyCodes::DIGIT_7, KeyCodes::LETTER_X};
    for (int i = 0; i < 7; ++i) {
        // The four keys take turns, which shows that each of them steps the same ring and keeps no
        // place of its own.
        press(keys[i % 4]);
        EXPECT_STREQ(map->getFocusName(), expected[i]) << "press " << i;
        const ke::Node* item = map->getFocusItem(expected[i]);
        EXPECT_NEAR(frameWorld().x, worldOf(item).x, 0.01f) << expected[i];
        EXPECT_NEAR(frameWorld().y, worldOf(item).y, 0.01f) << expected[i];
    }
    // These keys leave the focus where it is while it stands on a button.
    for (int code : {KeyCodes::LEFT, KeyCodes::RIGHT, KeyCodes::DPAD_LEFT, KeyCodes::PLAY}) {
        press(code);
        EXPECT_STREQ(map->getFocusName(), InGameLayer::BTN_JIESUO) << code;
    }
    press(KeyCodes::UP);
    EXPECT_STREQ(map->getFocusName(), InGameLayer::VIEW_LEVEL);
    EXPECT_EQ(map->getNodeIndex(), 1) << "the first key back only brings the focus home";
    EXPECT_NEAR(frameWorld().y, worldOf(map->getLevelButton(1)).y, 0.01f);
}

TEST_F(InGameLayerTest, EachButtonOpensItsScreenOrPopUp) {
    // Each row names one expected result; a null or a 0 means that nothing of that sort may
    // appear. The button's other two columns are checked as well, so a button that opens two
    // things fails.
    const struct {
        const char* focus;
        const char* screen;
        const char* popup;
        int pack;
    } buttons[] = {
        {InGameLayer::BTN_QIANGHUA, "strengthen:0", nullptr, 0},
        {InGameLayer::BTN_SHOP, "shop:0", nullptr, 0},
        {InGameLayer::BTN_CHOUKA, "draw:0", nullptr, 0},
        {InGameLayer::BTN_WUXIAN, nullptr, "board", 0},
        {InGameLayer::BTN_XIANSHI, nullptr, nullptr, PackKinds::SPECIAL_OFFER},
        {InGameLayer::BTN_JIESUO, nullptr, nullptr, PackKinds::UNLOCK},
    };
    for (const auto& button : buttons) {
        s_screens.clear();
        s_popups.clear();
        // Every row gets a fresh map, because the button before may have replaced the scene or
        // left a pack open.
        enter(InGameLayer::CreateScene(1, false, true));
        tap(worldOf(map->getFocusItem(button.focus)));
        EXPECT_EQ(s_screens,
                  button.screen ? std::vector<std::string>{button.screen} : std::vector<std::string>{})
            << button.focus;
        EXPECT_EQ(s_popups,
                  button.popup ? std::vector<std::string>{button.popup} : std::vector<std::string>{})
            << button.focus;
        EXPECT_EQ(openPacks(), button.pack ? std::vector<int>{button.pack} : std::vector<int>{})
            << button.focus;
        // Gives whatever the button started time to run out before the next row enters its map.
        advance(1.5f);
    }
}

// The touch starts 20 points above the bottom edge, on the bar, and moves up 200. The map must
// stay exactly where it was, also after the time a glide would take, and no button may fire.
TEST_F(InGameLayerTest, TheBottomBarKeepsDragsOffTheMap) {
    enter(InGameLayer::CreateScene(1, false, true));
    const float mapY = map->getMapY();
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    const ke::Vec2 from = view->pointToPixel(VisibleRect::bottom() + ke::Vec2(-230, 20));
    view->handleTouchBegin(1, from.x, from.y);
    view->handleTouchMove(1, from.x, from.y - 200);
    view->handleTouchEnd(1, from.x, from.y - 200);
    advance(1.5f);
    EXPECT_EQ(map->getMapY(), mapY);
    EXPECT_TRUE(s_screens.empty() && s_popups.empty() && openPacks().empty());
}

TEST_F(InGameLayerTest, ADragScrollsTheMapAndAQuickSwipeGlidesOn) {
    // Level 20 lies far enough from both ends that neither the drag nor the glide is cut short by
    // a scroll limit.
    enter(InGameLayer::CreateScene(20, false, true));
    const float start = map->getMapY();
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    // At the left edge, beside every node.
    const ke::Vec2 from = view->pointToPixel(VisibleRect::left() + ke::Vec2(12, 0));
    view->handleTouchBegin(1, from.x, from.y);
    frame();
    view->handleTouchMove(1, from.x, from.y - 60);  // 60 points up
    frame();
    view->handleTouchEnd(1, from.x, from.y - 60);
    // The map moves one and a half times as far as the finger: 60 points up give 90. It is read
    // right after the release, before a frame lets the glide add to it.
    EXPECT_FLOAT_EQ(map->getMapY(), start + 90);
    EXPECT_TRUE(map->getScroll().isGlidingUp());
    advance(1.5f);
    // The glide carries the map about 59 points further, roughly 149 in all, with one point of
    // tolerance for the frame steps.
    EXPECT_NEAR(map->getMapY(), start + 90 + 59, 1.0f);
    EXPECT_FLOAT_EQ(map->getMapContainer()->getPositionY(), map->getMapY());
    EXPECT_NEAR(frameWorld().y, worldOf(map->getLevelButton(20)).y, 0.01f)
        << "the frame scrolls with its node";
}

TEST_F(InGameLayerTest, TheMouseWheelScrollsTheMapWithinItsLimits) {
    DataInit::sharedData()->updateGuideGate(false);
    enter(InGameLayer::CreateScene(20, false, true));
    const float start = map->getMapY();
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    const ke::Vec2 over = view->pointToPixel(VisibleRect::center());
    view->handleMouseScroll(-1, over.x, over.y);  // towards the player: what lies below comes up
    // The size of one notch is measured, not assumed, and the next scroll is checked against it.
    const float notch = map->getMapY() - start;
    EXPECT_GT(notch, 50);
    view->handleMouseScroll(2, over.x, over.y);
    // Two notches the other way undo the first and go one beyond: start + notch - 2 * notch =
    // start - notch.
    EXPECT_FLOAT_EQ(map->getMapY(), start - notch);
    // A hundred scrolls of 5 notches, at over 50 points each, would go far past the end, so the
    // map must be stopped by its limit.
    for (int i = 0; i < 100; ++i) view->handleMouseScroll(5, over.x, over.y);
    EXPECT_FLOAT_EQ(map->getMapY(), VisibleRect::top().y - InGameLayer::TOP_BAR_COVER)
        << "the top of the map stops under the top bar";
    EXPECT_NEAR(frameWorld().y, worldOf(map->getLevelButton(20)).y, 0.01f)
        << "the frame scrolls with its node";

    // The tutorial points at a node: the map stays where the pointer expects it.
    map->addChild(ke::Node::create(), InGameLayer::GUIDE_Z, InGameLayer::GUIDE_TAG);
    view->handleMouseScroll(-3, over.x, over.y);
    EXPECT_FLOAT_EQ(map->getMapY(), VisibleRect::top().y - InGameLayer::TOP_BAR_COVER);
}

TEST_F(InGameLayerTest, TheTipTickerRunsThroughTheTenTipsAndStartsAgain) {
    // The number is set both in the field and under its save key so that the two agree before the
    // map is built.
    Userdata::sharedUserdata()->tipsNum = 9;
    ke::UserDefault::getInstance()->setIntegerForKey("tips_num", 9);
    enter(InGameLayer::CreateScene(1, false, true));
    map->Call_tips();
    ASSERT_NE(map->getTipLabel(), nullptr);
    const std::string ninth = map->getTipLabel()->getString();
    // tipsNum names the tip to show next: showing the ninth moves it on to 10, and showing the
    // tenth brings it back to 1.
    EXPECT_EQ(Userdata::sharedUserdata()->tipsNum, 10);

    // The label runs along its strip from the right end until it has left it, then the next tip starts.
    ke::Label* first = map->getTipLabel();
    // The label travels its own width plus the strip's, from its left edge at the strip's right
    // end to its right edge at the left end. As an example, a 300 wide label on a 600 wide strip
    // at speed 100 would take 9 seconds.
    const float run = (first->getContentSize().width + InGameLayer::TIP_WIDTH) / InGameLayer::TIP_SPEED;
    const float stripLeft = VisibleRect::center().x - InGameLayer::TIP_WIDTH / 2;
    advance(run - 0.5f);
    EXPECT_EQ(map->getTipLabel(), first);
    // Half a second before the end, the label's right edge still has half a second's travel left
    // to the strip's left end.
    EXPECT_NEAR(worldOf(first).x + first->getContentSize().width, stripLeft + 0.5f * InGameLayer::TIP_SPEED, 1.0f)
        << "about to leave by the strip's left end";
    // This crosses the end of the run and stops half a second into the next tip.
    advance(1.0f);
    ASSERT_NE(map->getTipLabel(), nullptr);
    EXPECT_NE(map->getTipLabel()->getString(), ninth);
    EXPECT_EQ(Userdata::sharedUserdata()->tipsNum, 1) << "after the tenth tip comes the first";
    EXPECT_EQ(ke::UserDefault::getInstance()->getIntegerForKey("tips_num", 0), 1);

    // Choosing a level while the ticker runs keeps a single label going.
    winLevels(1);
    // menu_pass is called directly, as a choice of level 1, while a label is already running. It
    // must not leave a second label beside the first, so the labels in the strip are counted.
    map->menu_pass(map->getLevelButton(1));
    ASSERT_NE(map->getTipLabel(), nullptr);
    int labels = 0;
    for (ke::Node* child : map->getTipLabel()->getParent()->getChildren())
        labels += dynamic_cast<ke::Label*>(child) != nullptr;
    EXPECT_EQ(labels, 1);
}

TEST_F(InGameLayerTest, BackGoesToTheTitleUnlessTheTutorialOverlayIsShown) {
    enter(InGameLayer::CreateScene(1, false, true));
    ke::Node* overlay = ke::Node::create();
    map->addChild(overlay, InGameLayer::GUIDE_Z, InGameLayer::GUIDE_TAG);
    press(KeyCodes::BACK);
    // While the overlay is up, the back key must not leave the map.
    EXPECT_TRUE(s_screens.empty());

    map->removeChild(overlay);
    // Entering the map has already uploaded once, so the count starts here and covers just the way
    // out.
    const int before = uploads->uploads();
    press(KeyCodes::BACK);
    EXPECT_EQ(s_screens, std::vector<std::string>{"title"});
    EXPECT_EQ(uploads->uploads(), before + 1);
}

TEST_F(InGameLayerTest, TheHomeButtonTakesATouchPlayerBackToTheTitleWhereverTheMapStands) {
    // The three levels scroll the map to different places, so what lies under the home button
    // varies. A tap that fell through to a node could open a preparation instead of the title.
    for (int level : {1, 10, 25}) {
        SCOPED_TRACE(level);
        s_screens.clear();
        enter(InGameLayer::CreateScene(level, false, true));
        ASSERT_NE(map->getHomeButton(), nullptr);
        tap(worldOf(map->getHomeButton()));
        EXPECT_EQ(s_screens, std::vector<std::string>{"title"}) << "not a node under the button";
        EXPECT_TRUE(s_popups.empty());
        advance(1.5f);
    }
}

TEST_F(InGameLayerTest, EntryFormsOpenWhatTheyAsk) {
    Userdata::sharedUserdata()->returnLevel = 7;
    // Opens levels 1 to 9, so that both level 4 and return level 7 can have a preparation.
    winLevels(8);
    const struct {
        // A function, not a finished scene: each scene is made inside the loop, after the log was
        // cleared, so pop-ups opened while it is built are recorded for the right row.
        ke::Scene* (*make)();
        std::vector<std::string> popups;
        std::vector<int> packs;
    } forms[] = {
        {[] { return InGameLayer::CreateScene(4, false); }, {"preparation:4"}, {}},
        {[] { return InGameLayer::CreateScene(4, false, false); }, {"preparation:7"}, {}},
        {[] { return InGameLayer::CreateScene(4, false, true); }, {}, {}},
        {[] { return InGameLayer::CreateScene(4, false, false, true); }, {}, {PackKinds::UNLOCK}},
        {[] { return InGameLayer::CreateScene(4, true, true, false); }, {}, {}},
    };
    for (const auto& form : forms) {
        s_popups.clear();
        enter(form.make());
        EXPECT_EQ(map->getNodeIndex(), 4);
        EXPECT_EQ(s_popups, form.popups);
        EXPECT_EQ(openPacks(), form.packs);
    }
}

TEST_F(InGameLayerTest, TheGateTutorialEntersAtTheFirstNodeWithoutParticles) {
    // A fresh player has every tutorial flag on.
    DataInit* data = DataInit::sharedData();
    ASSERT_TRUE(data->getIsGuide() && data->getIsGuideGate());
    data->setGuideStep(GUIDE_ENTER);
    // Last level and requested level are both 9, so ending up at 1 shows that the tutorial
    // overrides the two of them and stores 1 as the last level.
    data->setLastLevel(9);
    enter(InGameLayer::CreateScene(9, false, true));
    EXPECT_EQ(map->getNodeIndex(), 1);
    EXPECT_EQ(data->getLastLevel(), 1);
    for (ke::Node* child : map->getChildren()) EXPECT_EQ(dynamic_cast<ke::ParticleSystem*>(child), nullptr);
    advance(1.1f);
    // The step moves on by itself with time, without any input.
    EXPECT_EQ(data->getGuideStep(), GUIDE_SELECT);

    // Level 1 now has its three stars, and choosing it in that state moves the tutorial on to the
    // strengthening step.
    winLevels(1);
    map->menu_pass(map->getLevelButton(1));
    advance(0.6f);
    EXPECT_EQ(data->getGuideStep(), GUIDE_TO_STRENGTH);

    map->guideTipsGateOver();
    EXPECT_FALSE(data->getIsGuideGate());
}

TEST_F(InGameLayerTest, TheRegisteredNameReadsLevelPreparationResultAndUnlock) {
    DataInit::sharedData()->setLastLevel(7);
    winLevels(20);
    // The argument is the level, then flags for preparation, result and unlock, parted by colons.
    // An empty one falls back on the current game level, so 58 gives set 2, node 8; with that at
    // 0, the last level, 7, is used.
    const struct {
        const char* argument;
        int gameLevel;
        int levelMode;
        int node;
        std::vector<std::string> popups;
        std::vector<int> packs;
    } cases[] = {
        {"", 0, 1, 7, {}, {}},  // nothing played yet: the last open level
        {"", 58, 2, 8, {}, {}},
        {"63", 0, 2, 13, {}, {}},
        {"12:1:0", 0, 1, 12, {"preparation:12"}, {}},
        {"12:0:1", 0, 1, 12, {}, {}},
        {"51:0:0:1", 0, 2, 1, {}, {PackKinds::UNLOCK}},
    };
    for (const auto& c : cases) {
        s_popups.clear();
        // The set is put back to 1 for each row, since rows such as "63" switch it to 2 and the
        // next row must not inherit that.
        Userdata::sharedUserdata()->levelMode = 1;
        DataInit::sharedData()->setGameLevel(c.gameLevel);
        enter(LevelMapRegistration::create(*LevelMapRequest::decode(c.argument)));
        EXPECT_EQ(map->getLevelMode(), c.levelMode) << c.argument;
        EXPECT_EQ(map->getNodeIndex(), c.node) << c.argument;
        EXPECT_EQ(s_popups, c.popups) << c.argument;
        EXPECT_EQ(openPacks(), c.packs) << c.argument;
    }
    // Refused are levels outside 1 to 100, text that is no number, a flag other than 0 or 1, two
    // or five fields, and an empty field.
    for (const char* refused : {"0", "101", "x", "3:2:0", "3:1", "3:1:0:1:1", "3::0", "-4"})
        EXPECT_FALSE(LevelMapRequest::decode(refused)) << refused;
}

}  // namespace
