/*
 * Checks how DesktopHostBridge answers the game's host calls, first through JavaCall and the
 * installed bridge, then by calling it directly with class, method and signature. Calls it carries
 * out can be read back from its lines and its background number.
 */
#include <gtest/gtest.h>

#include "desktop/DesktopHostBridge.h"
#include "game/host/JavaCall.h"

namespace kelvane {
namespace {

// The bridge as the game reaches it: through JavaCall and the installed bridge.
class DesktopHostBridgeTest : public ::testing::Test {
  protected:
    // The installed bridge is a local of the test body and already gone here, so the pointer must
    // not stay for a later test.
    void TearDown() override { HostBridge::install(nullptr); }
};

TEST_F(DesktopHostBridgeTest, TheGamesCallsAreAnsweredTheDesktopWay) {
    // Both trailing slashes are dropped, so a path can be appended directly.
    DesktopHostBridge bridge("http://127.0.0.1:8641//");
    HostBridge::install(&bridge);
    EXPECT_EQ(JavaCall::getBaseUrl(), "http://127.0.0.1:8641");
    JavaCall::changeBg(2);
    EXPECT_EQ(bridge.getBackground(), 2);
    JavaCall::androidToast("Saved in the cloud");
    JavaCall::send_datapoint(SEND_POINT_LEVEL_START, 7);
    JavaCall::showSetting();
    ASSERT_EQ(bridge.getLines().size(), 4u);
    EXPECT_EQ(bridge.getLines()[1], "toast: Saved in the cloud");
    // The game passes two values, yet the line has three numbers, with -1 in the middle.
    EXPECT_EQ(bridge.getLines()[2], "data point 9000 -1 7");
    EXPECT_EQ(JavaCall::getAuthToken(), "");
    bridge.setAuthToken("t0k");
    EXPECT_EQ(JavaCall::getAuthToken(), "t0k");
    EXPECT_EQ(bridge.getLines().size(), 4u);  // the token is never written down
}

TEST_F(DesktopHostBridgeTest, MethodsTheHostDoesNotHaveAreNotFound) {
    DesktopHostBridge bridge("");
    std::string url = "untouched";
    EXPECT_TRUE(
        bridge.callStaticStringMethod(JavaCall::HOST_CLASS, "getBaseUrl", "()Ljava/lang/String;", url));
    EXPECT_EQ(url, "");
    struct Case {
        const char* className;
        const char* method;
        const char* signature;
        std::vector<HostBridge::Argument> args;
    };
    // One mismatch per row: the class, the method, the signature, an argument's type, and two
    // arguments where the signature wants three.
    const Case cases[] = {
        {"com/other/Host", "changeBg", "(I)V", {1}},
        {JavaCall::HOST_CLASS, "vibrate", "()V", {}},
        {JavaCall::HOST_CLASS, "changeBg", "(Ljava/lang/String;)V", {std::string("1")}},
        {JavaCall::HOST_CLASS, "changeBg", "(I)V", {std::string("1")}},
        {JavaCall::HOST_CLASS, "uploadDataPointThree", "(III)V", {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        EXPECT_FALSE(bridge.callStaticVoidMethod(c.className, c.method, c.signature, c.args));
    }
    EXPECT_FALSE(bridge.callStaticStringMethod(JavaCall::HOST_CLASS, "getBaseUrl", "()V", url));
    // Refused calls leave no line and no changed background, and reading the URL is not recorded
    // either.
    EXPECT_TRUE(bridge.getLines().empty());
    EXPECT_EQ(bridge.getBackground(), 0);
}

}  // namespace
}  // namespace kelvane
