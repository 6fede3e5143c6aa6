// The pop-up itself on the shipped pictures and texts: what each kind shows, and what its opener
// hears after OK and after Back, played with the remote's keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "game/data/DataInit.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/PackKinds.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/support/SceneTest.h"
#include "tests/game/host/RecordingHostBridge.h"
#include "tests/game/packs/UploadCount.h"

namespace {

// Fixture for the gift pop-up. The pop-up is opened on the test scene with two callbacks that
// append to `granted` and `declined`, so a test presses keys or taps and then reads what the
// opener heard. Uploads are counted separately through the host.
class PackagePopTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        useResources(resourcesRoot());
        // Built after the base set-up because its constructor writes a uid into the user defaults
        // and drops the cached base URL.
        uploadCount = std::make_unique<UploadCount>(host);
    }
    void TearDown() override {
        // Released while the base fixture is still up, since its destructor purges the cached base
        // URL again.
        uploadCount.reset();
        // Takes out the purchase handler that the add-time test installs. That lambda captures
        // locals of its test by reference, so it must not outlive the test.
        ScreenFlow::addPopup<PurchaseRequest>(nullptr);
        SceneTest::TearDown();
    }

    // Both callbacks capture the fixture, and the half second that follows lets the slide-in
    // finish, so callers get a settled pop-up that takes input.
    Package_pop* open(int kind, unsigned marks = 0) {
        Package_pop* pack = Package_pop::open(
            scene(), kind, marks, [this](const PackGrantResult& result) { granted.push_back(result); },
            [this](int declinedKind) { declined.push_back(declinedKind); });
        advance(0.5f);
        return pack;
    }
    // Compares addresses and never looks inside `pack`, so it may be called after the pop-up has
    // been removed and freed.
    bool isOpen(Package_pop* pack) const {
        for (ke::Node* child : scene()->getChildren())
            if (child == pack) return true;
        return false;
    }
    // The counts the contents show, left to right.
    static std::vector<std::string> shownCounts(Package_pop* pack) {
        // Numbers are told from texts by the label type: a character-map label holds a count, any
        // other label holds a sentence. The result follows child order, which is therefore
        // expected to match the order of the kind's entries.
        std::vector<std::string> counts;
        for (ke::Node* child : pack->getContentLayer()->getChildren()) {
            auto* label = dynamic_cast<ke::Label*>(child);
            if (label && label->isCharMap()) counts.push_back(label->getString());
        }
        return counts;
    }
    // The counterpart of shownCounts: takes the labels that are not character maps, empty strings
    // included, so a text that failed to load still shows up in the list.
    static std::vector<std::string> texts(Package_pop* pack) {
        std::vector<std::string> lines;
        for (ke::Node* child : pack->getContentLayer()->getChildren()) {
            auto* label = dynamic_cast<ke::Label*>(child);
            if (label && !label->isCharMap()) lines.push_back(label->getString());
        }
        return lines;
    }

    // Uploads since the test last set `uploadsBefore`. With 3 counted at that moment and 4 now,
    // this gives 1.
    int uploads() const { return uploadCount->uploads() - uploadsBefore; }
    // Turns the node's lower left corner into world coordinates and adds its own content size.
    // Scale is not applied, so the box fits nodes drawn at their natural size.
    static ke::Rect worldBox(const ke::Node* node) {
        return ke::Rect(node->convertToWorldSpace(ke::Vec2(0, 0)), node->getContentSize());
    }

    // Declared before `uploadCount`, which keeps a reference to it: members are destroyed in
    // reverse order, so the host goes last.
    RecordingHostBridge host;
    std::unique_ptr<UploadCount> uploadCount;
    // Baseline for uploads(); a loop that opens several packs sets it again before each one.
    int uploadsBefore = 0;
    std::vector<PackGrantResult> granted;
    std::vector<int> declined;
};

}  // namespace

