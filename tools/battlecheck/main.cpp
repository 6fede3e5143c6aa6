// kelvane-battle-check: seeded battles played by a random player, with the battle's rules checked
// after every frame. Prints one line per battle and the total of violations; exits 1 when any.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/battlecheck/BattleCheck.h"
#include "tools/battlecheck/BattleCheckHost.h"

namespace {

void usage() {
    std::fputs(
        "usage: kelvane-battle-check [--battles N] [--first N] [--seed S] [--frames F]\n"
        "  Plays battles number FIRST .. FIRST+N-1 (default 0 .. 9); battle k plays level k mod 100 + 1\n"
        "  with seed S + k (default S = 1), for at most F frames of 1/60 s each.\n",
        stderr);
}

// Takes a whole decimal text of 0 or more: "12x", "-3" and a text without digits are refused. The
// value is written even on a refusal, after which main exits.
bool number(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end && *end == '\0' && end != text && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    long battles = 10, first = 0, seed = 1, frames = BattleCheck::MAX_FRAMES;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        long* target = option == "--battles"  ? &battles
                       : option == "--first"  ? &first
                       : option == "--seed"   ? &seed
                       : option == "--frames" ? &frames
                                              : nullptr;
        // The tests run left to right: an unknown option or a missing value stops before ++i reads
        // the next argument. Exit code 2 keeps a bad command line apart from 1 for violations.
        if (!target || i + 1 >= argc || !number(argv[++i], *target)) {
            usage();
            return 2;
        }
    }
    BattleCheckHost host;
    int total = 0;
    for (long k = first; k < first + battles; ++k) {
        // Level and seed depend on k, not on where the run began: with the default seed, --first
        // 137 --battles 1 gives level 38 and seed 138, as in a longer run.
        const int level = static_cast<int>(k % 100) + 1;
        const auto result =
            BattleCheck::run(host, level, static_cast<unsigned>(seed + k), static_cast<int>(frames));
        std::string phases;
        for (const std::string& phase : result.phases) phases += (phases.empty() ? "" : ", ") + phase;
        std::printf("battle %ld level %d seed %u: %d frames through %s; %s%s at %s, %d violations\n", k,
                    result.level, result.seed, result.frames, phases.c_str(), result.end.c_str(),
                    result.won ? " (won)" : "", result.clock.c_str(), result.violationCount);
        for (const std::string& violation : result.violations) std::printf("  %s\n", violation.c_str());
        // Flushed per battle, so finished battles stay reported if a later one crashes.
        std::fflush(stdout);
        total += result.violationCount;
    }
    std::printf("violations: %d in %ld battles\n", total, battles);
    return total == 0 ? 0 : 1;
}
