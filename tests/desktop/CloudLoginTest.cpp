/*
 * Runs the desktop's cloud account work end to end against a local CloudServer. The first fixture
 * drives CloudLogin directly; the second goes through AccountPanel by keys, touch and the
 * on-screen keyboard, with the bridge passing AccountRequests to CloudAccountActions. Nothing is
 * awaited by blocking: helpers run director frames until a login state, a toast or a stored save
 * turns up, and give up after 20 seconds of real time. Results are judged by the local store, the
 * token JavaCall reports, the requests the server received and the log, which must not contain a
 * password.
 */
#include "desktop/CloudLogin.h"

#include "desktop/CloudAccountActions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "desktop/AccountRequest.h"
#include "desktop/DesktopHostBridge.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/TextEntry.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextField.h"
#include "engine/scene/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/support/ScratchDataDir.h"
#include "game/data/DataInit.h"
#include "game/host/JavaCall.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/KeyCodes.h"
#include "game/player/AccountPanel.h"
#include "game/player/NetworkHelper.h"
#include "game/player/OnScreenKeyboard.h"
#include "game/player/Userdata.h"
#include "tests/game/player/CloudServer.h"

namespace kelvane {
namespace {

// Long enough for the service's minimum of 8 characters, and distinctive enough that finding it in
// the log can only mean it was written there.
const char* const PASSWORD = "correct horse battery";

// The desktop's start-up login against a local service, with a store of its own.
class CloudLoginTest : public ::testing::Test {
  protected:
    // The shared data is purged before a test reads it, so nothing an earlier test loaded carries
    // over. The uid of -1 stands for nobody logged in; the tests of failed logins check that it is
    // still there.
    void SetUp() override {
        ke::FileUtils::getInstance()->setResourceRoot(std::string(KE_TEST_DIR) + "/fixtures/game/data");
        Userdata::purgeUserdata();
        DataInit::purgeData();
        NetworkHelper::purgeBaseUrl();
        HostBridge::install(&bridge);
        store()->setIntegerForKey("uid", -1);
    }
    // Runs while the fixture's members still exist: the HTTP client and the director let go first,
    // and the installed pointer is cleared before the bridge it points to is destroyed.
    void TearDown() override {
        ke::HttpClient::destroyInstance();
        ke::Director::getInstance()->reset();
        HostBridge::install(nullptr);
        NetworkHelper::purgeBaseUrl();
        Userdata::purgeUserdata();
        DataInit::purgeData();
    }

    static ke::UserDefault* store() { return ke::UserDefault::getInstance(); }

    // Logs in and runs fixed-step frames until the login has finished one way or the other.
    CloudLogin::State logIn(const std::string& name, bool mayRegister,
                            const std::string& password = PASSWORD) {
        // The login lives only as long as this call, so the frames that carry it to its end have
        // to be run here.
        CloudLogin login(bridge, server.url(), {name, password, mayRegister});
        login.start();
        // A login that hangs comes back after 20 seconds in neither end state, so a caller that
        // expects LoggedIn or Failed reports a failure instead of blocking the run.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto finished = [&login] {
            return login.getState() == CloudLogin::State::LoggedIn ||
                   login.getState() == CloudLogin::State::Failed;
        };
        while (!finished() && std::chrono::steady_clock::now() < giveUp) {
            // Game time advances by a fixed 1/60 s per frame whatever the clock says; only the
            // deadline is in real time. The yield gives other threads a turn between frames.
            ke::Director::getInstance()->mainLoop(1.0f / 60.0f);
            std::this_thread::yield();
        }
        return login.getState();
    }

    // Checks the condition before the first frame, so one that already holds costs no frame. False
    // means the 20 seconds ran out.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            ke::Director::getInstance()->mainLoop(1.0f / 60.0f);
            std::this_thread::yield();
        }
        return true;
    }

    // The log is closed before it is read, so that what was written is in the file. Call it at the
    // end of a test, once the lines of interest have been logged.
    std::string logText() {
        ke::closeLogFile();
        std::ifstream file(data.file("log.txt"));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The declaration order counts: the bridge is built from the server's URL, so the server has
    // to come before it. Destruction runs the other way round, which leaves the scratch directory
    // until last.
    ke::test::ScratchDataDir data;
    CloudServer server;
    DesktopHostBridge bridge{server.url()};
};

