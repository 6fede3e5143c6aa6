// A query's answer is written by hand for speed: it must read exactly as the JSON library writes it.
#include "cloud/ApiAnswer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

TEST(ApiAnswerTest, AValueAnswerIsWhatTheJsonLibraryWrites) {
    const std::string eight = "abcdefgh";
    const std::vector<std::string> values = {
        "",
        "{}",
        R"({"money":54321,"name":"Zo\u00eb"})",
        "\"" + eight + eight,                      // an escape first, then whole blocks
        eight.substr(0, 7) + "\\" + eight,         // an escape at the end of a block
        eight + "\"" + eight.substr(0, 3),         // at the start of one, then a short tail
        eight + eight + "\n",                      // in the tail
        std::string("tab\tcr\rnl\nbs\bff\fone\x01us\x1f" "del\x7f"),
        "Zo\xc3\xab \xe2\x82\xac " + eight + "\xf0\x9f\x8e\xae",  // UTF-8 goes through as it is
        std::string(5000, 'x') + "\"" + std::string(5000, '\\'),
    };
    for (const std::string& value : values) {
        const nlohmann::json expected = {{"code", 200}, {"data", {{"value", value}}}};
        EXPECT_EQ(cloud::ApiAnswer::okValue(value).body(), expected.dump()) << value;
    }
}
