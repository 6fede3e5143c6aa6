/*
 * Shows the preparation pop-up over a plain colour and reports the state as JSON. The pop-up comes
 * from ScreenFlow, so its factory must be registered before a stage is created. No pointer to it
 * is kept: getPopup searches the children on each call.
 */
#include "game/screens/prep/PreparationStage.h"

#include <nlohmann/json.hpp>

#include "engine/scene/LayerColor.h"
#include "game/navigation/ScreenFlow.h"
#include "game/player/Userdata.h"
#include "game/screens/prep/InGameLayer_PopScence.h"

PreparationStage* PreparationStage::create(int level) {
    auto* stage = new PreparationStage();
    return ke::autoreleased(stage, stage->initWithLevel(level));
}

bool PreparationStage::initWithLevel(int level) {
    if (!ke::Scene::init()) return false;
    Userdata::sharedUserdata();
    addChild(ke::LayerColor::create(ke::Color4B(40, 60, 90, 255)), 0);
    // Without a pop-up, init fails.
    return ScreenFlow::open(PreparationRequest{level}, this, InGameLayer_PopScence::Z_ORDER) != nullptr;
}

InGameLayer_PopScence* PreparationStage::getPopup() const {
    for (ke::Node* child : getChildren())
        if (auto* popup = dynamic_cast<InGameLayer_PopScence*>(child)) return popup;
    return nullptr;
}

std::string PreparationStage::dumpState() const {
    nlohmann::json state = {{"scene", "PreparationStage"}};
    const Userdata* save = Userdata::sharedUserdata();
    state["money"] = save->money;
    state["stamina"] = save->prop[8];
    state["props"] = {save->prop[1], save->prop[2], save->prop[3], save->prop[4]};
    const InGameLayer_PopScence* popup = getPopup();
    state["open"] = popup != nullptr;
    // These fields exist only while the pop-up does, so readers should check "open" first.
    if (!popup) return state.dump();
    state["level"] = popup->getLevel();
    state["leftProp"] = popup->getLeftProp();
    // A null focus becomes "", since a JSON string cannot be built from a null pointer.
    state["focus"] = popup->getFocus() ? popup->getFocus() : "";
    nlohmann::json reserved = nlohmann::json::array();
    // Props count from 1: prop 4 reads m_slots[3].
    for (int prop = 1; prop <= 4; ++prop) reserved.push_back(popup->reservation(prop).isReserved());
    state["reserved"] = reserved;
    return state.dump();
}
