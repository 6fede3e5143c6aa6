#include "game/screens/draw/CardStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/scene/MenuItemImage.h"
#include "game/player/Userdata.h"
#include "game/screens/draw/CardLayer.h"
#include "game/units/GoldCounterLayer.h"

std::string CardStateDump::toJson(const CardLayer& layer) {
    const Userdata& save = *Userdata::sharedUserdata();
    nlohmann::json cards = nlohmann::json::array();
    for (int position = 0; position <= 9; ++position)
        if (layer.getCard(position)) cards.push_back(layer.getCardNumber(position));
    nlohmann::json props = nlohmann::json::array();
    for (int slot = 1; slot < Userdata::PROP_SLOTS; ++slot) props.push_back(save.prop[slot]);
    const char* focus = layer.getFocus();
    const nlohmann::json dump = {
        {"scene", "CardScene"},
        {"drawMode", layer.getDrawMode()},
        {"pendingGold", layer.getPendingGold()},
        {"counter", layer.getGoldCounter() ? layer.getGoldCounter()->getNumber() : 0},
        {"cards", cards},
        {"takeShown", layer.getTakeButton() && layer.getTakeButton()->getParent()->isVisible()},
        {"focus", focus ? focus : ""},
        {"save", {{"money", save.money}, {"props", props}, {"chips", {save.chip[1], save.chip[2]}}}},
    };
    return dump.dump();
}