TEST_F(PackagePopTest, EveryKindShowsItsContentsAndTexts) {
    for (const PackKind& kind : PackKinds::all()) {
        SCOPED_TRACE(kind.kind);
        Package_pop* pack = open(kind.kind);
        std::vector<std::string> expected;
        // The expected counts come from the kinds table itself, so a changed table entry needs no
        // change here.
        for (const PackEntry& entry : kind.entries) expected.push_back(std::to_string(entry.count));
        EXPECT_EQ(shownCounts(pack), expected);
        const std::vector<std::string> lines = texts(pack);
        // A dialog has no text labels. A pack has one text or two, plus one for a note, so a kind
        // with both a second text and a note must show 2 + 1 = 3.
        const size_t wanted = kind.isDialog() ? 0 : (kind.hasSecondText() ? 2 : 1) + (kind.noteKey ? 1 : 0);
        ASSERT_EQ(lines.size(), wanted);
        for (const std::string& line : lines) EXPECT_FALSE(line.empty());
        ASSERT_NE(pack->getContentLayer()->getChildByName("title"), nullptr);
        // A pack's title stands 210 above the centre of the contents, while a dialog's picture
        // sits on the centre itself.
        EXPECT_EQ(pack->getContentLayer()->getChildByName("title")->getPosition().y,
                  kind.isDialog() ? 0 : 210);
        EXPECT_EQ(pack->getDimmer()->isVisible(), !kind.isDialog());
        // Slid in and settled on the visible centre, the focus frame on the confirm button.
        EXPECT_EQ(pack->getContentLayer()->getPosition(), VisibleRect::center());
        // Activation kinds are exempt here, because their confirm button depends on the player's
        // state.
        if (kind.button != PackButton::Activation) {
            ASSERT_NE(pack->getConfirmButton(), nullptr);
            ASSERT_NE(pack->getFocusFrame(), nullptr);
            // The frame is compared with the button's parent, the node that carries the button's
            // place within the contents.
            EXPECT_EQ(pack->getFocusFrame()->getPosition(),
                      pack->getConfirmButton()->getParent()->getPosition());
        }
        // Removed directly, without OK or Back, so the next kind opens on a scene with no older
        // pop-up taking its keys.
        pack->removeFromParent();
    }
}

TEST_F(PackagePopTest, OkGrantsUploadsAndClosesBackDeclinesWithoutUpload) {
    struct Case {
        int kind;
        bool closesOnOk;
    };
    // The praise pack's Back ends the game; it has a test of its own.
    const Case rows[] = {{2, true},  {4, true},  {5, true},  {6, true},  {7, true},
                         {8, true},  {9, false}, {10, true}, {11, true}, {12, true},
                         {13, true}, {14, true}, {16, true}, {18, true}, {19, true}};
    for (const Case& row : rows) {
        SCOPED_TRACE(row.kind);
        granted.clear();
        declined.clear();
        uploadsBefore = uploadCount->uploads();
        // Opened with a mark so that the result can be checked for carrying it back to the opener
        // unchanged.
        Package_pop* pack = open(row.kind, PACK_FROM_NOTICE_BOARD);
        press(KeyCodes::DPAD_CENTER);
        if (row.closesOnOk) {
            ASSERT_EQ(granted.size(), 1u);
            EXPECT_EQ(granted[0].kind, row.kind);
            EXPECT_EQ(granted[0].marks, PACK_FROM_NOTICE_BOARD);
            EXPECT_EQ(uploads(), 1);
            // Checked before any time passes: the button must already be off while the pop-up is
            // still sliding out, as it would otherwise take the ENTER that follows.
            EXPECT_FALSE(pack->getConfirmButton()->isEnabled()) << "a second OK cannot grant twice";
            press(KeyCodes::ENTER);
            EXPECT_EQ(granted.size(), 1u);
            // Long enough for the slide-out to end and the pop-up to leave the scene.
            advance(0.45f);
            EXPECT_FALSE(isOpen(pack));
        } else {
            // Kind 9 is the one row whose OK neither grants nor closes. It stays for the same 0.45
            // seconds in which the others vanish, and then needs Back.
            EXPECT_TRUE(granted.empty());
            EXPECT_EQ(uploads(), 0);
            advance(0.45f);
            EXPECT_TRUE(isOpen(pack));
            press(KeyCodes::BACK);
            advance(0.45f);
            EXPECT_FALSE(isOpen(pack));
        }
        // A grant must not also count as a decline. The single decline for kind 9 comes from the
        // Back that closed it above.
        EXPECT_EQ(declined.size(), row.closesOnOk ? 0u : 1u);

        // Second half of the row: a fresh pop-up of the same kind, with the records cleared so
        // that nothing from the OK half is counted.
        granted.clear();
        declined.clear();
        uploadsBefore = uploadCount->uploads();
        pack = open(row.kind);
        press(KeyCodes::BACK);
        // Pressed with no time in between, so it arrives during the slide-out; the opener must
        // still hear one decline.
        press(KeyCodes::BACK);
        EXPECT_EQ(declined, std::vector<int>{row.kind}) << "Back once while sliding out";
        EXPECT_TRUE(granted.empty());
        EXPECT_EQ(uploads(), 0);
        advance(0.45f);
        EXPECT_FALSE(isOpen(pack));
    }
}

