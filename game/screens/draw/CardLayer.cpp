/*
 * Runs each draw as a chain: a button takes the price from the save, deal() books the prize and
 * starts the card's flight, and the callback at its end deals the next card or shows the take and
 * again buttons. While m_dealing is set, focus and the OK key rest; m_leaving breaks the chain
 * once the screen is going. m_drawMode tells Menu_Get which cards to clear, and m_pendingGold
 * collects gold until payPendingGold moves it into the save. The main and result menus each have a
 * focus grid, and m_active holds a copy of the current one.
 */
#include "game/screens/draw/CardLayer.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/host/Seed.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/data/DataInit.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/CloseButton.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/draw/CardPrize.h"
#include "game/screens/draw/CardScene.h"
#include "game/screens/draw/CardSheet.h"
#include "game/units/GoldCounterLayer.h"

namespace {

// Goes to the counter with each new amount; save.money itself is not cut to this value here.
constexpr int COUNTER_MAX = 999999;
constexpr int DIMMER_OPACITY = 219;
constexpr float PRICE_Y = -370;
// Where a card appears, and the point a sheet card's flight time is measured from.
const ke::Vec2 CARD_START(0, 200);
const ke::Vec2 SHEET_ORIGIN(0, 300);
const ke::Vec2 ONE_TARGET(0, -50);
// ONE_TARGET lies 350 units below SHEET_ORIGIN, so 0.35 seconds equals 1000 units a second, half
// of SHEET_SPEED.
constexpr float ONE_SECONDS = 350.0f / 1000.0f;
constexpr float SHEET_SPEED = 2000;
constexpr float CARD_START_SCALE = 0.1f;
constexpr float CARD_SCALE = 0.7f;
// The single card is the screen's one prize: it lands large in the middle, the sheet's nine small.
constexpr float ONE_CARD_SCALE = 1.25f;
constexpr float RAY_SECONDS = 4;
constexpr float LEAVE_SECONDS = 0.3f;
// At the top right, where the strengthen screen and the shop have theirs, above the dimmer.
const ke::Vec2 CLOSE_OFFSET(220, 330);
constexpr int CLOSE_Z = 3;

// Takes positions 1 to 9, row by row from the top left. Position 6 gives column 5 % 3 = 2 and row
// 5 / 3 = 1, so the card lands at (150, -50) from the center. Any other position would index
// outside the arrays.
ke::Vec2 sheetTarget(int position) {
    static const float columns[] = {-150, 0, 150};
    static const float rows[] = {110, -50, -210};
    return ke::Vec2(columns[(position - 1) % 3], rows[(position - 1) / 3]);
}

void storeMoney(Userdata& save) {
    save.storeField(save.money);
}

}  // namespace

CardLayer::CardLayer() = default;

ke::Scene* CardLayer::CreateScene() {
    return CardScene::create();
}

CardLayer* CardLayer::create() {
    auto* layer = new CardLayer();
    return ke::autoreleased(layer, layer->init());
}

bool CardLayer::init() {
    if (!ke::Layer::init()) return false;
    // The engine's clock, so a replaced clock or KELVANE_SEED makes the draws repeat.
    srand48(ke::seedFor(static_cast<long>(ke::Clock::now())));
    m_focus = std::make_unique<FocusFrame>(this, FocusStyle::popup());
    buildScreen();

    m_main.set(0, 0, DANCHOU_ANNIU);
    m_main.set(0, 1, SHILIAN_ANNIU);
    m_main.set(0, 2, GUANBI_ANNIU);
    // Again has the first slot, which change_menu focuses, so OK after a draw repeats it unless
    // the focus was moved.
    m_result.set(0, 0, ANAGIN_ANNIU);
    m_result.set(0, 1, YES_ANNIU);
    m_result.set(0, 2, GUANBI_ANNIU);
    // Needs the focus frame, the buttons and both grids, because it copies a grid and selects its
    // first item at once.
    change_menu(MENU_MAIN);
    setListenerKeyBoard();
    Userdata::UpGameData();
    return true;
}

