/*
 * Ties the strengthen screen to the two registries that reach it: one function turns a request's
 * origin into a scene, the other turns a running scene into its state text. Both are only stored
 * by registerScreen() and run later, when the registries call them.
 */
#include "game/screens/strengthen/StrengthenRegistration.h"

#include "engine/host/StateDumpRegistry.h"
#include "game/navigation/ScreenFlow.h"
#include "game/player/Userdata.h"
#include "game/screens/strengthen/Strengthen.h"
#include "game/screens/strengthen/StrengthenScene.h"
#include "game/screens/strengthen/StrengthenStateDump.h"

void StrengthenRegistration::registerScreen() {
    ScreenFlow::addScene<StrengthenRequest>([](const StrengthenRequest& request) -> ke::Scene* {
        Userdata::sharedUserdata();
        if (request.origin == Origin::FROM_RESULT) return Strengthen::CreateScene(true);
        if (request.origin == Origin::FROM_MAP) return Strengthen::CreateScene();
        // The two named origins are handled above, so what remains must be a level number from 1
        // to MAX_LEVEL; anything else makes no scene.
        if (request.origin < 1 || request.origin > Userdata::MAX_LEVEL) return nullptr;
        return Strengthen::CreateScene(request.origin);
    });
    ke::StateDumpRegistry::getInstance().add("StrengthenScene", [](ke::Scene* scene) {
        // The cast is unchecked and relies on the name being used for a StrengthenScene alone.
        return StrengthenStateDump::toJson(*static_cast<StrengthenScene*>(scene));
    });
}
