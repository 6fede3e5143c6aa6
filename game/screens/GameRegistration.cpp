#include "game/screens/GameRegistration.h"

#include "game/battle/BattleRegistration.h"
#include "game/screens/board/NoticeBoardRegistration.h"
#include "game/screens/draw/CardDrawRegistration.h"
#include "game/screens/map/LevelMapRegistration.h"
#include "game/screens/prep/PreparationRegistration.h"
#include "game/screens/shop/ShopRegistration.h"
#include "game/screens/strengthen/StrengthenRegistration.h"
#include "game/screens/title/TitleRegistration.h"
#include "game/tutorial/TutorialStateDump.h"

void GameRegistration::registerAll() {
    BattleRegistration::registerBattle();
    LevelMapRegistration::registerScreen();
    PreparationRegistration::registerScreen();
    ShopRegistration::registerScreen();
    CardDrawRegistration::registerScreen();
    NoticeBoardRegistration::registerScreen();
    StrengthenRegistration::registerScreen();
    TitleRegistration::registerScreen();
    TutorialStateDump::registerSection();
}
