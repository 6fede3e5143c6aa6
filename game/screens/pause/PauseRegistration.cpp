/*
 * Registers a factory that answers a pause list request with a new ListLayer, using neither the
 * request nor its opener.
 */
#include "game/screens/pause/PauseRegistration.h"

#include "game/navigation/ScreenFlow.h"
#include "game/screens/pause/ListLayer.h"

void PauseRegistration::registerScreen() {
    ScreenFlow::addPopup<PauseListRequest>(
        [](const PauseListRequest&, ke::Node&) -> ke::Node* { return ListLayer::create(); });
}