TEST_F(CloudLoginTest, AKnownAccountGetsItsSaveFromTheService) {
    server.addAccount("kim", PASSWORD, 31);
    server.store(31, R"({"money":4321,"lastlevel":9})");
    ASSERT_EQ(logIn("kim", false), CloudLogin::State::LoggedIn);

    EXPECT_EQ(store()->getIntegerForKey("uid", -1), 31);
    EXPECT_EQ(Userdata::sharedUserdata()->money, 4321);
    EXPECT_EQ(DataInit::sharedData()->getLastLevel(), 9);
    const std::string token = JavaCall::getAuthToken();
    EXPECT_FALSE(token.empty());
    // Exactly two requests: the login, then the fetch of the save, which must carry the token the
    // login handed out.
    const std::vector<CloudServer::Received> sent = server.received();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].path, "/api/account/login");
    // Compared as parsed JSON, so the order of the keys in the body does not matter.
    EXPECT_EQ(nlohmann::json::parse(sent[0].body), (nlohmann::json{{"name", "kim"}, {"password", PASSWORD}}));
    EXPECT_EQ(sent[1].path, "/api/player/kv/query");
    EXPECT_EQ(sent[1].authorization, "Bearer " + token);

    const std::string log = logText();
    // Finding this line shows that the log was really read, which gives the two absences below
    // their meaning.
    EXPECT_NE(log.find("cloud: logging in as kim"), std::string::npos);
    EXPECT_EQ(log.find(PASSWORD), std::string::npos);
    EXPECT_EQ(log.find(token), std::string::npos);
}

// The registration is the second request, at index 1, not the first. The fresh save reaches the
// service some time after the login has finished, so the test keeps running frames until the
// server has stored it.
TEST_F(CloudLoginTest, ANewAccountIsRegisteredWhenAskedAndStartsAFreshCloudSave) {
    ASSERT_EQ(logIn("newcomer", true), CloudLogin::State::LoggedIn);
    const int uid = store()->getIntegerForKey("uid", -1);
    EXPECT_EQ(uid, 100);  // the first id the service gives out
    EXPECT_EQ(server.received().at(1).path, "/api/account/register");
    ASSERT_TRUE(pumpUntil([&] { return server.stored(uid).has_value(); }));
    EXPECT_EQ(nlohmann::json::parse(*server.stored(uid))["money"], 1200);
    EXPECT_EQ(logText().find(PASSWORD), std::string::npos);
}

// One account has another password and the other does not exist; both logins must fail without
// touching the local save.
TEST_F(CloudLoginTest, ARefusedLoginLeavesTheGameOnTheLocalSave) {
    server.addAccount("kim", "another password", 31);
    store()->setIntegerForKey("money", 55);
    EXPECT_EQ(logIn("kim", false), CloudLogin::State::Failed);
    EXPECT_EQ(logIn("stranger", false), CloudLogin::State::Failed);
    EXPECT_EQ(server.received().size(), 2u);  // two logins, nothing else
    // The default of 0 differs from the expected -1, so a uid that had been removed from the store
    // would be noticed too.
    EXPECT_EQ(store()->getIntegerForKey("uid", 0), -1);
    EXPECT_EQ(store()->getIntegerForKey("money", 0), 55);
    EXPECT_EQ(JavaCall::getAuthToken(), "");
}

// The password has 5 characters where the service wants 8. The service's own wording has to reach
// the log together with the code.
TEST_F(CloudLoginTest, ARefusedRegistrationTellsTheReasonTheServiceGives) {
    EXPECT_EQ(logIn("newcomer", true, "short"), CloudLogin::State::Failed);
    EXPECT_EQ(server.received().size(), 2u);
    EXPECT_EQ(store()->getIntegerForKey("uid", 0), -1);
    const std::string log = logText();
    EXPECT_NE(log.find("registering was refused: a password has at least 8 characters (code 400)"),
              std::string::npos)
        << log;
}

// The password is accepted here and only the fetch of the save fails with 500. The login must then
// count as failed as a whole, with uid and money as they were, so the game never runs under an
// account whose save it could not get.
TEST_F(CloudLoginTest, AFailedFetchDoesNotHandOverTheLogin) {
    server.addAccount("kim", PASSWORD, 31);
    server.answerWith({500, R"({"code":500})"});  // the key-value paths only
    store()->setIntegerForKey("money", 55);
    EXPECT_EQ(logIn("kim", false), CloudLogin::State::Failed);
    EXPECT_EQ(store()->getIntegerForKey("uid", 0), -1);
    EXPECT_EQ(store()->getIntegerForKey("money", 0), 55);
}

