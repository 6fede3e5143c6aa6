/*
 * Checks how command-line arguments and environment variables become the service's options. The
 * tests go through parse, which hands parseCloudOptions a map in place of the process environment,
 * so what the machine running them has set cannot change the outcome. They cover the defaults,
 * then a flag winning over a variable, then values that must be refused. A refusal shows up as
 * Action::Error with a message, not as an exception.
 */
#include "cloud/CloudOptions.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using cloud::ParsedOptions;

ParsedOptions parse(const std::vector<std::string>& args,
                    const std::map<std::string, std::string>& env = {}) {
    // A name that is not in the map gives null, as getenv does for an unset variable. The pointers
    // lead into env's own strings, so they hold only while the map lives.
    return cloud::parseCloudOptions(args, [&env](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
}

TEST(CloudOptions, DefaultsPutTheStoreInTheUsersDataFolder) {
    auto xdg = parse({}, {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}});
    EXPECT_EQ(xdg.options.listen, "127.0.0.1");
    EXPECT_EQ(xdg.options.port, 8787);
    EXPECT_EQ(xdg.options.pbkdf2Iterations, 200000);
    EXPECT_EQ(xdg.options.tokenDays, 30);
    EXPECT_EQ(xdg.options.store, "sqlite:/data/kelvane-cloud/cloud.db");
    // Without XDG_DATA_HOME the path is built from HOME plus .local/share.
    EXPECT_EQ(parse({}, {{"HOME", "/home/u"}}).options.store,
              "sqlite:/home/u/.local/share/kelvane-cloud/cloud.db");
}

TEST(CloudOptions, FlagsWinOverTheEnvironment) {
    std::map<std::string, std::string> env = {{"KELVANE_CLOUD_PORT", "9000"},
                                              {"KELVANE_CLOUD_STORE", "postgresql:dbname=a"},
                                              {"KELVANE_CLOUD_TOKEN_DAYS", "7"}};
    auto fromEnv = parse({}, env);
    EXPECT_EQ(fromEnv.options.port, 9000);
    EXPECT_EQ(fromEnv.options.store, "postgresql:dbname=a");
    EXPECT_EQ(fromEnv.options.tokenDays, 7);

    // Both spellings of a flag are used, "--port 0" and "--store=...". The token days have no flag
    // here, so the 7 from the environment must remain.
    auto flags = parse(
        {"--port", "0", "--store=sqlite:/tmp/c.db", "--listen", "::1", "--pbkdf2-iterations", "10"}, env);
    ASSERT_EQ(flags.action, ParsedOptions::Action::Run) << flags.message;
    EXPECT_EQ(flags.options.port, 0);
    EXPECT_EQ(flags.options.store, "sqlite:/tmp/c.db");
    EXPECT_EQ(flags.options.listen, "::1");
    EXPECT_EQ(flags.options.pbkdf2Iterations, 10);
    EXPECT_EQ(flags.options.tokenDays, 7);
}

TEST(CloudOptions, LimitsAndTheProxySettingComeFromFlagsOrTheEnvironment) {
    auto parsed = parse({"--max-connections", "500", "--trust-proxy=on", "--static", "/srv/web"},
                        {{"KELVANE_CLOUD_MAX_DOCUMENTS", "3"}, {"KELVANE_CLOUD_MAX_CONNECTIONS", "9"}});
    ASSERT_EQ(parsed.action, ParsedOptions::Action::Run) << parsed.message;
    EXPECT_EQ(parsed.options.maxConnections, 500);
    EXPECT_EQ(parsed.options.maxDocuments, 3);
    EXPECT_TRUE(parsed.options.trustProxy);
    EXPECT_EQ(parsed.options.staticDir, "/srv/web");
    EXPECT_EQ(parsed.options.loginLimitAccount, 10);
    EXPECT_FALSE(parse({}).options.trustProxy);
}

TEST(CloudOptions, RefusesBadValues) {
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "65536"},        {"--port", "-1"},
        {"--port", "80x"},          {"--port"},
        {"--store", "sqlite:"},     {"--store", "redis:x"},
        {"--token-days", "0"},      {"--pbkdf2-iterations", "0"},
        {"--listen", ""},           {"--bogus"},
        {"--max-connections", "0"}, {"--workers", "x"},
        {"--trust-proxy", "yes"},   {"--login-window-seconds", "-5"},
    };
    for (const auto& args : cases) {
        // Each case runs with an empty environment, so the error can only come from its arguments.
        auto parsed = parse(args);
        EXPECT_EQ(parsed.action, ParsedOptions::Action::Error) << args[0];
        EXPECT_FALSE(parsed.message.empty());
    }
    auto badEnv = parse({}, {{"KELVANE_CLOUD_PORT", "http"}});
    EXPECT_EQ(badEnv.action, ParsedOptions::Action::Error);
    // The message has to name the variable, since no flag was given that could point to the
    // mistake.
    EXPECT_NE(badEnv.message.find("KELVANE_CLOUD_PORT"), std::string::npos);
}

}  // namespace
