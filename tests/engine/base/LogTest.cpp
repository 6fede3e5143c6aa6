/*
 * Logs a formatted line and a 2000-character one, then checks that stderr and the log file hold
 * the same text, each message ended by a line break.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/support/ScratchDataDir.h"

namespace ke {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LogTest, FormatsAndAppendsLinesToLogFile) {
    test::ScratchDataDir data;
    testing::internal::CaptureStderr();
    log("Key with keycode %d pressed", 164);
    log("%s", std::string(2000, 'x').c_str());
    std::string stderrText = testing::internal::GetCapturedStderr();
    // Closed before it is read, so that nothing is still waiting in a buffer.
    closeLogFile();
    std::string expected = "Key with keycode 164 pressed\n" + std::string(2000, 'x') + "\n";
    EXPECT_EQ(stderrText, expected);
    EXPECT_EQ(readFile(data.file("log.txt")), expected);
}

}  // namespace
}  // namespace ke
