/*
 * Turns BotRun records into text and changes nothing in them. toJson() gives the full document
 * with totals, line() one run in a sentence, and summary() the share of wins; each works from the
 * runs it is handed, with no state kept between calls.
 */
#include "tools/bot/BotReport.h"

#include <cstdio>
#include <nlohmann/json.hpp>

std::string BotReport::toJson(const std::vector<BotRun>& runs) {
    nlohmann::json list = nlohmann::json::array();
    int won = 0;
    for (const BotRun& r : runs) {
        won += r.won;
        // A run cut off at the frame limit also reads "lost" here, and its finished field tells it
        // apart; line() prints "unfinished" for it instead.
        list.push_back({{"level", r.level},
                        {"seed", r.seed},
                        {"result", r.won ? "won" : "lost"},
                        {"finished", r.finished},
                        {"timeLeft", r.timeLeft},
                        {"secondsLeft", r.secondsLeft},
                        {"crystalHp", r.crystalHp},
                        {"maxCrystalHp", r.maxCrystalHp},
                        {"stars", r.stars},
                        {"tasksDone", r.tasksDone},
                        {"energySpent", r.energySpent},
                        {"bars", r.bars},
                        {"upgrades", r.upgrades},
                        {"bombs", r.bombs},
                        {"potions", r.potions},
                        {"removals", r.removals},
                        {"aims", r.aims},
                        {"frames", r.frames},
                        {"crystalGrade", r.crystalGrade},
                        {"energyGrade", r.energyGrade}});
    }
    // No runs give a rate of 0 instead of 0 divided by 0; the rate is a share, so 3 wins in 4 runs
    // give 0.75.
    const double rate = runs.empty() ? 0.0 : static_cast<double>(won) / static_cast<double>(runs.size());
    nlohmann::json report = {{"runs", list}, {"won", won}, {"played", runs.size()}, {"winRate", rate}};
    return report.dump(2) + "\n";
}

std::string BotReport::line(const BotRun& r) {
    char text[256];
    // snprintf() cuts a longer sentence at 255 characters and still ends it with a zero.
    std::snprintf(text, sizeof text,
                  "level %d (seed %d): %s with %s left, crystal %d/%d, %d star%s, energy spent %d, %d bars, "
                  "%d upgrades, %d bombs",
                  r.level, r.seed, r.won ? "won" : (r.finished ? "lost" : "unfinished"), r.timeLeft.c_str(),
                  r.crystalHp, r.maxCrystalHp, r.stars, r.stars == 1 ? "" : "s", r.energySpent, r.bars,
                  r.upgrades, r.bombs);
    return text;
}

std::string BotReport::summary(const std::vector<BotRun>& runs) {
    int won = 0;
    for (const BotRun& r : runs) won += r.won;
    char text[96];
    // Here 3 wins in 4 runs print as "won 3 of 4 (75%)".
    std::snprintf(text, sizeof text, "won %d of %zu (%.0f%%)", won, runs.size(),
                  runs.empty() ? 0.0 : 100.0 * won / static_cast<double>(runs.size()));
    return text;
}
