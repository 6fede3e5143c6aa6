#include "desktop/CloudLogin.h"

#include "desktop/CloudAccountActions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "desktop/DesktopHostBridge.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/support/ScratchDataDir.h"
#include "game/data/DataInit.h"
#include "game/host/JavaCall.h"
#include "game/player/NetworkHelper.h"
#include "game/player/Userdata.h"
#include "tests/game/player/CloudServer.h"

namespace kelvane {
namespace {

const char* const PASSWORD = "correct horse battery";

// The desktop's start-up login against a local service, with a store of its own.
class CloudLoginTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ke::FileUtils::getInstance()->setResourceRoot(std::string(KE_TEST_DIR) + "/fixtures/game/data");
        Userdata::purgeUserdata();
        DataInit::purgeData();
        NetworkHelper::purgeBaseUrl();
        HostBridge::install(&bridge);
        store()->setIntegerForKey("uid", -1);
    }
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
        CloudLogin login(bridge, server.url(), {name, password, mayRegister});
        login.start();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto finished = [&login] {
            return login.getState() == CloudLogin::State::LoggedIn ||
                   login.getState() == CloudLogin::State::Failed;
        };
        while (!finished() && std::chrono::steady_clock::now() < giveUp) {
            ke::Director::getInstance()->mainLoop(1.0f / 60.0f);
            std::this_thread::yield();
        }
        return login.getState();
    }

    bool pumpUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            ke::Director::getInstance()->mainLoop(1.0f / 60.0f);
            std::this_thread::yield();
        }
        return true;
    }

    std::string logText() {
        ke::closeLogFile();
        std::ifstream file(data.file("log.txt"));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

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
    const std::vector<CloudServer::Received> sent = server.received();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].path, "/api/account/login");
    EXPECT_EQ(nlohmann::json::parse(sent[0].body), (nlohmann::json{{"name", "kim"}, {"password", PASSWORD}}));
    EXPECT_EQ(sent[1].path, "/api/player/kv/query");
    EXPECT_EQ(sent[1].authorization, "Bearer " + token);

    const std::string log = logText();
    EXPECT_NE(log.find("cloud: logging in as kim"), std::string::npos);
    EXPECT_EQ(log.find(PASSWORD), std::string::npos);
    EXPECT_EQ(log.find(token), std::string::npos);
}

TEST_F(CloudLoginTest, ANewAccountIsRegisteredWhenAskedAndStartsAFreshCloudSave) {
    ASSERT_EQ(logIn("newcomer", true), CloudLogin::State::LoggedIn);
    const int uid = store()->getIntegerForKey("uid", -1);
    EXPECT_EQ(uid, 100);  // the first id the service gives out
    EXPECT_EQ(server.received().at(1).path, "/api/account/register");
    ASSERT_TRUE(pumpUntil([&] { return server.stored(uid).has_value(); }));
    EXPECT_EQ(nlohmann::json::parse(*server.stored(uid))["money"], 1200);
    EXPECT_EQ(logText().find(PASSWORD), std::string::npos);
}

TEST_F(CloudLoginTest, ARefusedLoginLeavesTheGameOnTheLocalSave) {
    server.addAccount("kim", "another password", 31);
    store()->setIntegerForKey("money", 55);
    EXPECT_EQ(logIn("kim", false), CloudLogin::State::Failed);
    EXPECT_EQ(logIn("stranger", false), CloudLogin::State::Failed);
    EXPECT_EQ(server.received().size(), 2u);  // two logins, nothing else
    EXPECT_EQ(store()->getIntegerForKey("uid", 0), -1);
    EXPECT_EQ(store()->getIntegerForKey("money", 0), 55);
    EXPECT_EQ(JavaCall::getAuthToken(), "");
}

TEST_F(CloudLoginTest, ARefusedRegistrationTellsTheReasonTheServiceGives) {
    EXPECT_EQ(logIn("newcomer", true, "short"), CloudLogin::State::Failed);
    EXPECT_EQ(server.received().size(), 2u);
    EXPECT_EQ(store()->getIntegerForKey("uid", 0), -1);
    const std::string log = logText();
    EXPECT_NE(log.find("registering was refused: a password has at least 8 characters (code 400)"),
              std::string::npos)
        << log;
}

TEST_F(CloudLoginTest, AFailedFetchDoesNotHandOverTheLogin) {
    server.addAccount("kim", PASSWORD, 31);
    server.answerWith({500, R"({"code":500})"});  // the key-value paths only
    store()->setIntegerForKey("money", 55);
    EXPECT_EQ(logIn("kim", false), CloudLogin::State::Failed);
    EXPECT_EQ(store()->getIntegerForKey("uid", 0), -1);
    EXPECT_EQ(store()->getIntegerForKey("money", 0), 55);
}

