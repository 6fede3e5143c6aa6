#include "game/screens/shop/ShopRegistration.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/SceneRegistry.h"
#include "engine/platform/StateDumpRegistry.h"
#include "engine/scene/LayerColor.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/PopupRegistry.h"
#include "game/screens/shop/PopScene.h"
#include "game/screens/shop/PurchaseKinds.h"
#include "game/screens/shop/ShopGoods.h"
#include "game/screens/shop/ShopLayer.h"
#include "game/screens/shop/ShopScene.h"
#include "game/units/GoldCounterLayer.h"

namespace {

// The whole argument as a number; false for anything else.
bool numberOf(const std::string& argument, int& number) {
    const char* end = argument.data() + argument.size();
    auto [rest, error] = std::from_chars(argument.data(), end, number);
    return error == std::errc() && rest == end;
}

ke::Scene* shopFor(const std::string& argument) {
    int origin = 0;
    if (argument.empty()) return ShopLayer::CreateScene();
    if (!numberOf(argument, origin)) return nullptr;
    if (origin == 0) return ShopLayer::CreateScene();
    if (origin == ShopRegistration::FROM_RESULT) return ShopLayer::CreateScene(true);
    if (origin < 1 || origin > Userdata::MAX_LEVEL) return nullptr;
    return ShopLayer::CreateScene(origin);
}

PopScene* purchaseOf(int kind, int price, const char* picture) {
    PopScene* pop = PopScene::create();
    if (!pop) return nullptr;
    pop->setPrice(price);
    pop->setKind(kind);
    pop->prop_Sprite(picture);
    pop->content(kind);
    return pop;
}

ke::Node* purchaseFor(const std::string& argument) {
    int kind = 0;
    const PurchaseKind* good = numberOf(argument, kind) ? PurchaseKinds::find(kind) : nullptr;
    if (!good) return nullptr;
    return purchaseOf(kind, ShopGoods::priceOf(kind), good->picture);
}

std::string dump(ke::Scene* scene) {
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
    state["focus"] = shop->getFocusName() ? shop->getFocusName() : "";
    state["gold"] = shop->getGoldCounter()->getNumber();
    state["dimmed"] = shop->getDimmer()->isVisible();
    state["purchase"] = purchase ? purchase->getKind() : 0;
    return state.dump();
}

}  // namespace

void ShopRegistration::registerScreen() {
    ke::SceneRegistry::getInstance().add("shop", [](const std::string& argument) {
        Userdata::sharedUserdata();
        return shopFor(argument);
    });
    PopupRegistry::getInstance().add("purchase",
                                     [](const std::string& argument) { return purchaseFor(argument); });
    Package_pop::setPurchaseOpener([](Package_pop& pack, int item, int price, const std::string& picture) {
        if (PopScene* pop = purchaseOf(item, price, picture.c_str())) pack.addChild(pop, PopScene::Z_ORDER);
    });
    ke::StateDumpRegistry::getInstance().add("ShopScene", &dump);
}
