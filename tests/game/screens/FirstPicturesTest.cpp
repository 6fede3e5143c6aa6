#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "game/battle/GameScene.h"
#include "game/screens/title/WelcometoGame.h"

namespace {

// What a scene's start decodes ahead must be there: a name left behind by a renamed picture would only
// cost a wasted decode, silently.
void expectAllFound(const std::vector<std::string>& pictures, const std::string& scene) {
    EXPECT_FALSE(pictures.empty()) << scene;
    for (const std::string& picture : pictures)
        EXPECT_FALSE(ke::FileUtils::getInstance()->fullPathForFilename(picture).empty()) << scene << ": " << picture;
}

TEST(FirstPictures, TheTitlesAreFound) {
    expectAllFound(WelcometoGame::firstPictures(), "title");
}

TEST(FirstPictures, EachBattleNamesItsGroundsBackgroundAndFilesThatAreFound) {
    struct Case {
        int level;
        const char* background;
    };
    for (const Case& c : {Case{1, "game_bg1.jpg"}, Case{16, "game_bg3.jpg"}, Case{31, "game_bg2.jpg"},
                          Case{65, "game_bg1.jpg"}, Case{80, "game_bg3.jpg"}, Case{100, "game_bg2.jpg"}}) {
        const std::vector<std::string> pictures = GameScene::firstPictures(c.level);
        EXPECT_NE(std::find(pictures.begin(), pictures.end(), c.background), pictures.end()) << c.level;
        expectAllFound(pictures, "battle " + std::to_string(c.level));
    }
}

}  // namespace
