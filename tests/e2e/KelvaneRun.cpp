#include "KelvaneRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace kelvane::test {

ProgramRun runKelvane(const std::string& arguments) {
    // The GL drivers keep a few allocations past exit where LeakSanitizer cannot name them; the
    // program's own objects are checked for leaks by the unit suites, so the run is judged by what
    // it does.
    const std::string command =
        std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy KELVANE_RESOURCES=") +
        KE_RESOURCES_DIR + " '" + KELVANE_PROGRAM + "' " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

nlohmann::json readDump(const std::string& file) {
    std::ifstream in(file);
    if (!in) return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

}  // namespace kelvane::test
