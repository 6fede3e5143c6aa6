// The account panel the title's account button opens, played with the remote, the keyboard and by
// touch.
#include "game/player/AccountPanel.h"

#include <gtest/gtest.h>

#include "engine/platform/TextEntry.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/TextField.h"
#include "game/navigation/KeyCodes.h"
#include "game/player/OnScreenKeyboard.h"
#include "game/player/Userdata.h"
#include "tests/game/screens/title/TitleFixture.h"

namespace {

// Fixture that opens the panel the way a player does, through the title's account button. Results
// are read from the calls recorded by the host, since the panel hands its work over to the host
// instead of logging in by itself.
class AccountPanelTest : public TitleFixture {
  protected:
    // One accountAction call; the fields stand in the order of the call's arguments.
    struct Asked {
        std::string action, name, password, newPassword;
        // Lets whole calls be compared in one expectation, so a wrong or surplus argument fails
        // along with a wrong action.
        bool operator==(const Asked&) const = default;
    };

    AccountPanel* open() {
        // Cleared before the title is built, so that it comes up as for a returning player.
        Userdata::sharedUserdata()->firstGame = false;
        title = showTitle();
        tap(title->getControl(TitleControl::Account));
        // Gives null when the panel did not open, which is why the tests assert on it first.
        // `title` is replaced on each call and refers to the latest title screen.
        return dynamic_cast<AccountPanel*>(title->getChildByName(WelcometoGame::ACCOUNT_PANEL));
    }
    // The actions the host was asked for, with what came along, in order.
    std::vector<Asked> asked() const {
        std::vector<Asked> calls;
        for (const auto& call : host.calls) {
            if (call.method != "accountAction") continue;
            // Both `at` and `get` throw on a missing argument or one that is not a string, so a
            // changed call signature fails the test instead of passing unseen.
            auto text = [&](std::size_t i) { return std::get<std::string>(call.args.at(i)); };
            calls.push_back({text(0), text(1), text(2), text(3)});
        }
        return calls;
    }
    // For tests where the action matters and the texts that went with it do not.
    std::vector<std::string> actions() const {
        std::vector<std::string> names;
        for (const Asked& a : asked()) names.push_back(a.action);
        return names;
    }
    bool panelGone() {
        // A full second, to outlast the closing slide, before the title's children are searched by
        // name. open() must have run, as `title` is null until then.
        advance(1.0f);
        return title->getChildByName(WelcometoGame::ACCOUNT_PANEL) == nullptr;
    }

