#pragma once

#include <string>
#include <vector>

#include "tools/bot/BotRun.h"

// The results of a bot session: one JSON document, and the line printed for each run.
class BotReport {
  public:
    static std::string toJson(const std::vector<BotRun>& runs);
    static std::string line(const BotRun& run);
    static std::string summary(const std::vector<BotRun>& runs);
};
