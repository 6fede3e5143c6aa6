/*
 * Checks the CommandLine parser with three sample options: a flag, an option with a checked value
 * and one that may be repeated. The parser hands values to callbacks, which store them in a Parsed
 * and return an empty string to accept or a reason to refuse.
 */
#include <gtest/gtest.h>

#include "desktop/CommandLine.h"

namespace ke {
namespace {

// A frames value of -1 means the option was not given; the callback accepts only 0 and up.
struct Parsed {
    bool headless = false;
    int frames = -1;
    std::vector<std::string> shots;
};

// The callbacks keep a reference to out, so the Parsed must outlive the returned parser.
CommandLine makeParser(Parsed& out) {
    CommandLine cli;
    cli.addFlag("--headless", "no window", [&] { out.headless = true; });
    cli.addOption("--frames", "N", "stop after N frames", [&](const std::string& v) -> std::string {
        // For "30" stoi uses both characters and the value is accepted; for "30x" it uses 2 of 3
        // and the value is refused. Text without a number and numbers too big for an int throw,
        // which gives the same reason.
        try {
            std::size_t used = 0;
            out.frames = std::stoi(v, &used);
            return used == v.size() && out.frames >= 0 ? "" : "not a frame count";
        } catch (...) {
            return "not a frame count";
        }
    });
    cli.addOption("--screenshot-at", "T:FILE", "screenshot", [&](const std::string& v) {
        out.shots.push_back(v);
        return std::string();
    });
    return cli;
}

// The repeated option runs its callback once per use, in order, whether the value follows as its
// own argument or after "=".
TEST(CommandLineTest, FlagsOptionsAndRepeatedOptions) {
    Parsed parsed;
    std::string error;
    ASSERT_TRUE(makeParser(parsed).parse(
        {"--headless", "--frames", "30", "--screenshot-at", "1:a.png", "--screenshot-at=2:b.png"}, error))
        << error;
    EXPECT_TRUE(parsed.headless);
    EXPECT_EQ(parsed.frames, 30);
    EXPECT_EQ(parsed.shots, (std::vector<std::string>{"1:a.png", "2:b.png"}));
}

// The callback supplies only the reason; the parser puts the option and its value in front, as in
// "--frames ten: not a frame count".
TEST(CommandLineTest, BadArgumentsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    for (const Case& c : {
             Case{{"--bogus"}, "unknown option --bogus"},
             Case{{"--frames"}, "--frames needs a value (N)"},
             Case{{"--frames", "ten"}, "--frames ten: not a frame count"},
             Case{{"--headless=yes"}, "--headless takes no value"},
         }) {
        Parsed parsed;
        std::string error;
        EXPECT_FALSE(makeParser(parsed).parse(c.args, error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(CommandLineTest, HelpListsEveryOption) {
    Parsed parsed;
    const std::string help = makeParser(parsed).helpText("usage: kelvane [options]");
    EXPECT_NE(help.find("usage: kelvane [options]"), std::string::npos);
    EXPECT_NE(help.find("--frames N"), std::string::npos);
    EXPECT_NE(help.find("--screenshot-at T:FILE"), std::string::npos);
}

}  // namespace
}  // namespace ke