    WelcometoGame* title = nullptr;
};

TEST_F(AccountPanelTest, EachButtonAsksTheHostForItsActionWithWhatItNeedsAndCloses) {
    // The host's suggestions are keyed by the name of the method that asks for them; the panel
    // uses them to fill in its fields.
    host.suggested = {{"getSuggestedAccount", "kim"}, {"getSuggestedPassword", "old secret"},
                      {"getSuggestedNewPassword", "new secret"}};
    struct Case {
        std::vector<int> keys;
        Asked expected;
    };
    // Keys are counted from Log in, where the focus starts. Each action sends only what it needs:
    // logging out passes three empty strings, and a password change leaves out the name.
    const Case cases[] = {{{}, {"login", "kim", "old secret", ""}},
                          {{KeyCodes::RIGHT}, {"register", "kim", "old secret", ""}},
                          {{KeyCodes::RIGHT, KeyCodes::RIGHT}, {"logout", "", "", ""}},
                          {{KeyCodes::UP, KeyCodes::RIGHT}, {"password", "", "old secret", "new secret"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.action);
        // asked() reads the whole log, so the calls of the previous case have to go first.
        host.calls.clear();
        AccountPanel* panel = open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getStatus(), AccountPanel::NOT_LOGGED_IN);
        EXPECT_STREQ(panel->getFocus(), AccountPanel::LOGIN) << "both fields were filled in";
        for (int key : c.keys) press(key);
        press(KeyCodes::DPAD_CENTER);
        EXPECT_EQ(asked(), std::vector<Asked>{c.expected});
        // Checked at once, while the panel is still there: the passwords must be gone from the
        // fields before the closing slide, not merely with the panel.
        EXPECT_EQ(panel->getField(AccountPanel::PASSWORD_FIELD)->getText(), "") << "wiped once handed over";
        EXPECT_EQ(panel->getField(AccountPanel::NEW_PASSWORD_FIELD)->getText(), "");
        EXPECT_TRUE(panelGone());
        EXPECT_FALSE(ke::TextEntry::active());
    }
}

TEST_F(AccountPanelTest, TypedTextGoesToTheFocusedFieldAndAPasswordShowsAsDots) {
    AccountPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    ASSERT_STREQ(panel->getFocus(), AccountPanel::NAME_FIELD) << "nothing was filled in";
    // Four letters less the one erased leaves "kim", the name expected in the request at the end.
    ke::TextEntry::insert("kimm");
    ke::TextEntry::erase();
    ke::TextEntry::submit();  // Enter: on to the password
    EXPECT_STREQ(panel->getFocus(), AccountPanel::PASSWORD_FIELD);
    ke::TextEntry::insert("hunter22");
    ke::TextField* password = panel->getField(AccountPanel::PASSWORD_FIELD);
    // The mask is a string, not a single char, so it is appended once per typed character:
    // "hunter22" gives eight of them.
    std::string dots;
    for (int i = 0; i < 8; ++i) dots += ke::TextField::kMask;
    EXPECT_EQ(password->getShownText(), dots);
    ke::TextEntry::submit();  // logged out: on to Log in
    EXPECT_STREQ(panel->getFocus(), AccountPanel::LOGIN);
    EXPECT_FALSE(ke::TextEntry::active()) << "a button does not take the typing";
    // TAB steps to the next control just as the remote's keys do, and ENTER then presses it.
    press(KeyCodes::TAB);
    EXPECT_STREQ(panel->getFocus(), AccountPanel::REGISTER);
    press(KeyCodes::ENTER);
    // The extra parentheses keep the commas of the braced list from being read as macro arguments.
    EXPECT_EQ(asked(), (std::vector<Asked>{{"register", "kim", "hunter22", ""}}));
}

TEST_F(AccountPanelTest, TheRemoteTypesWithTheOnScreenKeyboard) {
    AccountPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    press(KeyCodes::DPAD_CENTER);  // OK on a field opens the keyboard
    OnScreenKeyboard* keyboard = panel->getKeyboard();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->getFocusedKey(), "1");
    // a, n, n, a stray x erased, then done.
    for (int key : {KeyCodes::DPAD_DOWN, KeyCodes::DPAD_DOWN}) press(key);
    EXPECT_EQ(keyboard->getFocusedKey(), "a");
    press(KeyCodes::DPAD_CENTER);
    // Down from "a" lands on "z", and five steps right pass x, c, v and b to reach "n".
    press(KeyCodes::DPAD_DOWN);
    for (int i = 0; i < 5; ++i) press(KeyCodes::DPAD_RIGHT);
    EXPECT_EQ(keyboard->getFocusedKey(), "n");
    press(KeyCodes::DPAD_CENTER);
    // The focus stays on a key after it types, so a second press repeats the letter.
    press(KeyCodes::DPAD_CENTER);
    // Four steps back from "n", over b, v and c, to "x".
    press(KeyCodes::DPAD_LEFT);
    press(KeyCodes::DPAD_LEFT);
    press(KeyCodes::DPAD_LEFT);
    press(KeyCodes::DPAD_LEFT);
    EXPECT_EQ(keyboard->getFocusedKey(), "x");
    press(KeyCodes::DPAD_CENTER);
    press(KeyCodes::DPAD_DOWN);  // to the key below: the shift key
    EXPECT_EQ(keyboard->getFocusedKey(), OnScreenKeyboard::SHIFT);
    press(KeyCodes::DPAD_RIGHT);
    EXPECT_EQ(keyboard->getFocusedKey(), OnScreenKeyboard::SPACE);
    press(KeyCodes::DPAD_RIGHT);
    EXPECT_EQ(keyboard->getFocusedKey(), OnScreenKeyboard::ERASE);
    // The field held "annx" by now; erasing takes off the last letter and leaves "ann".
    press(KeyCodes::DPAD_CENTER);
    EXPECT_EQ(panel->getField(AccountPanel::NAME_FIELD)->getText(), "ann");
    press(KeyCodes::DPAD_RIGHT);
    press(KeyCodes::DPAD_RIGHT);  // no further than the last key
    EXPECT_EQ(keyboard->getFocusedKey(), OnScreenKeyboard::DONE);
    press(KeyCodes::DPAD_CENTER);
    EXPECT_EQ(panel->getKeyboard(), nullptr) << "done closes the keyboard";
    EXPECT_STREQ(panel->getFocus(), AccountPanel::PASSWORD_FIELD);