void CardLayer::buildScreen() {
    const ke::Vec2 c = VisibleRect::center();
    if (ke::Sprite* background = ke::Sprite::create("bg_main.jpg")) {
        const ke::Rect visible = VisibleRect::getVisibleRect();
        background->setPosition(visible.origin + ke::Vec2(visible.size.width / 2, visible.size.height / 2));
        addChild(background, 0);
    }
    addPicture("bg_card.png", 0, 0, 0);
    addPicture("title_name2.png", 0, 295, 1);
    addPicture("money_bg.png", -105, 215, 0);
    addPicture("str_money.png", -171, 215, 0);
    m_counter = GoldCounterLayer::create(6, Userdata::sharedUserdata()->money);
    if (m_counter) {
        m_counter->setAnchorPoint(ke::Vec2(0.5f, 0.5f));
        m_counter->setPosition(c + ke::Vec2(-95, 217));
        addChild(m_counter, 0);
    }

    // The card pictures share their handlers with the buttons below them but are not in m_items,
    // so the keys reach just the lower pair.
    m_oneCard = addButton("m_one_bg.png", -110, -5, 0, &CardLayer::Menu_One_button);
    m_tenCard = addButton("m_ten_bg.png", 110, 0, 0, &CardLayer::Menu_Ten_button);
    m_oneButton = addButton("one_button.png", -110, -240, 0, &CardLayer::Menu_One_button);
    m_tenButton = addButton("ten_button.png", 110, -240, 0, &CardLayer::Menu_Ten_button);
    // Above the dimmer, or the two buttons that end a draw would sit under its shade.
    m_take = addButton("yes2.png", 150, PRICE_Y, 2, &CardLayer::Menu_Get);
    m_again = addButton("again.png", -20, PRICE_Y, 2, &CardLayer::Menu_again);
    m_items.add(DANCHOU_ANNIU, m_oneButton ? m_oneButton->getParent() : nullptr, m_oneButton);
    m_items.add(SHILIAN_ANNIU, m_tenButton ? m_tenButton->getParent() : nullptr, m_tenButton);
    m_items.add(ANAGIN_ANNIU, m_again ? m_again->getParent() : nullptr, m_again);
    m_items.add(YES_ANNIU, m_take ? m_take->getParent() : nullptr, m_take);
    m_close = CloseButton::add(this, c + CLOSE_OFFSET, CLOSE_Z,
                               [this](ke::Ref* sender) { Menu_Close_button(sender); });
    m_items.add(GUANBI_ANNIU, m_close ? m_close->getParent() : nullptr, m_close);
    // The parent is the button's own menu, and hiding it hides the button. showResultButtons
    // brings both back when the last card has landed.
    if (m_take) m_take->getParent()->setVisible(false);
    if (m_again) m_again->getParent()->setVisible(false);

    m_dimmer = ke::LayerColor::create(ke::Color4B(0, 0, 0, DIMMER_OPACITY));
    m_dimmer->setVisible(false);
    addChild(m_dimmer, 1);
    // The parts of the price overlap, so their z values matter: frame 2, gold picture 3, figure 4.
    // All start hidden, and the mode decides which figure is shown.
    m_onePrice = addPicture("100.png", -130, PRICE_Y, 4, false);
    m_sheetPrice = addPicture("888.png", -130, PRICE_Y, 4, false);
    m_priceFrame = addPicture("again_price_bg.png", -130, PRICE_Y, 2, false);
    m_priceGold = addPicture("str_money.png", -190, PRICE_Y, 3, false);
    m_sheetTitle = addPicture("ten_title.png", 0, 260, 2, false);
    m_oneTitle = addPicture("one_title.png", 0, 260, 2, false);
}

// Offsets count from the center of the visible area. A picture that can't be created gives
// nullptr, which is why the users of the stored sprites test them first.
ke::Sprite* CardLayer::addPicture(const char* file, float x, float y, int z, bool visible) {
    ke::Sprite* sprite = ke::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(VisibleRect::center() + ke::Vec2(x, y));
    sprite->setVisible(visible);
    addChild(sprite, z);
    return sprite;
}

// Each button gets a menu of its own, placed at the button's spot. That lets one button be shown
// or hidden through getParent() without touching the others.
ke::MenuItemImage* CardLayer::addButton(const char* file, float x, float y, int z,
                                        void (CardLayer::*handler)(ke::Ref*)) {
    ke::MenuItemImage* item =
        ke::MenuItemImage::create(file, file, [this, handler](ke::Ref* sender) { (this->*handler)(sender); });
    if (!item) return nullptr;
    ke::Menu* menu = ke::Menu::create();
    menu->setPosition(VisibleRect::center() + ke::Vec2(x, y));
    menu->addChild(item);
    addChild(menu, z);
    return item;
}

// Counts cards still in flight too, since deal() stores the frame before the flight starts and
// removeCard clears it.
int CardLayer::getDealtCount() const {
    int dealt = 0;
    for (const CardNodes& card : m_cards) dealt += card.frame != nullptr;
    return dealt;
}

