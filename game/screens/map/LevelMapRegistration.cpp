/*
 * Turns a request for the level map into a scene: it settles which level to show, derives the
 * level set from it, writes that set into the save and passes an entry to the map. Registering
 * makes this the screen flow's answer to a map request and adds a state dump under the scene's
 * name.
 */
#include "game/screens/map/LevelMapRegistration.h"

#include "engine/host/StateDumpRegistry.h"
#include "game/data/DataInit.h"
#include "game/navigation/ScreenFlow.h"
#include "game/player/Userdata.h"
#include "game/screens/map/InGameLayer.h"
#include "game/screens/map/LevelMapScene.h"
#include "game/screens/map/LevelMapStateDump.h"

ke::Scene* LevelMapRegistration::create(const LevelMapRequest& request) {
    if (request.level < 0 || request.level > Userdata::MAX_LEVEL) return nullptr;
    Userdata* save = Userdata::sharedUserdata();
    DataInit* data = DataInit::sharedData();
    InGameLayer::Entry entry;
    entry.level = request.level;
    if (entry.level == 0) {
        // The level played last, or before any battle the set's last open level.
        entry.level = data->getGameLevel();
        if (entry.level < 1 || entry.level > Userdata::MAX_LEVEL)
            entry.level = save->levelMode == 2 ? data->getLastUpLevel() : data->getLastLevel();
    } else {
        // These three wishes count only with an explicit level; a request with level 0 opens the
        // plain map whatever else it asks for.
        entry.openPreparationNow = request.openPreparation;
        entry.restartMusic = request.fromResult;
        entry.openUnlockPack = request.openUnlockPack;
    }
    // The fallback above still reads the old set from the save, so the set may be overwritten only
    // once the level is settled.
    save->levelMode = entry.level > Userdata::MAP_LEVELS ? 2 : 1;
    return InGameLayer::CreateScene(entry);
}

void LevelMapRegistration::registerScreen() {
    ScreenFlow::addScene<LevelMapRequest>(&LevelMapRegistration::create);
    ke::StateDumpRegistry::getInstance().add("LevelMapScene", [](ke::Scene* scene) {
        return LevelMapStateDump::toJson(*static_cast<LevelMapScene*>(scene));
    });
}