    // Shift types capitals; Back closes the keyboard and leaves the panel open.
    press(KeyCodes::DPAD_CENTER);
    // Fetched again because the first keyboard is gone; each opening has to be asked for through
    // the panel.
    keyboard = panel->getKeyboard();
    ASSERT_NE(keyboard, nullptr);
    // Jumps straight to a key instead of walking there, and returns false when the keyboard has no
    // such key.
    ASSERT_TRUE(keyboard->focusKey(OnScreenKeyboard::SHIFT));
    press(KeyCodes::DPAD_CENTER);
    EXPECT_TRUE(keyboard->isShifted());
    // The letter keys are looked up by their capital labels, and one press of shift holds for both
    // letters.
    for (const char* key : {"P", OnScreenKeyboard::SPACE, "W"}) {
        ASSERT_TRUE(keyboard->focusKey(key)) << key;
        press(KeyCodes::DPAD_CENTER);
    }
    // Back goes to the keyboard first. The text typed so far stays in the field, and the panel is
    // not closing.
    press(KeyCodes::BACK);
    EXPECT_EQ(panel->getKeyboard(), nullptr);
    EXPECT_FALSE(panel->isClosing());
    EXPECT_EQ(panel->getField(AccountPanel::PASSWORD_FIELD)->getText(), "P W");
}

TEST_F(AccountPanelTest, OnScreenKeysTakeTapsToo) {
    AccountPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    // Taps are aimed at screen positions, so the panel must be at rest before its keys are hit.
    advance(0.5f);  // slid in
    press(KeyCodes::DPAD_CENTER);
    ASSERT_NE(panel->getKeyboard(), nullptr);
    // The done key has to come last: it closes the keyboard, and getKeyboard would give null for a
    // further key.
    for (const char* key : {"k", "i", "m", OnScreenKeyboard::DONE}) tap(panel->getKeyboard()->getKey(key));
    EXPECT_EQ(panel->getField(AccountPanel::NAME_FIELD)->getText(), "kim");
    EXPECT_STREQ(panel->getFocus(), AccountPanel::PASSWORD_FIELD);
}

TEST_F(AccountPanelTest, DeletingTakesASecondPress) {
    // A name from the host means that somebody is logged in, which puts the first focus on Close
    // instead of on a field.
    host.accountName = "anna";
    AccountPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    ASSERT_STREQ(panel->getFocus(), AccountPanel::CLOSE);
    press(KeyCodes::LEFT);
    ASSERT_STREQ(panel->getFocus(), AccountPanel::DELETE);
    press(KeyCodes::ENTER);
    // The first press merely changes the button's text into a question; the host hears nothing
    // until the second.
    EXPECT_TRUE(asked().empty());
    EXPECT_EQ(panel->getButtonText(AccountPanel::DELETE), AccountPanel::CONFIRM_DELETE);
    press(KeyCodes::ENTER);
    EXPECT_EQ(actions(), std::vector<std::string>{"delete"});
    EXPECT_TRUE(panelGone());
}

TEST_F(AccountPanelTest, ALoggedInPlayerSeesTheNameAndBackClosesWithoutAnAction) {
    host.accountName = "anna";
    // A suggestion that differs from the logged-in name, to show that the real name wins.
    host.suggested["getSuggestedAccount"] = "someone else";
    AccountPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getStatus(), "Logged in as anna");
    EXPECT_EQ(panel->getField(AccountPanel::NAME_FIELD)->getText(), "anna");
    EXPECT_STREQ(panel->getFocus(), AccountPanel::CLOSE);
    // Remembered so that the UP and BACK pressed on the panel can be shown not to have moved the
    // title's focus underneath.
    const TitleControl before = title->getFocus();
    press(KeyCodes::UP);
    EXPECT_STREQ(panel->getFocus(), AccountPanel::REGISTER);
    press(KeyCodes::BACK);
    EXPECT_TRUE(panelGone());
    EXPECT_TRUE(asked().empty());
    EXPECT_EQ(title->getFocus(), before) << "the title heard none of the panel's keys";
}

TEST_F(AccountPanelTest, TouchesGoToThePanelAndNotToTheTitleBelow) {
    AccountPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    advance(0.5f);  // slid in
    tap(panel->getField(AccountPanel::PASSWORD_FIELD));
    EXPECT_STREQ(panel->getFocus(), AccountPanel::PASSWORD_FIELD);
    // Typed text goes to whichever field was tapped last, so the password can be entered before
    // the name.
    ke::TextEntry::insert("secret pass");
    tap(panel->getField(AccountPanel::NAME_FIELD));
    ke::TextEntry::insert("kim");
    tap(panel->getButton(AccountPanel::LOGIN));
    EXPECT_EQ(asked(), (std::vector<Asked>{{"login", "kim", "secret pass", ""}}));
    EXPECT_TRUE(panelGone());
    // No map was requested, so none of the taps reached the title's own controls through the
    // panel.
    EXPECT_TRUE(mapRequests().empty());
}

}  // namespace
