#include "game/screens/pause/PauseRegistration.h"

#include "game/battle/HudActions.h"
#include "game/screens/pause/ListLayer.h"

void PauseRegistration::registerScreen() {
    HudActions::setPauseListOpener([]() -> ke::Node* { return ListLayer::create(); });
}