void CardLayer::Menu_One_button(ke::Ref*) {
    playCue(MUSIC_BUTTON2);
    Userdata& save = *Userdata::sharedUserdata();
    // Exactly 1000 gold is enough and leaves 0; with 999 the gold pack opens and nothing is taken.
    if (save.money < ONE_PRICE) {
        openGoldPack();
        return;
    }
    playCue(MUSIC_BUTTON2);
    // The price is stored before the prize is drawn, so the save never holds a prize from this
    // draw that was not paid for.
    save.money -= ONE_PRICE;
    storeMoney(save);
    if (m_counter) m_counter->setNumber(save.money, COUNTER_MAX);
    One_create_prop();
    startDrawing(m_oneTitle);
    m_drawMode = MODE_ONE;
    change_menu(MENU_RESULT);
}

void CardLayer::Menu_Ten_button(ke::Ref*) {
    Userdata& save = *Userdata::sharedUserdata();
    if (save.money < SHEET_PRICE) {
        openGoldPack();
        return;
    }
    playCue(MUSIC_BUTTON2);
    m_drawMode = MODE_SHEET;
    save.money -= SHEET_PRICE;
    storeMoney(save);
    if (m_counter) m_counter->setNumber(save.money, COUNTER_MAX);
    // All nine numbers are fixed before the first card flies, but each prize is booked only when
    // its own card is dealt. Index 0 of m_numbers belongs to the single card, hence the shift by
    // one.
    const auto sheet = CardSheet::draw();
    for (int position = 1; position <= CardSheet::CARDS; ++position)
        m_numbers[position] = sheet[position - 1];
    m_cardIndex = 1;
    create_prop(m_cardIndex);
    startDrawing(m_sheetTitle);
    // Follows startDrawing, so m_dealing is already set and the result menu becomes active with
    // its focus frame hidden.
    change_menu(MENU_RESULT);
}

// Disables the four draw buttons, so a second draw can't start over the first. The close button
// stays enabled.
void CardLayer::startDrawing(ke::Sprite* title) {
    m_dealing = true;
    setDrawButtonsEnabled(false);
    m_dimmer->setVisible(true);
    if (title) title->setVisible(true);
}

void CardLayer::setDrawButtonsEnabled(bool enabled) {
    for (ke::MenuItemImage* button : {m_oneCard, m_tenCard, m_oneButton, m_tenButton})
        if (button) button->setEnabled(enabled);
}

void CardLayer::openGoldPack() {
    playCue(MUSIC_BUTTON3);
    // The counter is set by hand after a grant, as after every change of save.money in this class.
    // Other kinds of pack leave it alone.
    Package_pop::open(
        this, PACK_GOLD, PACK_FROM_CARD_DRAW,
        [this](const PackGrantResult& result) {
            if (result.kind == PACK_GOLD && m_counter)
                m_counter->setNumber(Userdata::sharedUserdata()->money, COUNTER_MAX);
        },
        nullptr, PACK_Z);
}

void CardLayer::One_create_prop() {
    // The remainder lies between 0 and NUMBERS - 1. It has to be stored before deal(), which reads
    // the number from m_numbers.
    m_numbers[0] = static_cast<int>(lrand48() % CardPrize::NUMBERS);
    deal(0, ONE_TARGET, ONE_SECONDS, ONE_CARD_SCALE, &CardLayer::One_Call_next);
}

void CardLayer::create_prop(int position) {
    const ke::Vec2 target = sheetTarget(position);
    // Flight time grows with the distance, so the cards keep one nominal speed: position 5 at (0,
    // -50) is 350 units from SHEET_ORIGIN and takes 350 / 2000 = 0.175 seconds.
    deal(position, target, target.distance(SHEET_ORIGIN) / SHEET_SPEED, CARD_SCALE, &CardLayer::Call_next);
    Userdata::UpGameData();
}

