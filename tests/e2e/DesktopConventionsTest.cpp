#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "KelvaneRun.h"
#include "engine/platform/UserDefault.h"
#include "engine/support/ScratchDataDir.h"

namespace kelvane::test {
namespace {

ProgramRun runWithResources(const std::string& resources) {
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy KELVANE_RESOURCES='" +
                                resources + "' '" + KELVANE_PROGRAM + "' --headless --frames 5 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(DesktopEndToEnd, WithoutItsResourcesTheGameSaysSoInOneLineAndFails) {
    ke::test::ScratchDataDir scratch;
    const std::string empty = scratch.file("empty");
    std::filesystem::create_directories(empty);
    for (const std::string& root : {scratch.file("missing"), empty}) {
        const ProgramRun run = runWithResources(root);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_EQ(run.output.rfind("kelvane: the game's resources folder " + root, 0), 0u) << run.output;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
    }
}

// Starts the game on its title screen, waits until it has drawn a frame (it says so on stdout),
// sends the signal and returns the exit status, or −1 when the game did not exit by itself.
int statusAfterSignal(int signal, const std::string& screenshot) {
    int out[2];
    if (pipe(out) != 0) return -2;
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("KELVANE_RESOURCES", KE_RESOURCES_DIR, 1);
        const std::string shot = "0.5:" + screenshot;
        // Bounded, so a game that ignored the signal still ends and the test fails instead of hanging.
        execl(KELVANE_PROGRAM, KELVANE_PROGRAM, "--headless", "--fixed-step", "--frames", "200000",
              "--screenshot-at", shot.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    char line[1024];
    bool drawn = false;
    while (!drawn && std::fgets(line, sizeof line, lines))
        drawn = std::string(line).rfind("screenshot ", 0) == 0;
    if (drawn) kill(child, signal);
    while (std::fgets(line, sizeof line, lines)) {
    }
    std::fclose(lines);
    int status = 0;
    waitpid(child, &status, 0);
    if (!drawn) return -3;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DesktopEndToEnd, CtrlCAndSigtermEndTheGameWithItsSaveClosed) {
    for (int signal : {SIGINT, SIGTERM}) {
        ke::test::ScratchDataDir data;
        EXPECT_EQ(statusAfterSignal(signal, data.file("title.png")), 0) << "signal " << signal;
        // The store was closed: its write-ahead log is folded into the file and gone, and what the
        // title wrote on the first visit is in the file itself.
        EXPECT_FALSE(std::filesystem::exists(data.file(std::string(ke::UserDefault::kFileName) + "-wal")));
        EXPECT_FALSE(ke::UserDefault::getInstance()->getBoolForKey("firstgame", true)) << "signal " << signal;
    }
}

}  // namespace
}  // namespace kelvane::test
