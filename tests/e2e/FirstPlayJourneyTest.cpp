// The first play of the game through kelvane, from the title to level 2: every tutorial step of the
// title, the level map, the strengthen screen, the shop and the preparation pop-up, level 1 with its
// own steps, the win and the way back. Once by touch alone and once by the remote's keys alone on an
// empty data folder, and once from the title's help button on a returning player's save. The state
// dump at each screen says where the player is, which step is up and what the save holds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KelvaneRun.h"
#include "ReturningPlayer.h"
#include "engine/support/ScratchDataDir.h"

namespace {

using nlohmann::json;

// One dump of the journey: the scene, the tutorial step, the overlay's key mode (-1: none up) and
// the tutorial parts the save must hold as done by then.
struct Stop {
    const char* dump;
    const char* scene;
    int step;
    int keyMode;
    std::vector<const char*> storedDone;
};

const std::vector<Stop>& tour() {
    static const std::vector<Stop> stops = {
        {"title", "WelcometoGame", 31, 3, {"firstgame"}},
        {"map_select", "LevelMapScene", 22, 3, {"isguide_enter"}},
        {"prep_strengthen", "LevelMapScene", 23, 3, {}},
        {"strengthen_crystal", "StrengthenScene", 32, 3, {}},
        {"strengthen_select_energy", "StrengthenScene", 33, 7, {}},
        {"strengthen_energy", "StrengthenScene", 34, 3, {}},
        {"strengthen_close", "StrengthenScene", 35, 2, {}},
        {"prep_more", "LevelMapScene", 24, 1, {}},
        {"shop_close", "ShopScene", 36, 2, {}},
        {"prep_slot1", "LevelMapScene", 25, 1, {}},
        {"prep_slot2", "LevelMapScene", 26, 1, {}},
        {"prep_slot3", "LevelMapScene", 27, 1, {}},
        {"prep_power", "LevelMapScene", 20, 1, {}},
        {"prep_stone", "LevelMapScene", 20, 1, {}},
        {"prep_enter", "LevelMapScene", 31, 1, {}},
        {"battle_start", "GameScene", 0, -1, {"isguide_gate"}},
        {"battle_wood_item", "GameScene", 1, 1, {}},
        {"battle_wood_bar", "GameScene", 2, 1, {}},
        {"battle_fire_item", "GameScene", 3, 1, {}},
        {"battle_fire_bar", "GameScene", 4, 1, {}},
        {"battle_tap_fire_bar", "GameScene", 5, 1, {}},
        {"battle_upgrade", "GameScene", 6, 3, {}},
        {"battle_fire_bar2", "GameScene", 8, 1, {}},
        {"battle_ice_item", "GameScene", 9, 1, {}},
        {"battle_ice_bar", "GameScene", 10, 1, {}},
        {"battle_wood_item2", "GameScene", 11, 1, {}},
        {"battle_wood_bar2", "GameScene", 12, 3, {}},
        {"battle_building_done", "GameScene", 13, -1, {"isguide_startgame"}},
        {"battle_task", "GameScene", 15, 1, {}},
        {"pause_task_list", "GameScene", 16, 1, {}},
        {"pause_task_continue", "GameScene", 17, 1, {}},
        {"battle_potion", "GameScene", 18, 1, {"isguide_task"}},
        {"battle_bomb", "GameScene", 14, 1, {"isguide_yaoshui"}},
        {"result", "GameScene", 14, -1, {"isguide_bomb"}},
        {"map_end", "LevelMapScene", 14, -1, {}},
    };
    return stops;
}

class FirstPlayJourney : public ::testing::Test {
  protected:
    // Plays the script `name` of the fixtures with its dumps in the data folder.
    void play(const std::string& name) {
        std::ifstream in(std::string(KE_TEST_DIR) + "/fixtures/game/scripts/" + name);
        std::stringstream text;
        text << in.rdbuf();
        std::string script = text.str();
        ASSERT_FALSE(script.empty()) << name;
        for (size_t at = script.find("DUMPS"); at != std::string::npos; at = script.find("DUMPS", at))
            script.replace(at, 5, data.path());
        const std::string file = data.file("script.txt");
        std::ofstream(file) << script;
        const auto run = kelvane::test::runKelvane("--headless --fixed-step --seed 7 --script " + file);
        ASSERT_EQ(run.status, 0) << run.output;
    }
    json dump(const std::string& name) const { return kelvane::test::readDump(data.file(name + ".json")); }

    // Every stop of the tour in order, and the map it ends on: level 1 won, level 2 open, and every
    // tutorial part stored as done.
    void expectTheWholeTour() {
        std::vector<const char*> done;
        for (const Stop& stop : tour()) {
            SCOPED_TRACE(stop.dump);
            const json state = dump(stop.dump);
            ASSERT_TRUE(state.is_object()) << "no dump";
            EXPECT_EQ(state["scene"], stop.scene);
            const json& tutorial = state["tutorial"];
            EXPECT_EQ(tutorial["step"], stop.step) << state.dump();
            if (stop.keyMode < 0) {
                EXPECT_TRUE(tutorial["overlayKeyMode"].is_null()) << "no overlay is up";
            } else {
                EXPECT_EQ(tutorial["overlayKeyMode"], stop.keyMode);
            }
            EXPECT_EQ(tutorial["stored"]["isguide"], true) << "the tutorial runs throughout";
            done.insert(done.end(), stop.storedDone.begin(), stop.storedDone.end());
            for (const char* key : done) EXPECT_EQ(tutorial["stored"][key], false) << key;
        }
        const json result = dump("result")["result"];
        EXPECT_EQ(result["type"], 0) << "won";
        EXPECT_GE(result["stars"], 1);
        const json end = dump("map_end");
        EXPECT_GE(end["results"][0], 1) << "level 1 stored with its stars";
        EXPECT_EQ(end["results"][1], 0) << "level 2 open";
        for (const char* part : {"enterSelect", "startGame", "bomb", "task", "gate", "potion"})
            EXPECT_EQ(end["tutorial"][part], false) << part;
    }

    ke::test::ScratchDataDir data;
};

TEST_F(FirstPlayJourney, ANewPlayerPlaysTheWholeTutorialToLevelTwoByTouchAlone) {
    play("first_play_touches.txt");
    expectTheWholeTour();
}

TEST_F(FirstPlayJourney, ANewPlayerPlaysTheWholeTutorialToLevelTwoWithTheRemoteAlone) {
    play("first_play_keys.txt");
    expectTheWholeTour();
}

TEST_F(FirstPlayJourney, TheHelpButtonTakesAReturningPlayerThroughTheSameTour) {
    kelvane::test::seedReturningPlayer({"firstgame", "isguide_enter", "isguide_startgame", "isguide_bomb",
                                        "isguide_task", "isguide_gate", "isguide_yaoshui"});
    play("tutorial_again_keys.txt");
    const json before = dump("help_title");
    ASSERT_TRUE(before.is_object());
    EXPECT_EQ(before["tutorial"]["step"], 0);
    EXPECT_TRUE(before["tutorial"]["overlayKeyMode"].is_null()) << "a returning player's title shows no step";
    const json offer = dump("help_offer");
    EXPECT_EQ(offer["packs"], json::array({19})) << "the help button offers the tutorial";
    expectTheWholeTour();
}

}  // namespace
