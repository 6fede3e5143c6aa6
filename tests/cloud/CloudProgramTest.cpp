// The kelvane-cloud program itself: its start-up line, its options and a clean stop on a signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "CloudHarness.h"

extern char** environ;

namespace cloudtest {
namespace {

// kelvane-cloud in a child process with its stdout on a pipe.
class Program {
  public:
    // Taken by value because argv points into these strings, which must stay alive and writable
    // until posix_spawn returns.
    explicit Program(std::vector<std::string> args) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child performs these actions in the order they were added, before the program
        // starts: the pipe becomes its stdout and its stderr is discarded.
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        args.insert(args.begin(), KELVANE_CLOUD_PROGRAM);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            throw std::runtime_error("cannot start kelvane-cloud");
        }
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up its write end, otherwise the pipe would never report its end and
        // readAll would block for good.
        close(fds[1]);
        out_ = fds[0];
    }
    ~Program() {
        // After exitCode the pid is -1, and kill with -1 would signal every process this user may
        // signal, hence the check.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
    }

    // Reads one byte at a time so that nothing after the newline is taken from the pipe. If the
    // child closes its stdout first, what came so far is returned.
    std::string readLine() {
        std::string line;
        char c;
        while (read(out_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    // Returns only once the child's end of the pipe is closed, so it suits runs that end by
    // themselves.
    std::string readAll() {
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = read(out_, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
        return text;
    }
    void signal(int sig) { kill(pid_, sig); }
    // Waits for the child and reaps it, so it works once per Program. A child killed by a signal
    // gives 128 plus its number, e.g. 143 for SIGTERM (15), which keeps it apart from a normal
    // exit with 0.
    int exitCode() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
};

TEST(CloudProgram, PrintsWhereItListensServesAndStopsCleanlyOnASignal) {
    for (int sig : {SIGTERM, SIGINT}) {
        StoreUnderTest store = StoreUnderTest::make("sqlite");
        Program program({"--port", "0", "--store", store.url, "--pbkdf2-iterations", "1000"});
        // Waiting for this line also waits until the service is listening, and with port 0 it is
        // the only place to learn the port.
        std::string line = program.readLine();
        std::smatch m;
        ASSERT_TRUE(std::regex_match(
            line, m, std::regex(R"(kelvane-cloud listening on http://127\.0\.0\.1:(\d+) \(store: sqlite\))")))
            << line;
        httplib::Client client("127.0.0.1", std::stoi(m[1]));
        auto r = client.Post("/api/account/register", R"({"name":"tess","password":"12345678"})",
                             "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
        program.signal(sig);
        EXPECT_EQ(program.exitCode(), 0) << "signal " << sig;
        EXPECT_TRUE(std::filesystem::exists(store.folder / "cloud.db"));
    }
}

TEST(CloudProgram, AnswersHelpVersionAndBadOptions) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* output;
    };
    // Options that cannot be used end with 2, while a failed start in the tests below ends with 1.
    const std::vector<Case> cases = {
        {{"--help"}, 0, "--store URL"}, {{"--version"}, 0, "kelvane-cloud "},
        {{"--port", "70000"}, 2, ""},   {{"--store", "mysql:x"}, 2, ""},
        {{"--frobnicate"}, 2, ""},
    };
    for (const Case& c : cases) {
        Program program(c.args);
        std::string out = program.readAll();
        EXPECT_EQ(program.exitCode(), c.exitCode) << c.args[0];
        EXPECT_NE(out.find(c.output), std::string::npos) << c.args[0] << ": " << out;
    }
}

TEST(CloudProgram, ASecondServiceOnAPortInUseRefusesToStart) {
    StoreUnderTest first = StoreUnderTest::make("sqlite");
    StoreUnderTest second = StoreUnderTest::make("sqlite");
    Program running({"--port", "0", "--store", first.url, "--pbkdf2-iterations", "1000"});
    std::smatch m;
    std::string line = running.readLine();
    ASSERT_TRUE(std::regex_search(line, m, std::regex(R"(:(\d+) \(store)"))) << line;
    // The second service has a store of its own, so the port is the only thing the two compete
    // for.
    Program late({"--port", m[1].str(), "--store", second.url});
    EXPECT_EQ(late.readAll(), "");
    EXPECT_EQ(late.exitCode(), 1);
}

TEST(CloudProgram, AStoreItCannotOpenEndsItWithAnError) {
    Program program({"--port", "0", "--store", "sqlite:/proc/no-such-place/cloud.db"});
    EXPECT_EQ(program.readAll(), "");
    EXPECT_EQ(program.exitCode(), 1);
}

}  // namespace
}  // namespace cloudtest
