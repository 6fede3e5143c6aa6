/*
 * Checks what the static JavaCall wrappers pass on to the host. A RecordingHostBridge on the stack
 * installs itself as the current host, so each wrapper call is appended to its list, and its
 * destructor uninstalls it so that the next test starts without one.
 */
#include "game/host/JavaCall.h"

#include <gtest/gtest.h>

#include "tests/game/host/RecordingHostBridge.h"

TEST(JavaCall, DataPointsAlwaysSendThreeIntsWithAbsentValuesAsMinusOne) {
    RecordingHostBridge host;
    JavaCall::send_datapoint(9008, 3, 1);
    JavaCall::send_datapoint(9002, 17);
    JavaCall::send_datapoint(9012);
    // The two-argument form fills the last place, not the middle one: (9002, 17) becomes 9002, -1,
    // 17.
    EXPECT_EQ(host.dataPoints(),
              (std::vector<std::vector<int>>{{9008, 3, 1}, {9002, -1, 17}, {9012, -1, -1}}));
    ASSERT_EQ(host.calls.size(), 3u);
    EXPECT_EQ(host.calls[0].className, "com/morvik/kelvane/KelvaneDefensive");
    EXPECT_EQ(host.calls[0].signature, "(III)V");
}

TEST(JavaCall, EachWrapperNamesItsHostMethod) {
    RecordingHostBridge host;
    EXPECT_EQ(JavaCall::getBaseUrl(), "https://cloud.example");
    JavaCall::androidToast("saved");
    JavaCall::changeBg(3);
    JavaCall::showSetting();
    // The count is asserted before the list is indexed; entry 0 is the getBaseUrl call.
    ASSERT_EQ(host.calls.size(), 4u);
    EXPECT_EQ(host.calls[0].signature, "()Ljava/lang/String;");
    EXPECT_EQ(host.calls[1].method, "androidToast");
    EXPECT_EQ(std::get<std::string>(host.calls[1].args[0]), "saved");
    EXPECT_EQ(host.calls[2].signature, "(I)V");
    EXPECT_EQ(std::get<int>(host.calls[2].args[0]), 3);
    EXPECT_EQ(host.calls[3].method, "showSetting");
    host.authToken = "t0k";
    EXPECT_EQ(JavaCall::getAuthToken(), "t0k");
    EXPECT_EQ(host.calls[4].method, "getAuthToken");
    EXPECT_EQ(host.calls[4].signature, "()Ljava/lang/String;");
}

TEST(JavaCall, WithoutAHostNothingHappensAndTheAddressIsEmpty) {
    // Makes sure no bridge from an earlier test is still installed.
    ASSERT_EQ(HostBridge::current(), nullptr);
    JavaCall::send_datapoint(9008, 1, 1);
    EXPECT_EQ(JavaCall::getBaseUrl(), "");
}
