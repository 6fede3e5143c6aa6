/*
 * Shows one good for sale, takes the payment or grants the bundle, and slides away again. init()
 * builds the panel, the buttons and the input listeners; the opener then supplies price and kind
 * before the pictures and text are added, since those read both. Buying changes the save directly
 * and refreshes the owned count. Both the purchase and the cancel path end in close(), which sets
 * m_closing so that input during the slide-out has no further effect. The owning shop is reached
 * through the parent node, so a different parent only loses the gold counter and dimmer updates.
 */
#include "game/screens/shop/PopScene.h"

#include <algorithm>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "game/host/JavaCall.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/CloseButton.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/KeyCodes.h"
#include "game/packs/PackOpenerMark.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/shop/PurchaseKinds.h"
#include "game/screens/shop/ShopLayer.h"
#include "game/units/GoldCounterLayer.h"

namespace {

constexpr float SLIDE_SECONDS = 0.2f;
constexpr float BOUNCE_SECONDS = 0.1f;
constexpr int CONTENT_Z = 3;
constexpr int PURCHASE_DATA_POINT = 9026;
// Least distance from the name's position to the sign, and the space kept past the name's right
// end; bundleSignBeside() uses whichever puts the sign further out.
constexpr float BUNDLE_SIGN_GAP = 50;
constexpr float BUNDLE_SIGN_CLEARANCE = 20;
const ke::Color3B TEXT_COLOUR(85, 59, 47);
// Over the top right corner of the panel.
const ke::Vec2 CLOSE_OFFSET(185, 226);

}  // namespace

PopScene* PopScene::create() {
    auto* pop = new PopScene();
    if (pop->init()) {
        pop->autorelease();
        return pop;
    }
    // A pop-up whose init() failed was never handed to the autorelease pool, so it has to be
    // deleted here.
    delete pop;
    return nullptr;
}

// Builds only what is the same for every good. Kind and price are still 0 here, so nothing that
// depends on them may be added before the opener has set them.
bool PopScene::init() {
    if (!ke::Layer::init()) return false;
    m_focus = std::make_unique<FocusFrame>(this, FocusStyle::popup());
    addSprite("shop_pop_bg.png", at(0, 0), 0, 0.82f);

    m_buy = ke::MenuItemImage::create("buy1.png", "buy1.png", [this](ke::Ref* sender) { yesButton(sender); });
    m_menu = ke::Menu::create();
    m_menu->setPosition(at(0, -150));
    if (m_buy) m_menu->addChild(m_buy);
    addChild(m_menu, 5);
    m_close = CloseButton::add(this, VisibleRect::center() + CLOSE_OFFSET, 5,
                               [this](ke::Ref* sender) { noButton(sender); });

    // Modal: every touch the buy button does not take stops here.
    auto* touches = ke::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](ke::Touch*, ke::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    // Starts 1000 above its resting place. The moves are relative and add up to exactly that
    // distance: down 1000, up 10, down 10. Changing one of them without its counterpart would
    // leave the panel off centre.
    setPosition(getPosition() + ke::Vec2(0, SLIDE_DISTANCE));
    runAction(ke::Sequence::create(ke::MoveBy::create(SLIDE_SECONDS, ke::Vec2(0, -SLIDE_DISTANCE)),
                                   ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, BOUNCE)),
                                   ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, -BOUNCE))));

    // One row of two cells: the buy button on the left, the cross on the right.
    m_grid.set(0, 0, GOUMAI_ANNIU);
    m_grid.set(0, 1, GUANBI_ANNIU);
    // Needs both buttons and the filled grid, so it comes after them.
    check_select_char_and_select();
    setListenerKeyBoard();
    Userdata::UpGameData();
    return true;
}

ke::Vec2 PopScene::at(float x, float y) const {
    return VisibleRect::center() + ke::Vec2(x, y);
}

// A picture that cannot be made is skipped and the rest of the pop-up still appears. Callers that
// go on to use the sprite must check for null.
ke::Sprite* PopScene::addSprite(const char* file, ke::Vec2 position, int z, float scale) {
    ke::Sprite* sprite = ke::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    sprite->setScale(scale);
    addChild(sprite, z);
    return sprite;
}