TEST_F(PackagePopTest, EveryPackClosesByTouchOnTheCrossInItsCornerAsBackDoes) {
    for (const PackKind& kind : PackKinds::all()) {
        // Declining the parting gift ends the game: a test of its own.
        if (kind.kind == PackKinds::PRAISE) continue;
        SCOPED_TRACE(kind.kind);
        granted.clear();
        declined.clear();
        uploadsBefore = uploadCount->uploads();
        Package_pop* pack = open(kind.kind);
        ke::MenuItemImage* cross = pack->getCloseButton();
        ASSERT_NE(cross, nullptr);
        const ke::Rect box = worldBox(cross);
        const ke::Rect visible = VisibleRect::getVisibleRect();
        // Two opposite corners are enough, since both rectangles are upright: if these lie inside
        // the visible area, the whole cross does.
        EXPECT_TRUE(visible.containsPoint(box.origin) &&
                    visible.containsPoint(ke::Vec2(box.getMaxX(), box.getMaxY())))
            << "wholly on the screen";
        // Kinds that currently have no confirm button skip the overlap check but still have to
        // close by the cross.
        if (ke::MenuItemImage* confirm = pack->getConfirmButton()) {
            EXPECT_FALSE(worldBox(confirm).intersectsRect(worldBox(cross))) << "clear of the confirm button";
        }
        tap(cross);
        // The decline is heard at the tap itself; the removal follows once the slide-out is over.
        EXPECT_EQ(declined, std::vector<int>{kind.kind});
        EXPECT_TRUE(granted.empty());
        EXPECT_EQ(uploads(), 0);
        advance(0.45f);
        EXPECT_FALSE(isOpen(pack));
    }
}

TEST_F(PackagePopTest, TheRemoteReachesTheCrossWithRightAndComesBackWithLeft) {
    Package_pop* pack = open(PackKinds::GOLD);
    EXPECT_EQ(pack->getFocusedButton(), pack->getConfirmButton());
    press(KeyCodes::RIGHT);
    EXPECT_EQ(pack->getFocusedButton(), pack->getCloseButton());
    EXPECT_EQ(pack->getFocusFrame()->getPosition(), pack->getCloseButton()->getParent()->getPosition());
    press(KeyCodes::DPAD_RIGHT);
    EXPECT_EQ(pack->getFocusedButton(), pack->getCloseButton()) << "no wrap-around";
    press(KeyCodes::LEFT);
    EXPECT_EQ(pack->getFocusedButton(), pack->getConfirmButton());
    press(KeyCodes::RIGHT);
    // ENTER acts on the focused button, not on a fixed one: with the cross in focus it declines,
    // although the same key on the confirm button would grant.
    press(KeyCodes::ENTER);
    EXPECT_EQ(declined, std::vector<int>{PackKinds::GOLD});
    EXPECT_TRUE(granted.empty());
}

TEST_F(PackagePopTest, PraiseBackAndExitOkQuitTheGame) {
    open(PackKinds::EXIT);
    press(KeyCodes::ENTER);
    EXPECT_TRUE(ke::Director::getInstance()->isEnded());
    // The first half ended the director, so it is reset and given a new scene; otherwise the
    // second check would pass on the old ended state.
    ke::Director::getInstance()->reset();
    ke::Director::getInstance()->runWithScene(ke::Scene::create());
    // Lets the director take up the new scene before getRunningScene is asked for it below.
    frame();
    // Assembled by hand on the running scene, because the helper would attach it to the fixture's
    // scene. No callbacks are given, so what is observed is the director alone.
    Package_pop* pack = Package_pop::create();
    pack->setKind(PackKinds::PRAISE);
    pack->conten();
    ke::Director::getInstance()->getRunningScene()->addChild(pack, Package_pop::Z_ORDER);
    advance(0.5f);
    press(KeyCodes::BACK);
    EXPECT_TRUE(ke::Director::getInstance()->isEnded());
}

TEST_F(PackagePopTest, ThePartingGiftsCrossLeavesTheGameAsASecondBackDoes) {
    Package_pop* pack = open(PackKinds::PRAISE);
    tap(pack->getCloseButton());
    EXPECT_TRUE(ke::Director::getInstance()->isEnded());
    EXPECT_TRUE(granted.empty()) << "leaving takes no gift";
}