// Books the prize first and only then builds and launches the card, so a flight cut short costs
// the player nothing. The number for this position must already be in m_numbers. The parameter
// landed hides the method landed(int) in this body.
void CardLayer::deal(int position, const ke::Vec2& target, float seconds, float scale,
                     void (CardLayer::*landed)()) {
    Userdata& save = *Userdata::sharedUserdata();
    // Stamina is checked for each card as it is dealt, so the same number can give a different
    // prize once infinitePhysical has changed.
    const CardPrize prize = CardPrize::of(m_numbers[position], save.infinitePhysical);
    prize.apply(save, m_pendingGold);
    m_rare[position] = prize.rare;

    ke::Sprite* frame = ke::Sprite::create(prize.rare ? "frame2.png" : "frame1.png");
    // An empty sprite stands in when the picture fails, because landed() uses the frame without a
    // test and the chain to the next card hangs on its action.
    if (!frame) frame = ke::Sprite::create();
    const ke::Size size = frame->getContentSize();
    const ke::Vec2 middle(size.width / 2, size.height / 2);
    // Lets the picture and the count fade in together with the frame, which starts at opacity 0.
    frame->setCascadeOpacityEnabled(true);
    if (ke::Sprite* picture = ke::Sprite::create(prize.picture)) {
        picture->setPosition(middle);
        frame->addChild(picture);
    }
    if (prize.showsCount) {
        const ke::Vec2 cross = middle + ke::Vec2(-10, -40);
        if (ke::Sprite* times = ke::Sprite::create("card_x.png")) {
            times->setPosition(cross);
            frame->addChild(times);
        }
        if (ke::Label* count = ke::Label::createWithCharMap("num_top.png", 18, 28, '0')) {
            count->setString(std::to_string(prize.amount));
            count->setAnchorPoint(ke::Vec2(0, 0.5f));
            count->setPosition(cross + ke::Vec2(15, -15));
            frame->addChild(count);
        }
    }
    const ke::Vec2 c = VisibleRect::center();
    frame->setPosition(c + CARD_START);
    frame->setScale(CARD_START_SCALE);
    frame->setOpacity(0);
    addChild(frame, 2);
    m_cards[position].frame = frame;

    // The four motions run side by side for the same time, and the full turn of 360 degrees leaves
    // the card upright. The callback comes after them in the sequence, so it finds the card at its
    // target.
    frame->runAction(ke::Sequence::create(
        ke::Spawn::create(ke::MoveTo::create(seconds, c + target), ke::RotateBy::create(seconds, 360),
                          ke::ScaleTo::create(seconds, scale), ke::FadeIn::create(seconds)),
        ke::CallFunc::create([this, landed] { (this->*landed)(); })));
}

// Adds the effects at the spot where the card came to rest. Rays are made only for rare prizes,
// using the flag deal() stored; they sit at z 1, beneath the cards at z 2, and turn in opposite
// directions.
void CardLayer::landed(int position) {
    CardNodes& card = m_cards[position];
    const ke::Vec2 at = card.frame->getPosition();
    if (ke::ParticleSystem* particles = ke::ParticleSystem::create("card.plist")) {
        particles->setPosition(at);
        addChild(particles, 2);
        card.particles = particles;
    }
    if (!m_rare[position]) return;
    card.rayForward = ke::Sprite::create("turn1.png");
    card.rayBackward = ke::Sprite::create("turn2.png");
    for (auto [ray, angle] : {std::pair{card.rayForward, 360.0f}, std::pair{card.rayBackward, -360.0f}}) {
        if (!ray) continue;
        ray->setPosition(at);
        ray->runAction(ke::RepeatForever::create(ke::RotateBy::create(RAY_SECONDS, angle)));
        addChild(ray, 1);
    }
}

void CardLayer::One_Call_next() {
    // The flight may still end during the move-out, when the result buttons must not appear any
    // more.
    if (m_leaving) return;
    landed(0);
    showResultButtons(m_onePrice);
}

void CardLayer::Call_next() {
    if (m_leaving) return;
    landed(m_cardIndex);
    // m_cardIndex is the card that has just landed. After card 3 lands, card 4 is dealt; after
    // card 9 the buttons appear and the index returns to 1 for the next sheet.
    if (m_cardIndex == CardSheet::CARDS) {
        showResultButtons(m_sheetPrice);
        m_cardIndex = 1;
        return;
    }
    create_prop(++m_cardIndex);
}

void CardLayer::showResultButtons(ke::Sprite* price) {
    if (m_take) m_take->getParent()->setVisible(true);
    if (m_again) m_again->getParent()->setVisible(true);
    for (ke::Sprite* sprite : {price, m_priceFrame, m_priceGold})
        if (sprite) sprite->setVisible(true);
    // Must be cleared before the focus is refreshed, or the frame would stay hidden and no result
    // button would be selected.
    m_dealing = false;
    check_select_char_and_select();
}

void CardLayer::removeCard(int position) {
    CardNodes& card = m_cards[position];
    // The casts give the list one element type, Node*, which the loop needs to deduce it. Parts
    // that were never made, such as the rays of a common card, are null and skipped.
    for (ke::Node* node : {static_cast<ke::Node*>(card.frame), card.particles,
                           static_cast<ke::Node*>(card.rayForward), static_cast<ke::Node*>(card.rayBackward)})
        if (node) node->removeFromParent();
    // Drops the pointers to the removed nodes, so getCard returns nullptr and the position can be
    // dealt again.
    card = CardNodes();
    m_rare[position] = false;
}