// Reads m_kind, so setKind() has to come first. The sizes 5 and 40 repeat the bundle numbers in
// the PurchaseKinds table and must change together with them.
void PopScene::prop_Sprite(const char* picture) {
    addSprite("mprop_bg.png", at(-100, 150), CONTENT_Z);
    if (picture) addSprite(picture, at(-100, 150), CONTENT_Z, 2.0f);
    if (m_kind == 5) addBundleSize(at(-80, 115), 5);
    if (m_kind == 8) addBundleSize(at(-105, 115), 40);
}

void PopScene::addBundleSize(ke::Vec2 sign, int size) {
    addSprite("x.png", sign, CONTENT_Z);
    ke::Label* number = ke::Label::createWithCharMap("num_top.png", 18, 28, '0');
    if (!number) return;
    number->setString(std::to_string(size));
    number->setScale(1.2f);
    // The wider number sits further from the sign.
    number->setPosition(sign + ke::Vec2(size >= 10 ? 32 : 20, 3));
    addChild(number, CONTENT_Z);
}

// Adds to the layer on each call and clears nothing, so it is meant to run once per pop-up. An
// unknown kind is still remembered but gets no text, and yesButton() then ignores it.
void PopScene::content(int kind) {
    m_kind = kind;
    const PurchaseKind* good = PurchaseKinds::find(kind);
    if (!good) {
        ke::log("PopScene: no purchase of kind %d", kind);
        return;
    }
    addSprite("mcontent_bg.png", at(0, 30), 0);
    addSprite(("content" + std::to_string(kind) + ".png").c_str(), at(0, 30), CONTENT_Z);
    // Kinds 5 and 8 have their name further left to leave room for the bundle sign after it.
    const ke::Vec2 name = at(kind == 5 ? 12 : kind == 8 ? 8 : 30, 180);
    const ke::Sprite* namePicture = addSprite(good->namePicture, name, CONTENT_Z);
    addOwnedCount();
    if (good->isBundle()) {
        addBundleText(good->textNumber);
        // Kind 9 is a bundle too, but of a single piece, so it shows no size.
        if ((kind == 5 || kind == 8) && namePicture)
            addBundleSize(bundleSignBeside(namePicture), good->bundle);
    } else {
        addPrice();
    }
}

// The result is the larger of two distances from the name's position. A name 120 wide at scale 1
// gives 60 + 20 = 80, which beats 50; a name 40 wide gives 40, so the sign stays at 50.
ke::Vec2 PopScene::bundleSignBeside(const ke::Sprite* name) {
    // Our name pictures are wider than the sign's distance, so the sign keeps clear of the name's
    // right end instead of covering it.
    const float halfWidth = name->getContentSize().width * name->getScaleX() / 2;
    return name->getPosition() + ke::Vec2(std::max(BUNDLE_SIGN_GAP, halfWidth + BUNDLE_SIGN_CLEARANCE), 0);
}

void PopScene::addOwnedCount() {
    if (ke::Sprite* have = ke::Sprite::create("have.png")) {
        have->setAnchorPoint(ke::Vec2(0, 0));
        have->setPosition(at(-30, 125));
        addChild(have, CONTENT_Z);
    }
    m_owned = ke::Label::createWithCharMap("font5.png", 18, 25, '0');
    if (m_owned) {
        // Lined up with "have" and the unit picture, which stand on the same line.
        m_owned->setAnchorPoint(ke::Vec2(0, 0));
        m_owned->setPosition(at(30, 125));
        addChild(m_owned, CONTENT_Z);
    }
    // The unit picture gets no position here, because its place depends on the width of the
    // number; showOwned() sets it.
    m_unit = ke::Sprite::create("jian.png");
    if (m_unit) {
        m_unit->setAnchorPoint(ke::Vec2(0, 0));
        addChild(m_unit, CONTENT_Z);
    }
    showOwned();
}

