/*
 * Reads the title screen and the shared player data into a JSON object and returns it as text,
 * changing nothing on the way. Screen values come through the scene's const getters, the rest from
 * the save, the tutorial data, the host and the stored user id.
 */
#include "game/screens/title/TitleStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/platform/UserDefault.h"
#include "game/data/DataInit.h"
#include "game/host/JavaCall.h"
#include "game/packs/Package_pop.h"
#include "game/player/NetworkHelper.h"
#include "game/player/Userdata.h"
#include "game/screens/title/WelcometoGame.h"

namespace {

// The kinds of the packs still open over the screen; one that is sliding out is gone already.
nlohmann::json openPacks(const WelcometoGame& title) {
    // Starting from an explicit array makes a screen with no packs dump as [] instead of null.
    nlohmann::json kinds = nlohmann::json::array();
    for (ke::Node* child : title.getChildren()) {
        auto* pack = dynamic_cast<Package_pop*>(child);
        if (pack && !pack->isClosing()) kinds.push_back(pack->getKind());
    }
    return kinds;
}

}  // namespace

std::string TitleStateDump::toJson(const WelcometoGame& title) {
    const Userdata* save = Userdata::sharedUserdata();
    const DataInit* data = DataInit::sharedData();
    const ke::Node* frame = title.getFocusFrame();
    // The frame pointer is tested before it is asked for visibility, so a title without a frame
    // reports false. A missing "uid" key falls back to NO_USER and therefore reads as logged out.
    nlohmann::json state = {
        {"scene", "WelcometoGame"},
        {"focus", titleControlName(title.getFocus())},
        {"frameVisible", frame && frame->isVisible()},
        {"panelOpen", title.isPanelOpen()},
        {"soundOn", title.getSoundOn()},
        {"musicOn", title.getMusicOn()},
        {"soundMarked", title.hasOffMark(TitleControl::Sound)},
        {"musicMarked", title.hasOffMark(TitleControl::Music)},
        {"packs", openPacks(title)},
        {"levelMode", save->levelMode},
        {"firstGame", save->firstGame},
        {"praise", save->praise},
        {"money", save->money},
        {"guide", data->getIsGuide()},
        {"guideEnterSelect", data->getIsGuideEnterSelect()},
        {"account", JavaCall::getAccountName()},
        {"loggedIn", ke::UserDefault::getInstance()->getIntegerForKey("uid", NetworkHelper::NO_USER) !=
                         NetworkHelper::NO_USER},
    };
    return state.dump();
}
