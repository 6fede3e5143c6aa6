#pragma once

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "game/player/NetworkHelper.h"
#include "game/support/GameStoreTest.h"
#include "tests/game/host/RecordingHostBridge.h"
#include "tests/game/player/CloudServer.h"

// A game with an empty store, a host that points at a local cloud service, and a way to run frames
// until an answer has come back.
class CloudTest : public GameStoreTest {
  protected:
    static constexpr int UID = 4711;

    void SetUp() override {
        GameStoreTest::SetUp();
        host.baseUrl = server.url();
        host.authToken = server.addAccount("player", "password-1", UID);
        NetworkHelper::purgeBaseUrl();
    }

    void TearDown() override {
        ke::HttpClient::destroyInstance();
        ke::Director::getInstance()->reset();
        NetworkHelper::purgeBaseUrl();
        NetworkHelper::setTimeout(std::chrono::seconds(30));
        GameStoreTest::TearDown();
    }

    ke::UserDefault* store() { return ke::UserDefault::getInstance(); }

    // Fixed-step frames until `done`; the wall-clock bound only keeps a broken exchange from hanging
    // the suite.
    static bool pumpUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            ke::Director::getInstance()->mainLoop(1.0f / 60.0f);
            std::this_thread::yield();
        }
        return true;
    }

    // True when the server's own record holds exactly `expected` requests once nothing is in flight:
    // every request sent has then been answered, so none can still arrive after the count.
    bool receivedOnceSettled(std::size_t expected) {
        const bool settled = pumpUntil([] { return ke::HttpClient::getInstance()->requestsInFlight() == 0; });
        return settled && server.received().size() == expected;
    }

    // Everything the game has logged in this test.
    static std::string logText() {
        ke::closeLogFile();
        std::ifstream file(std::string(std::getenv("KELVANE_DATA_DIR")) + "/log.txt");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    CloudServer server;
    RecordingHostBridge host;
};