// Runs once when the content is built and again after each purchase. The unit picture is moved
// every time, since the number can gain a digit: a label 36 wide puts it 41 to the right of the
// label's left edge.
void PopScene::showOwned() {
    const int* count = PurchaseKinds::count(*Userdata::sharedUserdata(), m_kind);
    if (!m_owned || !count) return;
    m_owned->setString(std::to_string(*count));
    if (m_unit)
        m_unit->setPosition(m_owned->getPosition() + ke::Vec2(m_owned->getContentSize().width + 5, 0));
}

// The price is turned into text once, so setPrice() must have been called before content().
void PopScene::addPrice() {
    addSprite("money_bg.png", at(0, -75), 1);
    addSprite("str_money.png", at(-50, -75), 1);
    ke::Label* price = ke::Label::createWithCharMap("font11.png", 16, 22, '0');
    if (!price) return;
    price->setString(std::to_string(m_price));
    price->setPosition(at(20, -73));
    addChild(price, 1);
}

void PopScene::addBundleText(int textNumber) {
    const ke::ValueMap strings = ke::FileUtils::getInstance()->getValueMapFromFile("strings.xml");
    // Text number 11 looks up "package11_content2". A missing entry gives an empty label instead
    // of stopping the pop-up.
    const auto found = strings.find("package" + std::to_string(textNumber) + "_content2");
    const std::string text = found == strings.end() ? std::string() : found->second.asString();
    ke::Label* label = ke::Label::createWithSystemFont(text, "Arial", 22);
    if (!label) return;
    label->setColor(TEXT_COLOUR);
    label->setPosition(at(0, -70));
    addChild(label, 1);
}

void PopScene::yesButton(ke::Ref*) {
    // A tap during the slide-out would buy a second time.
    if (m_closing) return;
    const PurchaseKind* good = PurchaseKinds::find(m_kind);
    if (!good) return;
    if (good->isBundle()) {
        grantBundle(m_kind);
    } else {
        buyForGold();
    }
}

// Each bundle kind needs its own line here. One added only to the table would be shown as a
// bundle, but the button would grant nothing and leave the pop-up open.
void PopScene::grantBundle(int kind) {
    if (kind == 5) obtainZhadan();
    if (kind == 8) obtainTili();
    if (kind == 9) obtainFuhuoshu();
}

namespace {

// Reports the grant, adds the bundle to its save value and stores it.
void grant(const PurchaseKind& good) {
    // Two reports go out for each bundle: its own data point, then the common purchase point with
    // the good's number. For kind 5 these are 9022, then 9026 with 5.
    JavaCall::send_datapoint(good.bundleDataPoint, 1);
    JavaCall::send_datapoint(PURCHASE_DATA_POINT, good.dataPointGood, 1);
    Userdata* save = Userdata::sharedUserdata();
    // Dereferenced without a check because callers pass entries of the PurchaseKinds table, and
    // each of those has a save field. It must stay a reference: a copy would leave the save
    // unchanged.
    int& count = *PurchaseKinds::count(*save, good.kind);
    count += good.bundle;
    save->storeField(count);
}

}  // namespace

// The kind is fixed here while showOwned() displays the count for m_kind; the two agree when the
// call comes through grantBundle().
void PopScene::obtainZhadan() {
    grant(*PurchaseKinds::find(5));
    showOwned();
    close();
}

void PopScene::obtainTili() {
    grant(*PurchaseKinds::find(8));
    showOwned();
    close();
}

void PopScene::obtainFuhuoshu() {
    grant(*PurchaseKinds::find(9));
    showOwned();
    close();
}

