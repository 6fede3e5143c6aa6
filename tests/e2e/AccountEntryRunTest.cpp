// A player types an account into the title's account panel, against the real kelvane-cloud: first
// with the keyboard to register, then, in a second run, the name with the remote's on-screen
// keyboard to log in again.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "KelvaneRun.h"
#include "ReturningPlayer.h"
#include "engine/support/ScratchDataDir.h"

#ifdef KELVANE_CLOUD_PROGRAM

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const PASSWORD = "correct horse";

// kelvane-cloud on a free loopback port with a store of its own, stopped with the test.
class CloudService {
  public:
    explicit CloudService(const fs::path& folder) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {KELVANE_CLOUD_PROGRAM, "--port", "0", "--store",
                                         "sqlite:" + (folder / "cloud.db").string(), "--pbkdf2-iterations", "1000"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // "kelvane-cloud listening on http://127.0.0.1:PORT (store: sqlite)"
        std::string line;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') line += c;
        close(fds[0]);
        std::smatch m;
        if (std::regex_search(line, m, std::regex(R"(http://127\.0\.0\.1:\d+)"))) _url = m[0];
    }
    ~CloudService() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
    const std::string& url() const { return _url; }

  private:
    pid_t _pid = -1;
    std::string _url;
};

class AccountEntryRun : public testing::Test {
  protected:
    // Runs kelvane on the service with the script; the state at the end, or null.
    nlohmann::json run(const std::string& lines, std::string& output) {
        const std::string script = at("account.script");
        std::ofstream(script) << lines;
        const std::string dump = at("end.json");
        fs::remove(dump);
        // Frames to spare: the script waits for the service's answer, and a failed login ends the run here.
        const auto program = kelvane::test::runKelvane("--headless --fixed-step --frames 20000 --cloud " +
                                                       service.url() + " --script " + script + " --dump-state " + dump);
        EXPECT_EQ(program.status, 0) << program.output;
        output = program.output;
        return kelvane::test::readDump(dump);
    }
    std::string at(const std::string& name) const { return (fs::path(data.path()) / name).string(); }
    std::string logText() const {
        std::ifstream file(fs::path(data.path()) / "log.txt");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    ke::test::ScratchDataDir data;
    kelvane::test::ReturningPlayer returning{"isguide_enter"};
    CloudService service{data.path()};
};

// The title's account button, tapped.
const char* const OPEN_PANEL = "1.0 touch-down 50 890\n1.05 touch-up 50 890\n";

TEST_F(AccountEntryRun, RegisterWithTheKeyboardThenLogInWithTheOnScreenKeyboard) {
    ASSERT_FALSE(service.url().empty()) << "kelvane-cloud did not start";
    std::string output;
    // The name and the password typed, then down past the new password to Log in, right to Register, OK.
    nlohmann::json end = run(std::string(OPEN_PANEL) +
                                 "1.6 text \"kim\"\n1.7 key 29\n1.8 text \"" + PASSWORD +
                                 "\"\n1.9 key 29\n2.0 key 29\n2.1 key 27\n2.2 key 164\n"
                                 "2.3 until loggedIn true\n2.5 quit\n",
                             output);
    ASSERT_TRUE(end.is_object()) << output;
    EXPECT_EQ(end["account"], "kim") << output;
    EXPECT_EQ(end["loggedIn"], true);
    EXPECT_NE(output.find("toast: Logged in as kim"), std::string::npos) << output;

    // Again from a logged-out start: the name with the remote on the on-screen keyboard (k, i, m,
    // done), the password typed, then down to Log in and OK.
    const std::string keys[] = {"163",                                   // OK on the name: the keyboard
                                "162", "162", "160", "160", "160", "160", "160", "160", "160", "163",  // k
                                "161", "163",                            // i
                                "162", "162", "159", "163",              // m
                                "162", "160", "163"};                    // done
    std::string script = OPEN_PANEL;
    double t = 1.6;
    for (const std::string& key : keys) {
        script += std::to_string(t) + " key " + key + "\n";
        t += 0.05;
    }
    script += std::to_string(t) + " text \"" + PASSWORD + "\"\n" + std::to_string(t + 0.1) + " key 162\n" +
              std::to_string(t + 0.2) + " key 162\n" + std::to_string(t + 0.3) + " key 163\n" +
              std::to_string(t + 0.4) + " until loggedIn true\n" + std::to_string(t + 0.6) + " quit\n";
    end = run(script, output);
    ASSERT_TRUE(end.is_object()) << output;
    EXPECT_EQ(end["account"], "kim") << output;
    EXPECT_EQ(end["loggedIn"], true);
    EXPECT_NE(output.find("toast: Logged in as kim"), std::string::npos) << output;
    EXPECT_EQ(output.find(PASSWORD), std::string::npos) << "the password is never printed";
    EXPECT_EQ(logText().find(PASSWORD), std::string::npos) << "nor logged";
}

}  // namespace

#endif