void CardLayer::Menu_Get(ke::Ref*) {
    playCue(MUSIC_BUTTON2);
    // Cleared before change_menu at the end, which would otherwise leave the main menu without a
    // visible focus.
    m_dealing = false;
    if (m_drawMode == MODE_ONE) removeCard(0);
    if (m_drawMode == MODE_SHEET)
        for (int position = 1; position <= CardSheet::CARDS; ++position) removeCard(position);
    setDrawButtonsEnabled(true);
    m_dimmer->setVisible(false);
    for (ke::Sprite* sprite : {m_oneTitle, m_sheetTitle, m_onePrice, m_sheetPrice, m_priceFrame, m_priceGold})
        if (sprite) sprite->setVisible(false);
    if (m_take) m_take->getParent()->setVisible(false);
    if (m_again) m_again->getParent()->setVisible(false);
    // Comes after the cards are removed, because the mode decides which positions are cleared.
    m_drawMode = MODE_NONE;
    payPendingGold();
    change_menu(MENU_MAIN);
}

void CardLayer::payPendingGold() {
    Userdata& save = *Userdata::sharedUserdata();
    save.money += m_pendingGold;
    // Emptying the sum makes a repeated call harmless: closing after the cards were taken adds 0.
    m_pendingGold = 0;
    storeMoney(save);
    Userdata::UpGameData();
    if (m_counter) m_counter->setNumber(save.money, COUNTER_MAX);
}

void CardLayer::Menu_again(ke::Ref*) {
    playCue(MUSIC_BUTTON2);
    // Kept in a local because Menu_Get resets m_drawMode. Menu_Get also pays the waiting gold
    // first, so it counts toward the next price: with 900 gold left and 200 pending, the single
    // draw finds 1100 and goes ahead. If it is still too little, the main menu is back and the
    // gold pack opens over it.
    const int mode = m_drawMode;
    if (mode == MODE_SHEET) {
        Menu_Get(nullptr);
        Menu_Ten_button(nullptr);
    } else if (mode == MODE_ONE) {
        Menu_Get(nullptr);
        Menu_One_button(nullptr);
    }
}

void CardLayer::Menu_Close_button(ke::Ref*) {
    // A second Back during the move-out would pay nothing more but start a second move.
    if (m_leaving) return;
    playCue(MUSIC_BUTTON2);
    // Includes the gold of a card still in flight, since deal() added it at launch.
    payPendingGold();
    const Userdata& save = *Userdata::sharedUserdata();
    const DataInit& data = *DataInit::sharedData();
    if (save.levelMode != 1 && save.levelMode != 2) return;
    const int level = save.levelMode == 1 ? data.getLastLevel() : data.getLastUpLevel();
    // Cards still in flight would add gold that nobody pays out any more.
    m_leaving = true;
    ScreenFlow::replace(LevelMapRequest{.level = level}, ScreenFlow::Transition::MoveInFromLeft,
                        LEAVE_SECONDS);
}

void CardLayer::change_menu(int mode) {
    // A copy, so moving the focus changes m_active and leaves the two prepared grids as init() set
    // them.
    m_active = mode == MENU_RESULT ? m_result : m_main;
    m_active.focusSlot(0, 0);
    check_select_char_and_select();
}

void CardLayer::check_select_char_and_select() {
    if (ke::Node* frame = m_focus->getFrame()) frame->setVisible(!m_dealing);
    if (m_dealing) return;
    if (const char* name = m_active.getFocus()) m_items.select(name, *m_focus);
}

void CardLayer::setListenerKeyBoard() {
    auto* keys = ke::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](int code, ke::Event* event) { onKeyPressed(code, event); };
    keys->onKeyReleased = [this](int code, ke::Event* event) { onKeyReleased(code, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void CardLayer::onKeyPressed(int keyCode, ke::Event* event) {
    // OK works in two halves on the focus frame: the press starts a touch and the release ends it.
    // Neither is passed on while cards are dealt.
    if (KeyCodes::isOk(keyCode) && !m_dealing) KeyCodeHelper::touch_start_select_point(m_focus->getFrame());
    event->stopPropagation();
}

void CardLayer::onKeyReleased(int keyCode, ke::Event* event) {
    event->stopPropagation();
    // Tested before m_dealing, so Back leaves even in the middle of a sheet, while OK and the
    // direction keys wait for the result buttons.
    if (KeyCodes::isBack(keyCode)) {
        Menu_Close_button(nullptr);
    } else if (m_dealing) {
        return;
    } else if (KeyCodes::isOk(keyCode)) {
        KeyCodeHelper::touch_end_select_point(m_focus->getFrame());
    } else if (m_active.moveByKey(keyCode)) {
        check_select_char_and_select();
    }
}
