/*
 * Builds the shop screen as a grid of goods with a gold counter, opens a purchase pop-up for the
 * chosen cell and leads back to the level map. A tap or the OK key on a cell ends in choose(),
 * which prepares the pop-up and shows the dimmer; the pop-up hides the dimmer again when it has
 * slid out. Leaving goes through Menu_Close_button(), which picks the map from the save's level
 * mode and the level the shop was opened from. Once a scene change has begun, m_leaving blocks
 * further keys.
 */
#include "game/screens/shop/ShopLayer.h"

#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "game/data/DataInit.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/CloseButton.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/ScreenFlow.h"
#include "game/player/Userdata.h"
#include "game/screens/shop/PopScene.h"
#include "game/screens/shop/ShopScene.h"
#include "game/tutorial/GuideLayer.h"
#include "game/units/GoldCounterLayer.h"

namespace {

// Six digits hold the largest amount the pop-up passes to the counter, 999999.
constexpr int GOLD_DIGITS = 6;
constexpr int CELL_MENU_Z = 5;
constexpr int MARK_Z = 3;
constexpr int GUIDE_TAG = 99;
constexpr int GUIDE_MASK_TAG = 98;
// Where the tutorial's closing step leaves its hole, from the middle of the right edge.
const ke::Vec2 CLOSE_AT(-50, 360);
constexpr float LEAVE_SECONDS = 0.3f;

}  // namespace

// A return level of 0 means that the shop was not opened from a particular level. It is set after
// create(), so init() cannot rely on it.
ke::Scene* ShopLayer::sceneWith(int returnLevel) {
    ShopScene* scene = ShopScene::create();
    ShopLayer* shop = create();
    if (!scene || !shop) return nullptr;
    shop->m_returnLevel = returnLevel;
    scene->addChild(shop);
    return scene;
}

ke::Scene* ShopLayer::CreateScene() {
    return sceneWith(0);
}

ke::Scene* ShopLayer::CreateScene(int level) {
    return sceneWith(level);
}

// The argument's value is not used; its type alone selects this overload, which also starts the
// background music.
ke::Scene* ShopLayer::CreateScene(bool) {
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BACKGROUND);
    return sceneWith(0);
}

ShopLayer* ShopLayer::create() {
    auto* shop = new ShopLayer();
    if (shop->init()) {
        shop->autorelease();
        return shop;
    }
    delete shop;
    return nullptr;
}

bool ShopLayer::init() {
    if (!ke::Layer::init()) return false;
    m_focus = std::make_unique<FocusFrame>(this, FocusStyle::popup());
    const ke::Vec2 centre = VisibleRect::center();
    addPicture("bg_main.jpg", centre, 0);
    addPicture("shop_bg.png", centre, 0);
    buildGold();
    // The cells fill both the focus grid and the item list, so this has to run before the first
    // focus is set below.
    for (int row = 0; row < ShopGoods::ROWS; ++row)
        for (int column = 0; column < ShopGoods::COLUMNS; ++column) buildCell(row, column);

    m_closeButton = CloseButton::add(this, VisibleRect::right() + CLOSE_AT, CELL_MENU_Z,
                                    [this](ke::Ref* sender) { Menu_Close_button(sender); },
                                    CloseButton::SCREEN_IMAGE);

    // Drawn over the cells and their marks, and kept hidden until a pop-up opens.
    m_dimmer = ke::LayerColor::create(ke::Color4B(0, 0, 0, DIMMER_OPACITY));
    m_dimmer->setVisible(false);
    addChild(m_dimmer, 10);

    // The closing hint is only for a player in the guide who has reached this step, and it comes
    // one second after the screen is built.
    const DataInit* registry = DataInit::sharedData();
    if (registry->getIsGuide() && registry->getIsGuideGate() && registry->getGuideStep() == GUIDE_MORE_ITEM)
        scheduleOnce([this](float dt) { toGuideTipsShopClose(dt); }, 1.0f, "toGuideTipsShopClose");

    // The name is taken from the table instead of being written out, because focus names are
    // compared by address.
    m_grid.focus(ShopGoods::at(0, 0)->focusName);
    check_select_char_and_select();
    setListenerKeyBoard();
    Userdata::UpGameData();
    return true;
}

void ShopLayer::addPicture(const char* file, ke::Vec2 position, int z, float scale) {
    ke::Sprite* sprite = ke::Sprite::create(file);
    if (!sprite) return;
    sprite->setPosition(position);
    sprite->setScale(scale);
    addChild(sprite, z);
}