// The account panel as a player uses it, carried out by the desktop against the local service: the
// panel on a running scene with the shipped pictures, typed into, tapped and pressed.
class CloudAccountPanelTest : public CloudLoginTest {
  protected:
    // Builds on the base SetUp, which has already installed the bridge. The resource root is then
    // switched from the test data to the shipped resources, because the panel needs the real
    // pictures, and the director is reset before it gets the scene.
    void SetUp() override {
        CloudLoginTest::SetUp();
        ke::FileUtils::getInstance()->setResourceRoot(KE_RESOURCES_DIR);
        ke::Director::getInstance()->reset();
        scene = ke::Scene::create();
        ke::Director::getInstance()->runWithScene(scene);
        frame();
        // Account requests the panel makes through the host end up in actions, which works on the
        // same bridge and so leaves its toasts where toasts() finds them.
        bridge.setAccountActions([this](const AccountRequest& request) { actions.run(request); });
    }
    // The two variables are cleared even though one test alone sets them, since they belong to the
    // process and would prefill the panel in later tests. The picture caches go after the base
    // TearDown has reset the director.
    void TearDown() override {
        unsetenv("KELVANE_CLOUD_ACCOUNT");
        unsetenv("KELVANE_CLOUD_PASSWORD");
        CloudLoginTest::TearDown();
        ke::SpriteFrameCache::destroyInstance();
        ke::TextureCache::destroyInstance();
        // Open fonts belong to SDL_ttf, which the leak check would otherwise blame on the test.
        ke::TextRasterizer::shutdown();
    }
    static void frame() { ke::Director::getInstance()->mainLoop(1.0f / 60.0f); }
    static ke::GLView* view() { return ke::Director::getInstance()->getOpenGLView(); }

    // Forty frames of 1/60 s are about 0.67 s of game time. Keys and taps are sent only after
    // that, when the panel stands at its final place and screenPoint gives a position that stays
    // put.
    AccountPanel* open() {
        auto* panel = AccountPanel::create();
        scene->addChild(panel);
        for (int i = 0; i < 40; ++i) frame();  // slid in
        return panel;
    }
    // Down and up get a frame each, so the game sees a key held for one frame rather than both
    // changes at once.
    static void press(int key) {
        view()->handleKeyPressed(key);
        frame();
        view()->handleKeyReleased(key);
        frame();
    }
    static void tap(ke::Node* node) {
        const ke::Vec2 at = KeyCodeHelper::screenPoint(node);
        view()->handleTouchBegin(0, at.x, at.y);
        frame();
        view()->handleTouchEnd(0, at.x, at.y);
        frame();
    }
    // Taps the field, erases what it holds with Backspace and types the text.
    static void retype(AccountPanel* panel, const char* field, const std::string& text) {
        // The tap has to give this field the keyboard first: TextEntry acts on whichever field has
        // it, and the loop ends only once the erasing has emptied this one.
        tap(panel->getField(field));
        while (!panel->getField(field)->getText().empty()) ke::TextEntry::erase();
        ke::TextEntry::insert(text);
    }
    // Runs frames until the host has told the outcome of the press and gives that toast (a login
    // may bring the game's own toast after it).
    std::string outcome(size_t before) {
        // The caller takes the toast count before pressing, because the answer may already come
        // during the frames of the press. With 2 toasts before and 4 after, the result is the one
        // at index 2, the first new one; on a timeout it is empty.
        EXPECT_TRUE(pumpUntil([&] { return toasts().size() > before; }));
        return toasts().size() > before ? toasts()[before] : "";
    }
    // For buttons that need nothing typed: opens a fresh panel, taps the button and returns the
    // toast that follows.
    std::string pressOn(const char* button) {
        const size_t before = toasts().size();
        AccountPanel* panel = open();
        tap(panel->getButton(button));
        return outcome(before);
    }
    // Picks the toasts out of the bridge's record of host calls; the prefix "toast: " is 7
    // characters long, hence substr(7).
    std::vector<std::string> toasts() const {
        std::vector<std::string> lines;
        for (const std::string& line : bridge.getLines())
            if (line.rfind("toast: ", 0) == 0) lines.push_back(line.substr(7));
        return lines;
    }

    CloudAccountActions actions{bridge};
    ke::Scene* scene = nullptr;
};