// Expects a known kind that is sold for gold, which yesButton() has already checked. A player with
// exactly the price can buy. With less, nothing is taken and the pop-up stays open, so the
// purchase can be tried again after the gold pack.
void PopScene::buyForGold() {
    Userdata* save = Userdata::sharedUserdata();
    PersonalAudioEngine* audio = PersonalAudioEngine::sharedEngine();
    if (save->money < m_price) {
        audio->playMusic(MUSIC_BUTTON3);
        openGoldPack();
        return;
    }
    audio->playMusic(MUSIC_BUTTON2);
    // The gold is taken before the counter is set, because the counter shows what the save now
    // holds.
    save->updateMoney(-m_price);
    if (ShopLayer* owner = shop()) owner->getGoldCounter()->setNumber(save->money, GOLD_SHOWN_MAX);

    const PurchaseKind& good = *PurchaseKinds::find(m_kind);
    int& count = *PurchaseKinds::count(*save, m_kind);
    count += 1;
    save->storeField(count);
    JavaCall::send_datapoint(PURCHASE_DATA_POINT, good.dataPointGood, 1);
    showOwned();
    close();
}

void PopScene::openGoldPack() {
    // The pack outlives nothing it refers to: it is this pop-up's child.
    Package_pop::open(
        this, GOLD_PACK, PACK_FROM_SHOP_PURCHASE,
        [this](const PackGrantResult&) {
            // The amount is read from the save again when the pack reports back, not remembered
            // from when the pack was opened.
            if (ShopLayer* owner = shop())
                owner->getGoldCounter()->setNumber(Userdata::sharedUserdata()->money, GOLD_SHOWN_MAX);
        },
        nullptr, Package_pop::Z_ORDER);
}

void PopScene::noButton(ke::Ref*) {
    if (m_closing) return;
    close();
}

// Does not test m_closing itself; yesButton() and noButton() do that before they lead here.
void PopScene::close() {
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON2);
    m_closing = true;
    // A slide-in still under way would add its relative moves to the slide-out, so it is stopped
    // first.
    stopAllActions();
    runAction(ke::Sequence::create(ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, BOUNCE)),
                                   ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, -BOUNCE)),
                                   ke::MoveBy::create(SLIDE_SECONDS, ke::Vec2(0, SLIDE_DISTANCE)),
                                   ke::CallFunc::create([this] {
                                       // The dimmer must be hidden before the removal: shop() goes
                                       // through the parent, which is gone once the pop-up has
                                       // left it.
                                       if (ShopLayer* owner = shop()) owner->getDimmer()->setVisible(false);
                                       removeFromParent();
                                   })));
}

ShopLayer* PopScene::shop() const {
    return dynamic_cast<ShopLayer*>(getParent());
}

// With scene graph priority the node on top hears a key first, so the pop-up can keep OK and Back
// from the shop beneath it.
void PopScene::setListenerKeyBoard() {
    auto* keys = ke::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](int code, ke::Event* event) { onKeyPressed(code, event); };
    keys->onKeyReleased = [this](int code, ke::Event* event) { onKeyReleased(code, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

// Back acts on release, but its press is stopped here as well so that the screen below does not
// see half of a key stroke. OK is swallowed even while closing, when it no longer presses
// anything.
void PopScene::onKeyPressed(int keyCode, ke::Event* event) {
    if (KeyCodes::isOk(keyCode)) {
        if (!m_closing) KeyCodeHelper::touch_start_select_point(getFocusFrame());
        event->stopPropagation();
    } else if (KeyCodes::isBack(keyCode)) {
        event->stopPropagation();
    }
}

void PopScene::onKeyReleased(int keyCode, ke::Event* event) {
    // Arrow keys pass on: the screen below keeps moving its own focus.
    if (KeyCodes::isBack(keyCode)) {
        event->stopPropagation();
        noButton(nullptr);
    } else if (KeyCodes::isOk(keyCode)) {
        event->stopPropagation();
        if (!m_closing) KeyCodeHelper::touch_end_select_point(getFocusFrame());
    } else if (m_grid.moveByKey(keyCode)) {
        check_select_char_and_select();
    }
}

// Focus names are compared by address, not by text, so the grid must be filled with these same
// constants. Anything other than the cross falls to the buy button.
void PopScene::check_select_char_and_select() {
    ke::MenuItemImage* button = m_grid.getFocus() == GUANBI_ANNIU ? m_close : m_buy;
    if (button) m_focus->select_item(button->getParent(), button);
}

ke::Node* PopScene::getFocusFrame() const {
    return m_focus->getFrame();
}
