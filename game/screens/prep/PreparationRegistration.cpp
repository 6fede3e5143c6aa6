/*
 * Registers two routes for one PreparationRequest: a pop-up factory, and a scene factory whose
 * stage opens the pop-up through ScreenFlow, so the second route relies on the first.
 */
#include "game/screens/prep/PreparationRegistration.h"

#include "engine/host/StateDumpRegistry.h"
#include "game/navigation/ScreenFlow.h"
#include "game/player/Userdata.h"
#include "game/screens/prep/InGameLayer_PopScence.h"
#include "game/screens/prep/PreparationStage.h"

void PreparationRegistration::registerScreen() {
    ScreenFlow::addPopup<PreparationRequest>([](const PreparationRequest& request, ke::Node&) -> ke::Node* {
        // Levels 1 to MAX_LEVEL inclusive pass; 0 gives nullptr before anything is created.
        if (request.level < 1 || request.level > Userdata::MAX_LEVEL) return nullptr;
        InGameLayer_PopScence* popup = InGameLayer_PopScence::create();
        if (!popup) return nullptr;
        popup->setLevel(request.level);
        popup->setTitle();
        return popup;
    });
    ScreenFlow::addScene<PreparationRequest>([](const PreparationRequest& request) -> ke::Scene* {
        return PreparationStage::create(request.level);
    });
    ke::StateDumpRegistry::getInstance().add("PreparationStage", [](ke::Scene* scene) {
        // static_cast checks nothing at run time, so the scene passed here must be a
        // PreparationStage.
        return static_cast<PreparationStage*>(scene)->dumpState();
    });
}