// Submitting a field moves the focus on: from the name to the password, then to the login button.
// RIGHT leads from there to the button that registers.
TEST_F(CloudAccountPanelTest, ByKeysRegisterLogOutAndLogInAgain) {
    AccountPanel* panel = open();
    ASSERT_STREQ(panel->getFocus(), AccountPanel::NAME_FIELD);
    ke::TextEntry::insert("kim");
    ke::TextEntry::submit();
    ke::TextEntry::insert(PASSWORD);
    ke::TextEntry::submit();
    ASSERT_STREQ(panel->getFocus(), AccountPanel::LOGIN);
    press(KeyCodes::RIGHT);
    size_t before = toasts().size();
    press(KeyCodes::DPAD_CENTER);
    EXPECT_EQ(outcome(before), "Logged in as kim");
    EXPECT_EQ(JavaCall::getAccountName(), "kim");
    EXPECT_EQ(server.received().at(1).path, "/api/account/register");

    // A new panel is opened after an action, and the old pointer is not used again.
    panel = open();
    EXPECT_EQ(panel->getStatus(), "Logged in as kim");
    EXPECT_EQ(panel->getField(AccountPanel::NAME_FIELD)->getText(), "kim");
    EXPECT_EQ(panel->getField(AccountPanel::PASSWORD_FIELD)->getText(), "") << "the password is not kept";
    press(KeyCodes::UP);
    press(KeyCodes::RIGHT);
    ASSERT_STREQ(panel->getFocus(), AccountPanel::LOGOUT);
    before = toasts().size();
    press(KeyCodes::ENTER);
    EXPECT_EQ(outcome(before), "Logged out");
    EXPECT_EQ(JavaCall::getAuthToken(), "");

    panel = open();
    ke::TextEntry::insert("kim");
    ke::TextEntry::submit();
    ke::TextEntry::insert(PASSWORD);
    ke::TextEntry::submit();
    before = toasts().size();
    // No arrow key this time: submitting the password left the focus on the login button, so ENTER
    // logs in to the account registered above.
    press(KeyCodes::ENTER);
    EXPECT_EQ(outcome(before), "Logged in as kim");
    EXPECT_EQ(logText().find(PASSWORD), std::string::npos);
}

// Starts with a wrong password and a password change without a login, then logs in and tries the
// change in four ways.
TEST_F(CloudAccountPanelTest, ByTouchLogInAndChangeThePassword) {
    const char* const next = "a longer new password";
    server.addAccount("kim", PASSWORD, 31);
    AccountPanel* panel = open();
    retype(panel, AccountPanel::NAME_FIELD, "kim");
    retype(panel, AccountPanel::PASSWORD_FIELD, "not the password");
    size_t before = toasts().size();
    tap(panel->getButton(AccountPanel::LOGIN));
    EXPECT_EQ(outcome(before), "Cloud account: the login was refused with code 401");
    EXPECT_EQ(pressOn(AccountPanel::PASSWORD), "Log in first to change the password");

    panel = open();
    retype(panel, AccountPanel::NAME_FIELD, "kim");
    retype(panel, AccountPanel::PASSWORD_FIELD, PASSWORD);
    before = toasts().size();
    tap(panel->getButton(AccountPanel::LOGIN));
    EXPECT_EQ(outcome(before), "Logged in as kim");
    EXPECT_EQ(store()->getIntegerForKey("uid", -1), 31);
    const std::string token = JavaCall::getAuthToken();

    struct Case {
        const char* password;
        const char* newPassword;
        const char* toast;
    };
    // The order matters: the first three rows leave the password as it is, so the next row can
    // still start from PASSWORD. The row that succeeds has to be last, as PASSWORD is no longer
    // right after it.
    for (const Case& c : {Case{PASSWORD, "", "Type the password and the new password first"},
                          Case{PASSWORD, "short", "The password was not changed: a password has at least 8 characters"},
                          Case{"not the password", next, "The password was not changed: wrong password"},
                          Case{PASSWORD, next, "Password changed"}}) {
        SCOPED_TRACE(c.toast);
        panel = open();
        retype(panel, AccountPanel::PASSWORD_FIELD, c.password);
        retype(panel, AccountPanel::NEW_PASSWORD_FIELD, c.newPassword);
        before = toasts().size();
        tap(panel->getButton(AccountPanel::PASSWORD));
        EXPECT_EQ(outcome(before), c.toast);
    }
    EXPECT_NE(JavaCall::getAuthToken(), token) << "this device carries on with the token it was handed";
    // The last request is still the successful change, since no request has followed it; it
    // carries both the old and the new password.
    EXPECT_EQ(nlohmann::json::parse(server.received().back().body),
              (nlohmann::json{{"password", PASSWORD}, {"newPassword", next}}));
    // Logging out and in again with the new password shows that the service really took the
    // change, not just that the toast said so.
    EXPECT_EQ(pressOn(AccountPanel::LOGOUT), "Logged out");
    panel = open();
    retype(panel, AccountPanel::NAME_FIELD, "kim");
    retype(panel, AccountPanel::PASSWORD_FIELD, next);
    before = toasts().size();
    tap(panel->getButton(AccountPanel::LOGIN));
    EXPECT_EQ(outcome(before), "Logged in as kim");
    const std::string log = logText();
    EXPECT_EQ(log.find(PASSWORD), std::string::npos);
    EXPECT_EQ(log.find(next), std::string::npos);
}

