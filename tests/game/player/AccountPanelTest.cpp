// The account panel the title's account button opens, played with the remote and by touch.
#include "game/player/AccountPanel.h"

#include <gtest/gtest.h>

#include "engine/scene/MenuItemSprite.h"
#include "game/navigation/KeyCodes.h"
#include "game/player/Userdata.h"
#include "tests/game/screens/title/TitleFixture.h"

namespace {

class AccountPanelTest : public TitleFixture {
  protected:
    AccountPanel* open() {
        Userdata::sharedUserdata()->firstGame = false;
        title = showTitle();
        tap(title->getControl(TitleControl::Account));
        return dynamic_cast<AccountPanel*>(title->getChildByName(WelcometoGame::ACCOUNT_PANEL));
    }
    // The actions the host was asked for, in order.
    std::vector<std::string> actions() const {
        std::vector<std::string> asked;
        for (const auto& call : host.calls)
            if (call.method == "accountAction") asked.push_back(std::get<std::string>(call.args.at(0)));
        return asked;
    }
    bool panelGone() {
        advance(1.0f);
        return title->getChildByName(WelcometoGame::ACCOUNT_PANEL) == nullptr;
    }

    WelcometoGame* title = nullptr;
};

TEST_F(AccountPanelTest, EachButtonAsksTheHostForItsActionAndCloses) {
    struct Case {
        std::vector<int> keys;
        const char* action;
    };
    const Case cases[] = {{{}, "login"},
                          {{KeyCodes::RIGHT}, "register"},
                          {{KeyCodes::RIGHT, KeyCodes::DOWN}, "password"},
                          {{KeyCodes::DOWN, KeyCodes::DOWN}, "logout"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        host.calls.clear();
        AccountPanel* panel = open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getStatus(), AccountPanel::NOT_LOGGED_IN);
        for (int key : c.keys) press(key);
        press(KeyCodes::DPAD_CENTER);
        EXPECT_EQ(actions(), std::vector<std::string>{c.action});
        EXPECT_TRUE(panelGone());
    }
}

TEST_F(AccountPanelTest, DeletingTakesASecondPress) {
    AccountPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 3; ++i) press(KeyCodes::DOWN);
    ASSERT_STREQ(panel->getFocus(), AccountPanel::DELETE);
    press(KeyCodes::ENTER);
    EXPECT_TRUE(actions().empty());
    EXPECT_EQ(panel->getButtonText(AccountPanel::DELETE), AccountPanel::CONFIRM_DELETE);
    press(KeyCodes::ENTER);
    EXPECT_EQ(actions(), std::vector<std::string>{"delete"});
    EXPECT_TRUE(panelGone());
}

TEST_F(AccountPanelTest, ALoggedInPlayerSeesTheNameAndBackClosesWithoutAnAction) {
    host.accountName = "anna";
    AccountPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getStatus(), "Logged in as anna");
    EXPECT_STREQ(panel->getFocus(), AccountPanel::CLOSE);
    const TitleControl before = title->getFocus();
    press(KeyCodes::UP);
    EXPECT_STREQ(panel->getFocus(), AccountPanel::DELETE);
    press(KeyCodes::BACK);
    EXPECT_TRUE(panelGone());
    EXPECT_TRUE(actions().empty());
    EXPECT_EQ(title->getFocus(), before) << "the title heard none of the panel's keys";
}

TEST_F(AccountPanelTest, TouchesGoToThePanelAndNotToTheTitleBelow) {
    AccountPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    advance(0.5f);  // slid in
    tap(panel->getButton(AccountPanel::PASSWORD));
    EXPECT_EQ(actions(), std::vector<std::string>{"password"});
    EXPECT_TRUE(panelGone());
    EXPECT_TRUE(mapRequests().empty());
}

}  // namespace