void ShopLayer::addNumber(const char* text, ke::Vec2 position, int z) {
    ke::Label* number = ke::Label::createWithCharMap("num_top.png", 18, 28, '0');
    if (!number) return;
    number->setString(text);
    number->setScale(1.2f);
    number->setPosition(position);
    addChild(number, z);
}

void ShopLayer::buildGold() {
    ke::Sprite* money = ke::Sprite::create("str_money.png");
    const ke::Vec2 at = VisibleRect::center() + ke::Vec2(60, 283);
    if (money) {
        money->setScale(0.8f);
        money->setPosition(at);
        addChild(money, 0);
    }
    m_gold = GoldCounterLayer::create(GOLD_DIGITS, Userdata::sharedUserdata()->money);
    m_gold->setAnchorPoint(ke::Vec2(0.5f, 0.5f));
    m_gold->setPosition(at + ke::Vec2(75, 0));
    addChild(m_gold, 0);
}

// Cells are 150 apart across and 200 apart down, measured from the screen centre. Row 1, column 2
// lands at x = -150 + 300 = 150 and y = 170 - 200 = -30.
void ShopLayer::buildCell(int row, int column) {
    const ShopGood& good = *ShopGoods::at(row, column);
    const ke::Vec2 cell = VisibleRect::center() + ke::Vec2(-150.0f + 150.0f * column, 170.0f - 200.0f * row);

    auto* button = ke::MenuItemImage::create("bg_prop.png", "bg_prop_down.png",
                                             [this, row, column](ke::Ref*) { choose(row, column); });
    if (button) {
        button->setPosition(cell);
        // Each button has a menu of its own placed at the origin, so the cell position can be used
        // for the button unchanged.
        ke::Menu* menu = ke::Menu::create();
        menu->setPosition(0, 0);
        menu->addChild(button);
        addChild(menu, CELL_MENU_Z);
        m_cells[row][column] = button;
        m_items.add(good.focusName, menu, button);
    }
    m_grid.set(row, column, good.focusName);

    addPicture("shop_frame.png", cell);
    const ke::Vec2 picture = cell + ke::Vec2(0, -13);
    addPicture(good.picture, picture, 1, 1.5f);
    addPicture(good.namePicture, cell + ke::Vec2(0, 49), 1, 0.6f);
    const ke::Vec2 bar = cell + ke::Vec2(0, -100);
    addPicture("price_bar.png", bar);
    if (good.price > 0) {
        addPicture("gold_big.png", cell + ke::Vec2(-40, -100), 1, 0.6f);
        if (ke::Label* price = ke::Label::createWithCharMap("font11.png", 16, 22, '0')) {
            price->setString(std::to_string(good.price));
            price->setPosition(bar + ke::Vec2(20, -1));
            addChild(price, 1);
        }
    } else {
        // The bundles cost nothing: the bar says so rather than standing empty.
        addPicture("price_free.png", bar);
    }
    // The bundle marks are tied to the cell, not to the good in it. Moving a bundle in ShopGoods
    // or changing its size in PurchaseKinds means changing these positions and texts too. The
    // bundle in the middle holds one piece and has no mark.
    if (row == 0 && column == 0) {
        const ke::Vec2 sign = picture + ke::Vec2(20, -35);
        addPicture("x.png", sign, MARK_Z);
        addNumber("5", sign + ke::Vec2(20, 3), MARK_Z);
    } else if (row == 0 && column == 2) {
        const ke::Vec2 sign = picture + ke::Vec2(-5, -35);
        addPicture("x.png", sign, MARK_Z);
        addNumber("40", sign + ke::Vec2(32, 3), MARK_Z);
    }
}

// The table's range check guards the cell array as well, since both have the same rows and
// columns.
ke::MenuItemImage* ShopLayer::getCell(int row, int column) const {
    if (!ShopGoods::at(row, column)) return nullptr;
    return m_cells[row][column];
}

// Looked up among the children on each call because the pop-up removes itself, which would leave a
// stored pointer dangling. A pop-up that is sliding out is still found.
PopScene* ShopLayer::getPurchase() const {
    for (ke::Node* child : getChildren())
        if (auto* pop = dynamic_cast<PopScene*>(child)) return pop;
    return nullptr;
}

