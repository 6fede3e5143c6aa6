/*
 * Collects the state of the strengthen screen and of the save into one JSON text. The screen's
 * part is read from its getters and from its child nodes, the save's part from the shared user
 * data, so a run can compare what is shown with what is stored. Nothing is changed on the way.
 */
#include "game/screens/strengthen/StrengthenStateDump.h"

#include <nlohmann/json.hpp>

#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/strengthen/Strengthen.h"
#include "game/screens/strengthen/StrengthenScene.h"

namespace {

// The pictures of one row's marks, in the order they were added.
nlohmann::json marksOf(const ke::Node* row) {
    // Starting from an explicit array makes a row without marks appear as [] and not as null.
    nlohmann::json marks = nlohmann::json::array();
    for (const ke::Node* mark : row->getChildren()) marks.push_back(mark->getName());
    return marks;
}

nlohmann::json objectState(const Strengthen& screen, int object) {
    const StrengthenStatusRows& rows = screen.getStatusRows();
    return {{"grade", screen.getGrade(object)},
            {"goldEnough", screen.isGoldEnough(object)},
            {"chipEnough", screen.isChipEnough(object)},
            {"goldRow", marksOf(rows.rowNode(object, StrengthenStatusRows::GOLD))},
            {"chipRow", marksOf(rows.rowNode(object, StrengthenStatusRows::CHIP))}};
}

}  // namespace

std::string StrengthenStateDump::toJson(const StrengthenScene& scene) {
    // A braced list whose entries are all pairs starting with a string becomes a JSON object; the
    // doubled braces keep this single pair an object too.
    nlohmann::json state = {{"scene", "StrengthenScene"}};
    // Without a screen its keys are left out altogether, while the save's part below is still
    // written.
    if (const Strengthen* screen = scene.getStrengthen()) {
        state["shown"] = screen->getShownObject();
        state["returnLevel"] = screen->getReturnLevel();
        state["crystal"] = objectState(*screen, Strengthen::CRYSTAL);
        state["energy"] = objectState(*screen, Strengthen::ENERGY);
        const char* focus = screen->getFocus().getFocus();
        // The focus is null on an empty slot, and a JSON string cannot be built from a null
        // pointer.
        state["focus"] = focus ? focus : "";
        nlohmann::json packs = nlohmann::json::array();
        for (const ke::Node* child : screen->getChildren()) {
            // A pack that is closing may still be among the children, so it is left out of the
            // list of open ones.
            if (const auto* pack = dynamic_cast<const Package_pop*>(child); pack && !pack->isClosing())
                packs.push_back(pack->getKind());
        }
        state["packs"] = packs;
    }
    const Userdata* save = Userdata::sharedUserdata();
    // Entries 1 and 2 are the crystal and the energy supply, in that order; as plain numbers they
    // become arrays.
    state["save"] = {{"money", save->money},
                     {"chips", {save->chip[1], save->chip[2]}},
                     {"grades", {save->strengthenLv[1], save->strengthenLv[2]}}};
    return state.dump();
}
