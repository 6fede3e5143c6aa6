/*
 * Runs the registration of each screen and of the tutorial's state dump in one pass, keeping no
 * state of its own. A screen whose call is left out of registerAll is not registered by it.
 */
#include "game/screens/GameRegistration.h"

#include "game/screens/BattleRegistration.h"
#include "game/screens/board/NoticeBoardRegistration.h"
#include "game/screens/draw/CardDrawRegistration.h"
#include "game/screens/map/LevelMapRegistration.h"
#include "game/screens/pause/PauseRegistration.h"
#include "game/screens/prep/PreparationRegistration.h"
#include "game/screens/result/ResultRegistration.h"
#include "game/screens/shop/ShopRegistration.h"
#include "game/screens/strengthen/StrengthenRegistration.h"
#include "game/screens/title/TitleRegistration.h"
#include "game/tutorial/TutorialStateDump.h"

void GameRegistration::registerAll() {
    TitleRegistration::registerScreen();
    LevelMapRegistration::registerScreen();
    NoticeBoardRegistration::registerScreen();
    CardDrawRegistration::registerScreen();
    PreparationRegistration::registerScreen();
    ShopRegistration::registerScreen();
    StrengthenRegistration::registerScreen();
    // This step takes only the address of ResultRegistration::dumpBattle, so it does not need the
    // result screen to be registered first.
    BattleRegistration::registerScreen();
    PauseRegistration::registerScreen();
    ResultRegistration::registerScreen();
    TutorialStateDump::registerSection();
}