// The account panel's buttons, as the desktop carries them out.
class CloudAccountPanelTest : public CloudLoginTest {
  protected:
    void SetUp() override {
        CloudLoginTest::SetUp();
        setenv("KELVANE_CLOUD_ACCOUNT", "kim", 1);
        setenv("KELVANE_CLOUD_PASSWORD", PASSWORD, 1);
        bridge.setAccountActions([this](const std::string& action) { actions.run(action); });
    }
    void TearDown() override {
        unsetenv("KELVANE_CLOUD_ACCOUNT");
        unsetenv("KELVANE_CLOUD_PASSWORD");
        unsetenv("KELVANE_CLOUD_NEW_PASSWORD");
        CloudLoginTest::TearDown();
    }
    // Presses a panel button, runs frames until the host has told the outcome and gives that toast
    // (a login may bring the game's own toast after it).
    std::string press(const std::string& action) {
        const size_t before = toasts().size();
        JavaCall::accountAction(action);
        EXPECT_TRUE(pumpUntil([&] { return toasts().size() > before; })) << action;
        return toasts().size() > before ? toasts()[before] : "";
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> lines;
        for (const std::string& line : bridge.getLines())
            if (line.rfind("toast: ", 0) == 0) lines.push_back(line.substr(7));
        return lines;
    }

    CloudAccountActions actions{bridge};
};

TEST_F(CloudAccountPanelTest, LogInThenLogOut) {
    server.addAccount("kim", PASSWORD, 31);
    EXPECT_EQ(JavaCall::getAccountName(), "");
    EXPECT_EQ(press("login"), "Logged in as kim");
    EXPECT_EQ(JavaCall::getAccountName(), "kim");
    EXPECT_EQ(store()->getIntegerForKey("uid", -1), 31);
    const std::string token = JavaCall::getAuthToken();

    EXPECT_EQ(press("logout"), "Logged out");
    EXPECT_EQ(JavaCall::getAccountName(), "");
    EXPECT_EQ(JavaCall::getAuthToken(), "");
    EXPECT_EQ(store()->getIntegerForKey("uid", 0), -1) << "nothing is uploaded after a logout";
    EXPECT_EQ(server.received().back().authorization, "Bearer " + token);
    EXPECT_EQ(press("logout"), "Not logged in");
}

TEST_F(CloudAccountPanelTest, RegisterMakesTheAccountAndDeleteTakesItAway) {
    EXPECT_EQ(press("register"), "Logged in as kim");
    setenv("KELVANE_CLOUD_PASSWORD", "not the password", 1);
    EXPECT_EQ(press("delete"), "The account was not deleted: wrong password");
    EXPECT_EQ(JavaCall::getAccountName(), "kim");
    setenv("KELVANE_CLOUD_PASSWORD", PASSWORD, 1);
    EXPECT_EQ(press("delete"), "Account deleted");
    EXPECT_EQ(JavaCall::getAuthToken(), "");
    EXPECT_EQ(store()->getIntegerForKey("uid", 0), -1);
    EXPECT_EQ(press("login"), "Cloud account: the login was refused with code 401");
}

TEST_F(CloudAccountPanelTest, ChangingThePasswordKeepsThisDeviceLoggedIn) {
    const char* const next = "a longer new password";
    EXPECT_EQ(press("password"), "Log in first to change the password");
    EXPECT_EQ(press("register"), "Logged in as kim");
    const std::string before = JavaCall::getAuthToken();
    EXPECT_EQ(press("password"), "To change the password, set KELVANE_CLOUD_PASSWORD and KELVANE_CLOUD_NEW_PASSWORD");

    setenv("KELVANE_CLOUD_NEW_PASSWORD", "short", 1);
    EXPECT_EQ(press("password"), "The password was not changed: a password has at least 8 characters");
    setenv("KELVANE_CLOUD_NEW_PASSWORD", next, 1);
    setenv("KELVANE_CLOUD_PASSWORD", "not the password", 1);
    EXPECT_EQ(press("password"), "The password was not changed: wrong password");
    EXPECT_EQ(JavaCall::getAuthToken(), before);

    setenv("KELVANE_CLOUD_PASSWORD", PASSWORD, 1);
    EXPECT_EQ(press("password"), "Password changed");
    EXPECT_NE(JavaCall::getAuthToken(), before);
    EXPECT_EQ(JavaCall::getAccountName(), "kim");
    EXPECT_EQ(nlohmann::json::parse(server.received().back().body),
              (nlohmann::json{{"password", PASSWORD}, {"newPassword", next}}));
    // This device's new token logs it out; after that only the new password logs in.
    EXPECT_EQ(press("logout"), "Logged out");
    EXPECT_EQ(press("login"), "Cloud account: the login was refused with code 401");
    setenv("KELVANE_CLOUD_PASSWORD", next, 1);
    EXPECT_EQ(press("login"), "Logged in as kim");
}

TEST_F(CloudAccountPanelTest, WithoutAnAccountTheHostSaysHowToGiveOne) {
    unsetenv("KELVANE_CLOUD_ACCOUNT");
    EXPECT_EQ(press("login"), "To log in, start the game with --account NAME and KELVANE_CLOUD_PASSWORD set");
    EXPECT_TRUE(server.received().empty());
}

}  // namespace
}  // namespace kelvane
