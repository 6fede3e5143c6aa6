#include <gtest/gtest.h>

#include <string>

#include "tools/battlecheck/BattleCheck.h"
#include "tools/battlecheck/BattleCheckHost.h"

namespace {

struct Battle {
    int level;
    unsigned seed;
};

std::string joined(const BattleCheck::Result& result) {
    std::string text;
    for (const std::string& line : result.violations) text += "\n  " + line;
    return text;
}

class BattleCheckRun : public testing::TestWithParam<Battle> {};

// A few whole battles of random touches and keys, in each level set and on the levels that forbid an
// element; scripts/check-battles plays a thousand over all levels.
INSTANTIATE_TEST_SUITE_P(Seeds, BattleCheckRun,
                         testing::Values(Battle{1, 11}, Battle{13, 12}, Battle{19, 13}, Battle{55, 14}),
                         [](const testing::TestParamInfo<Battle>& info) {
                             return "level" + std::to_string(info.param.level) + "_seed" +
                                    std::to_string(info.param.seed);
                         });

TEST_P(BattleCheckRun, KeepsEveryRuleAfterEveryFrame) {
    BattleCheckHost host;
    const BattleCheck::Result result = BattleCheck::run(host, GetParam().level, GetParam().seed);
    EXPECT_EQ(result.violationCount, 0) << joined(result);
    EXPECT_GT(result.frames, 60);
    RecordProperty("frames", result.frames);
    RecordProperty("end", result.end);
}

}  // namespace