TEST_F(CloudAccountPanelTest, TheRemoteRegistersWithTheOnScreenKeyboardAndDeletes) {
    AccountPanel* panel = open();
    // Types with the arrow-key remote alone: the centre key opens the keyboard for the focused
    // field and then presses the chosen keys. DONE moves the focus on, so two calls in a row fill
    // name and password. It captures panel by reference and therefore works on the newest panel
    // after a reassignment. A failed ASSERT leaves only this lambda, not the test.
    auto typeOnScreen = [&](const std::string& text) {
        press(KeyCodes::DPAD_CENTER);
        ASSERT_NE(panel->getKeyboard(), nullptr);
        for (char c : text) {
            ASSERT_TRUE(panel->getKeyboard()->focusKey(std::string(1, c))) << c;
            press(KeyCodes::DPAD_CENTER);
        }
        ASSERT_TRUE(panel->getKeyboard()->focusKey(OnScreenKeyboard::DONE));
        press(KeyCodes::DPAD_CENTER);
    };
    typeOnScreen("ann");
    typeOnScreen("ann.secret-1");
    ASSERT_STREQ(panel->getFocus(), AccountPanel::LOGIN);
    press(KeyCodes::DPAD_RIGHT);
    size_t before = toasts().size();
    press(KeyCodes::DPAD_CENTER);
    EXPECT_EQ(outcome(before), "Logged in as ann");

    panel = open();
    press(KeyCodes::DPAD_LEFT);
    ASSERT_STREQ(panel->getFocus(), "delete");  // a library header makes DELETE a macro
    press(KeyCodes::DPAD_CENTER);
    // Delete is pressed twice and the toasts are counted between the two, so the outcome read is
    // that of the second press.
    before = toasts().size();
    press(KeyCodes::DPAD_CENTER);
    EXPECT_EQ(outcome(before), "Type the account's password to delete it");

    panel = open();
    // Three steps up lead from the delete button's panel to the password field, and after typing
    // three steps down lead back to delete.
    for (int i = 0; i < 3; ++i) press(KeyCodes::DPAD_UP);
    ASSERT_STREQ(panel->getFocus(), AccountPanel::PASSWORD_FIELD);
    typeOnScreen("ann.secret-1");
    for (int key : {KeyCodes::DPAD_DOWN, KeyCodes::DPAD_DOWN, KeyCodes::DPAD_DOWN}) press(key);
    ASSERT_STREQ(panel->getFocus(), "delete");  // a library header makes DELETE a macro
    press(KeyCodes::DPAD_CENTER);
    before = toasts().size();
    press(KeyCodes::DPAD_CENTER);
    EXPECT_EQ(outcome(before), "Account deleted");
    EXPECT_EQ(JavaCall::getAccountName(), "");
}

TEST_F(CloudAccountPanelTest, TheFieldsStartFromWhatTheProgramWasGiven) {
    // Set before the panel is opened, because the fields are filled from them. With both filled,
    // the focus starts on the login button and a single ENTER is enough.
    setenv("KELVANE_CLOUD_ACCOUNT", "kim", 1);
    setenv("KELVANE_CLOUD_PASSWORD", PASSWORD, 1);
    server.addAccount("kim", PASSWORD, 31);
    AccountPanel* panel = open();
    EXPECT_STREQ(panel->getFocus(), AccountPanel::LOGIN);
    size_t before = toasts().size();
    press(KeyCodes::ENTER);
    EXPECT_EQ(outcome(before), "Logged in as kim");
}

// Both presses are answered on the desktop itself; the empty request list shows that the service
// was not asked.
TEST_F(CloudAccountPanelTest, WithoutANameOrPasswordNothingIsSent) {
    EXPECT_EQ(pressOn(AccountPanel::LOGIN), "Type the account name and the password first");
    EXPECT_EQ(pressOn(AccountPanel::LOGOUT), "Not logged in");
    EXPECT_TRUE(server.received().empty());
}

}  // namespace
}  // namespace kelvane
