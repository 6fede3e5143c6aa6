/*
 * Reads the card layer and the shared save and packs both into one JSON string, changing neither.
 * Missing parts of the layer become plain values: no counter gives 0, no focus gives an empty
 * text, no button or frame gives false.
 */
#include "game/screens/draw/CardStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/scene/MenuItemImage.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/draw/CardLayer.h"
#include "game/units/GoldCounterLayer.h"

std::string CardStateDump::toJson(const CardLayer& layer) {
    const Userdata& save = *Userdata::sharedUserdata();
    nlohmann::json cards = nlohmann::json::array();
    // An empty position is skipped, not marked, so the list gives the numbers in order but not
    // their places.
    for (int position = 0; position <= 9; ++position)
        if (layer.getCard(position)) cards.push_back(layer.getCardNumber(position));
    nlohmann::json props = nlohmann::json::array();
    // Starts at slot 1, so entry 0 of the list is prop slot 1.
    for (int slot = 1; slot < Userdata::PROP_SLOTS; ++slot) props.push_back(save.prop[slot]);
    nlohmann::json packs = nlohmann::json::array();
    for (ke::Node* child : layer.getChildren()) {
        // A pack that is already closing no longer counts as open.
        if (auto* pack = dynamic_cast<Package_pop*>(child); pack && !pack->isClosing())
            packs.push_back(pack->getKind());
    }
    const char* focus = layer.getFocus();
    const nlohmann::json dump = {
        {"scene", "CardScene"},
        {"drawMode", layer.getDrawMode()},
        {"pendingGold", layer.getPendingGold()},
        {"counter", layer.getGoldCounter() ? layer.getGoldCounter()->getNumber() : 0},
        {"cards", cards},
        {"takeShown", layer.getTakeButton() && layer.getTakeButton()->getParent()->isVisible()},
        {"focus", focus ? focus : ""},
        {"focusShown", layer.getFocusFrame() && layer.getFocusFrame()->isVisible()},
        {"packs", packs},
        {"save", {{"money", save.money}, {"props", props}, {"chips", {save.chip[1], save.chip[2]}}}},
    };
    return dump.dump();
}