void ShopLayer::choose(int row, int column) {
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON3);
    m_row = row;
    m_column = column;
    const ShopGood& good = *ShopGoods::at(row, column);
    PopScene* pop = PopScene::create();
    if (!pop) return;
    // Price and kind go in before the pictures and text, which read them while they are being
    // built.
    pop->setPrice(good.price);
    pop->setKind(good.kind);
    pop->prop_Sprite(good.picture);
    pop->content(good.kind);
    // Being a child of this layer is what lets the pop-up find the gold counter and the dimmer.
    addChild(pop, POPUP_Z);
    m_dimmer->setVisible(true);
}

// These handlers carry their cell in their name, row first, and do the same as a tap on that cell.
void ShopLayer::Prop00(ke::Ref*) {
    choose(0, 0);
}
void ShopLayer::Prop01(ke::Ref*) {
    choose(0, 1);
}
void ShopLayer::Prop02(ke::Ref*) {
    choose(0, 2);
}
void ShopLayer::Prop10(ke::Ref*) {
    choose(1, 0);
}
void ShopLayer::Prop11(ke::Ref*) {
    choose(1, 1);
}
void ShopLayer::Prop12(ke::Ref*) {
    choose(1, 2);
}
void ShopLayer::Prop20(ke::Ref*) {
    choose(2, 0);
}
void ShopLayer::Prop21(ke::Ref*) {
    choose(2, 1);
}
void ShopLayer::Prop22(ke::Ref*) {
    choose(2, 2);
}

void ShopLayer::Menu_Close_button(ke::Ref*) {
    // A second Back during the move-in would stack a second map.
    if (m_leaving) return;
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON2);
    Userdata* save = Userdata::sharedUserdata();
    const DataInit* registry = DataInit::sharedData();
    // Stays empty when the level mode is neither 1 nor 2; the shop then remains open.
    std::optional<LevelMapRequest> map;
    // Coming from level 12 in mode 1 or 2, the map opens at 12 with its preparation showing.
    // Without a return level it opens at the last level played in the current mode.
    if (m_returnLevel > 0) {
        save->returnLevel = m_returnLevel;
        if (save->levelMode == 1 || save->levelMode == 2)
            map = LevelMapRequest{.level = m_returnLevel, .openPreparation = true};
    } else if (save->levelMode == 1) {
        map = LevelMapRequest{.level = registry->getLastLevel()};
    } else if (save->levelMode == 2) {
        map = LevelMapRequest{.level = registry->getLastUpLevel()};
    }
    if (!map) return;
    // Takes the outcome of the scene change, so a change that did not start leaves the shop
    // usable.
    m_leaving = ScreenFlow::replace(*map, ScreenFlow::Transition::MoveInFromLeft, LEAVE_SECONDS);
}

void ShopLayer::toGuideTipsShopClose(float) {
    // The tutorial's own overlay takes the place of whatever step was showing.
    removeChildByTag(GUIDE_MASK_TAG);
    removeChildByTag(GUIDE_TAG);
    GuideLayer::showOn(this, &GuideLayer::toGuideTipesShopClose);
}

void ShopLayer::setListenerKeyBoard() {
    auto* keys = ke::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](int code, ke::Event* event) { onKeyPressed(code, event); };
    keys->onKeyReleased = [this](int code, ke::Event* event) { onKeyReleased(code, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

// The press only starts the touch on the focused button; the release completes it and triggers the
// action.
void ShopLayer::onKeyPressed(int keyCode, ke::Event*) {
    if (KeyCodes::isOk(keyCode) && !m_leaving) KeyCodeHelper::touch_start_select_point(getFocusFrame());
}

void ShopLayer::onKeyReleased(int keyCode, ke::Event* event) {
    // Stopped before the test for leaving, so that keys released during the scene change go no
    // further either.
    event->stopPropagation();
    if (m_leaving) return;
    if (KeyCodes::isBack(keyCode)) {
        Menu_Close_button(nullptr);
    } else if (KeyCodes::isOk(keyCode)) {
        KeyCodeHelper::touch_end_select_point(getFocusFrame());
    } else if (m_grid.moveByKey(keyCode)) {
        check_select_char_and_select();
    }
}

// Finds the button by the focused name among the items buildCell() added. The close button is not
// in the grid, so keys reach it through Back and not through the arrows.
void ShopLayer::check_select_char_and_select() {
    m_items.select(m_grid.getFocus(), *m_focus);
}

ke::Node* ShopLayer::getFocusFrame() const {
    return m_focus->getFrame();
}
