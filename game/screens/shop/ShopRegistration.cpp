/*
 * Hands ScreenFlow the makers of the shop scene and of the purchase pop-up, and the state dump
 * registry the function that describes the shop as JSON. registerScreen only passes function
 * pointers; the work happens when a request or a dump calls them. Both makers answer a request
 * they cannot serve with null.
 */
#include "game/screens/shop/ShopRegistration.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/host/StateDumpRegistry.h"
#include "engine/scene/LayerColor.h"
#include "game/navigation/ScreenFlow.h"
#include "game/player/Userdata.h"
#include "game/screens/shop/PopScene.h"
#include "game/screens/shop/PurchaseKinds.h"
#include "game/screens/shop/ShopGoods.h"
#include "game/screens/shop/ShopLayer.h"
#include "game/screens/shop/ShopScene.h"
#include "game/units/GoldCounterLayer.h"

namespace {

ke::Scene* shopFor(const ShopRequest& request) {
    Userdata::sharedUserdata();
    if (request.origin == Origin::FROM_MAP) return ShopLayer::CreateScene();
    if (request.origin == Origin::FROM_RESULT) return ShopLayer::CreateScene(true);
    // What is left must be a level number: MAX_LEVEL still passes, MAX_LEVEL + 1 gives null.
    if (request.origin < 1 || request.origin > Userdata::MAX_LEVEL) return nullptr;
    return ShopLayer::CreateScene(request.origin);
}

ke::Node* purchaseFor(const PurchaseRequest& request, ke::Node&) {
    const PurchaseKind* good = PurchaseKinds::find(request.kind);
    if (!good) return nullptr;
    PopScene* pop = PopScene::create();
    if (!pop) return nullptr;
    // SHOP_PRICE is a marker, not an amount: it fetches the good's price from ShopGoods, while
    // another value is taken as the price itself.
    pop->setPrice(request.price == PurchaseRequest::SHOP_PRICE ? ShopGoods::priceOf(request.kind)
                                                               : request.price);
    pop->setKind(request.kind);
    pop->prop_Sprite(good->picture);
    pop->content(request.kind);
    return pop;
}

std::string dump(ke::Scene* scene) {
    // The cast is unchecked, so dump may only be registered for scenes that are a ShopScene.
    const ShopLayer* shop = static_cast<ShopScene*>(scene)->getShop();
    const Userdata* save = Userdata::sharedUserdata();
    nlohmann::json props = nlohmann::json::array();
    for (int i = 1; i < Userdata::PROP_SLOTS; ++i) props.push_back(save->prop[i]);
    nlohmann::json state = {{"scene", "ShopScene"},
                            {"save",
                             {{"money", save->money},
                              {"props", props},
                              {"chips", {save->chip[1], save->chip[2]}},
                              {"returnLevel", save->returnLevel}}}};
    if (!shop) return state.dump();
    const PopScene* purchase = shop->getPurchase();
    state["returnLevel"] = shop->getReturnLevel();
    // A null focus name becomes an empty string, as a JSON string cannot be made from a null
    // pointer.
    state["focus"] = shop->getFocusName() ? shop->getFocusName() : "";
    state["gold"] = shop->getGoldCounter()->getNumber();
    state["dimmed"] = shop->getDimmer()->isVisible();
    state["purchase"] = purchase ? purchase->getKind() : 0;
    return state.dump();
}

}  // namespace

void ShopRegistration::registerScreen() {
    ScreenFlow::addScene<ShopRequest>(&shopFor);
    ScreenFlow::addPopup<PurchaseRequest>(&purchaseFor);
    ke::StateDumpRegistry::getInstance().add("ShopScene", &dump);
}