TEST_F(PackagePopTest, UnlimitedStaminaOffersItsButtonOnlyWhenEveryBenefitRuns) {
    Package_pop* locked = open(PackKinds::UNLIMITED_STAMINA);
    EXPECT_EQ(locked->getConfirmButton(), nullptr);
    EXPECT_EQ(locked->getFocusedButton(), locked->getCloseButton()) << "nothing to confirm: only the cross";
    // With no confirm button the focus starts on the cross, so even OK declines here.
    press(KeyCodes::DPAD_CENTER);
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(declined, std::vector<int>{PackKinds::UNLIMITED_STAMINA});
    EXPECT_FALSE(Userdata::sharedUserdata()->infinitePhysical);
    locked->removeFromParent();

    Userdata* u = Userdata::sharedUserdata();
    // Benefits are numbered from 1 to 4, and each needs days left before the button appears; two
    // days apiece is simply more than none.
    for (int benefit = 1; benefit <= 4; ++benefit) u->remainingDays[benefit] = 2;
    Package_pop* ready = open(PackKinds::UNLIMITED_STAMINA);
    ASSERT_NE(ready->getConfirmButton(), nullptr);
    EXPECT_EQ(ready->getConfirmButton()->getParent()->getPosition().y, -180);
    press(KeyCodes::KEYPAD_ENTER);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_TRUE(u->infinitePhysical);
    advance(0.45f);

    // The grant has switched unlimited stamina on, so a pop-up opened afterwards has nothing left
    // to confirm.
    Package_pop* done = open(PackKinds::UNLIMITED_STAMINA);
    EXPECT_EQ(done->getConfirmButton(), nullptr);
}

TEST_F(PackagePopTest, AddTimeWithoutTheItemOffersToBuyOneThenUsesIt) {
    Userdata* u = Userdata::sharedUserdata();
    u->prop[4] = 0;
    std::vector<int> offers;
    // Stands in for the purchase pop-up: it records the request and returns an empty node, which
    // takes no keys, so the next ENTER still reaches the pack.
    ScreenFlow::addPopup<PurchaseRequest>([&](const PurchaseRequest& request, ke::Node& parent) -> ke::Node* {
        offers.push_back(request.kind);
        // The cast holds because the pack passes itself as the parent of the purchase pop-up.
        EXPECT_EQ(static_cast<Package_pop&>(parent).getKind(), PackKinds::ADD_TIME);
        EXPECT_EQ(request.price, 2000);
        return ke::Node::create();
    });
    Package_pop* pack = open(PackKinds::ADD_TIME);
    press(KeyCodes::ENTER);
    // The requested kind, 4, is also the item's index in `prop`, whose count of 0 led to the
    // offer.
    EXPECT_EQ(offers, std::vector<int>{4});
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(uploads(), 0);
    EXPECT_TRUE(host.dataPoints().empty());
    advance(0.5f);
    EXPECT_TRUE(isOpen(pack));

    u->prop[4] = 1;  // bought on the purchase pop-up
    press(KeyCodes::ENTER);
    ASSERT_EQ(granted.size(), 1u);
    // Using the item takes the count from 1 to 0, and the unchanged number of offers shows that
    // the shop was not asked again.
    EXPECT_EQ(u->prop[4], 0);
    EXPECT_EQ(offers.size(), 1u);
}

TEST_F(PackagePopTest, SwallowsTouchesAndKeysMeantForTheScreenBelow) {
    // One counter for both listeners: any touch, key press or key release that gets through makes
    // it non-zero.
    int below = 0;
    auto* touches = ke::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](ke::Touch*, ke::Event*) { return ++below, true; };
    auto* keys = ke::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](int, ke::Event*) { ++below; };
    keys->onKeyPressed = [&](int, ke::Event*) { ++below; };
    // Both listeners hang on the scene, the pop-up's parent, so in scene graph order they come
    // after the pop-up and hear only what it lets pass.
    scene()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene());
    scene()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene());
    open(PackKinds::GOLD);
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    // A point near the screen's corner, away from the buttons: the pop-up must take it without
    // acting on it.
    view->handleTouchBegin(0, 10, 10);
    view->handleTouchEnd(0, 10, 10);
    press(KeyCodes::LEFT);
    press(KeyCodes::MENU);
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(granted.empty()) << "a touch beside the button grants nothing";
}
