/*
 * Prepares the player for one level: it shows stamina, gold and grades, lets props be set aside
 * for the battle, and starts it. init builds what does not depend on the level; the title and the
 * prop slots follow in setTitle, once the level is known. Pressing a slot reserves a prop at once,
 * from the stock or for gold, so the ways out to the map, the shop and the strengthen screen first
 * give everything back, while the start button passes the reservations to the battle. Stamina is
 * caught up on opening and then ticks in gameStep1, with the save kept in step.
 */
#include "game/screens/prep/InGameLayer_PopScence.h"

#include <algorithm>
#include <string>

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/data/DataInit.h"
#include "game/host/JavaCall.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/CloseButton.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/map/InGameLayer.h"
#include "game/screens/prep/StaminaClock.h"
#include "game/units/AnimationUtil.h"
#include "game/units/GoldCounterLayer.h"

namespace {

constexpr int GOLD_DIGITS = 6;
constexpr int LARGEST_GOLD = 999999;
constexpr int SET_SIZE = 50;
constexpr float SLIDE_SECONDS = 0.2f;
constexpr float BOUNCE_SECONDS = 0.1f;
constexpr float BOUNCE = 10;
constexpr float GLOW_FRAME_SECONDS = 0.04f;
constexpr float GRADE_SCALE = 0.72f;
constexpr float TRANSITION_TO_BATTLE = 0.3f;
constexpr float TRANSITION_TO_SCREEN = 1.0f;
constexpr float SLOT_Y = -60;
// On the card's top right corner, clear of the stamina row.
const ke::Vec2 CLOSE_AT(222, 322);
constexpr float SLOT_X[3] = {-120, 0, 120};

// Like the slot offsets above, these are measured from the screen's centre.
const ke::Vec2 STAMINA_AT(-80, 210);
const ke::Vec2 GOLD_AT(-68, -174);

// Props are numbered from 1 to 4, so the entry at index 0 only fills the gap.
const char* namePicture(int prop) {
    static const char* names[] = {"", "namebattery.png", "namehp.png", "nameenergy.png", "nametime.png"};
    return names[prop];
}

ke::Label* charMapLabel(const char* font, int width, int height, const std::string& text) {
    ke::Label* label = ke::Label::createWithCharMap(font, width, height, '0');
    if (label) label->setString(text);
    return label;
}

// A null child is skipped, so a picture or font that fails to load leaves a gap instead of
// stopping the layout.
void place(ke::Node* parent, ke::Node* child, const ke::Vec2& at, int z, float scale = 1.0f) {
    if (!child) return;
    child->setPosition(at);
    child->setScale(scale);
    parent->addChild(child, z);
}

}  // namespace

const char* const InGameLayer_PopScence::FOCUS_ADD_STAMINA = "zengjiatilianniu";
const char* const InGameLayer_PopScence::FOCUS_STRENGTHEN = "qianghuaanniu";
const char* const InGameLayer_PopScence::FOCUS_LEFT_SLOT = "nengyuandaoju";
const char* const InGameLayer_PopScence::FOCUS_HP_SLOT = "xuebaodaoju";
const char* const InGameLayer_PopScence::FOCUS_TIME_SLOT = "jiashiqidaoju";
const char* const InGameLayer_PopScence::FOCUS_ADD_GOLD = "addmoney";
const char* const InGameLayer_PopScence::FOCUS_MORE_PROPS = "gengduodaoju";
const char* const InGameLayer_PopScence::FOCUS_CONFIRM = "quedinganniu";
const char* const InGameLayer_PopScence::FOCUS_CLOSE = "guanbi";

// The order follows the prop numbers, because a slot is read at index prop - 1. Swapping two
// entries would charge and reserve the wrong prop.
InGameLayer_PopScence::InGameLayer_PopScence()
    : m_slots{PropReservation(BATTERY, PROP_PRICE), PropReservation(HP, PROP_PRICE),
              PropReservation(ENERGY, PROP_PRICE), PropReservation(TIME, TIME_PRICE)} {}

InGameLayer_PopScence::~InGameLayer_PopScence() = default;

InGameLayer_PopScence* InGameLayer_PopScence::create() {
    auto* popup = new InGameLayer_PopScence();
    return ke::autoreleased(popup, popup->init());
}

bool InGameLayer_PopScence::init() {
    if (!ke::Layer::init()) return false;
    Userdata* save = Userdata::sharedUserdata();
    // Has to be read before buildFixedLayout, which creates the gold counter with this number.
    m_gold = save->money;
    PersonalAudioEngine::sharedEngine()->preload2();
    PersonalAudioEngine::sharedEngine()->preload3();

    m_content = ke::Node::create();
    // RAISE is the height at which the content comes to rest. focusControlAt subtracts it to find
    // out how far the content is from there.
    m_content->setPosition(0, RAISE);
    addChild(m_content, 1);
    m_focus = std::make_unique<FocusFrame>(m_content, FocusStyle::preparation());
    buildFixedLayout();

    catchUpStamina();
    showStamina();
    // Starting one unit back gives the first gameStep1 a span to look at. Calling it here fills
    // the countdown at once instead of a second later.
    m_lastStep = ke::Clock::now() - 1;
    gameStep1(0);
    // With unlimited stamina the mark takes the number's place, the countdown and the plus button
    // have no use, and no timer is started.
    if (save->infinitePhysical) {
        if (m_staminaLabel) m_staminaLabel->setVisible(false);
        if (m_infiniteMark) m_infiniteMark->setVisible(true);
        if (m_countdownLabel) m_countdownLabel->setVisible(false);
        if (m_addStamina) m_addStamina->setVisible(false);
    } else {
        schedule([this](float dt) { gameStep1(dt); }, 1.0f, "gameStep1");
    }
    slideIn();
    onenter();
    return true;
}

void InGameLayer_PopScence::onenter() {
    // Modal: the map below sees no touch while the pop-up is up.
    auto* touches = ke::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](ke::Touch*, ke::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    buildFocusGrid();
    // The focus starts on the start button, so the OK key alone is enough to begin the level.
    m_grid.focus(FOCUS_CONFIRM);
    check_select_char_and_select();
    setListenerKeyBoard();
    Userdata::UpGameData();
}

void InGameLayer_PopScence::buildFixedLayout() {
    const ke::Vec2 centre = VisibleRect::center();
    const Userdata* save = Userdata::sharedUserdata();
    place(m_content, ke::Sprite::create("bg_card.png"), centre, 0);
    place(m_content, ke::Sprite::create("title_name1.png"), centre + ke::Vec2(-20, 295), 1);
    place(m_content, ke::Sprite::create("bg_prompt.png"), centre + ke::Vec2(0, 17), 0);
    // The grades stand on their rows' middle lines beside the panel's "Lv", at its height.
    place(m_content, charMapLabel("num_top.png", 18, 28, std::to_string(save->strengthenLv[1])),
          centre + ke::Vec2(60, 127), 0, GRADE_SCALE);
    place(m_content, charMapLabel("num_top.png", 18, 28, std::to_string(save->strengthenLv[2])),
          centre + ke::Vec2(60, 91), 0, GRADE_SCALE);

    if (ke::MenuItemImage* str = addButton("str.png", "str.png", ke::Vec2(130, 110), 1,
                                           &InGameLayer_PopScence::Menu_str, FOCUS_STRENGTHEN))
        str->setScale(0.56f);

    const ke::Vec2 stamina = centre + STAMINA_AT;
    m_staminaLabel = charMapLabel("font14.png", 16, 24, "0");
    place(m_content, m_staminaLabel, stamina, 3);
    m_infiniteMark = ke::Sprite::create("infinite_physical.png");
    place(m_content, m_infiniteMark, stamina, 3);
    // Stays hidden until init has found unlimited stamina in the save.
    if (m_infiniteMark) m_infiniteMark->setVisible(false);
    m_addStamina = addButton("str_add.png", "str_add_down.png", STAMINA_AT + ke::Vec2(42, 0), 3,
                             &InGameLayer_PopScence::menu_add1, FOCUS_ADD_STAMINA);
    addGlow(m_addStamina);
    m_countdownLabel = charMapLabel("font15.png", 12, 18, "");
    place(m_content, m_countdownLabel, stamina + ke::Vec2(170, 0), 3);

    m_goldCounter = GoldCounterLayer::create(GOLD_DIGITS, m_gold);
    place(m_content, m_goldCounter, centre + GOLD_AT, 0);
    addGlow(addButton("str_add.png", "str_add_down.png", GOLD_AT + ke::Vec2(80, -1), 3,
                      &InGameLayer_PopScence::menu_add_money, FOCUS_ADD_GOLD));
    addButton("moreprop.png", "moreprop.png", ke::Vec2(120, -172), 1, &InGameLayer_PopScence::Menu_moreprop,
              FOCUS_MORE_PROPS);
    addButton("yes1.png", "yes1.png", ke::Vec2(0, -265), 0, &InGameLayer_PopScence::yesButton, FOCUS_CONFIRM);
    // The cross comes with its own menu, not one from menuAt, so the focus needs its actual parent
    // as the container.
    if (ke::MenuItemImage* close = CloseButton::add(m_content, centre + CLOSE_AT, 3,
                                                    [this](ke::Ref* sender) { onClose(sender); }))
        m_items.add(FOCUS_CLOSE, close->getParent(), close);
}

// The cross is the touch player's Back: it answers only when Back would.
void InGameLayer_PopScence::onClose(ke::Ref* sender) {
    if (acceptsInput()) noButton(sender);
}

// Menus are made on first use, one for each z, and shared by the buttons at that height. A
// negative z means the slot menu, which buildSlots must have created before. Other values have to
// lie within m_menus.
ke::Menu* InGameLayer_PopScence::menuAt(int z) {
    if (z < 0) return m_slotMenu;
    // A reference to the array's entry, so that the menu created below is stored for the next
    // call.
    ke::Menu*& menu = m_menus[z];
    if (!menu) {
        menu = ke::Menu::create();
        menu->setPosition(VisibleRect::center());
        m_content->addChild(menu, z);
    }
    return menu;
}

// The menus stand at the screen's centre, so `at` is an offset from there, while place takes a
// full position in the content. The button is also registered under its focus name, together with
// its menu, so that the keys can reach it.
ke::MenuItemImage* InGameLayer_PopScence::addButton(const char* normal, const char* pressed,
                                                    const ke::Vec2& at, int z,
                                                    void (InGameLayer_PopScence::*handler)(ke::Ref*),
                                                    const char* focusName) {
    ke::Menu* menu = menuAt(z);
    ke::MenuItemImage* button = ke::MenuItemImage::create(
        normal, pressed, [this, handler](ke::Ref* sender) { (this->*handler)(sender); });
    if (!button) return nullptr;
    button->setPosition(at);
    menu->addChild(button);
    m_items.add(focusName, menu, button);
    return button;
}

void InGameLayer_PopScence::addGlow(ke::Node* button) {
    if (!button) return;
    ke::SpriteFrameCache* frames = ke::SpriteFrameCache::getInstance();
    // The frames are shared through the cache, so the file is read only if no earlier glow has
    // loaded it.
    if (!frames->getSpriteFrameByName("tx_1.png")) frames->addSpriteFramesWithFile("tx.plist");
    ke::Sprite* glow = ke::Sprite::createWithSpriteFrameName("tx_1.png");
    ke::Animation* shine = AnimationUtil::createAnimWithSingleFrameNFrom1("tx_", GLOW_FRAME_SECONDS, -1u);
    if (!glow || !shine) return;
    // The pulsing ring hugs its "+" button: twice as large it ran over the stamina and the gold beside it.
    const ke::Size ring = glow->getContentSize();
    const ke::Size size = button->getContentSize();
    // The smaller ratio keeps the ring within the button both ways: a ring of 80 by 80 on a button
    // of 40 by 36 gets min(0.5, 0.45) = 0.45.
    if (ring.width > 0 && ring.height > 0)
        glow->setScale(std::min(size.width / ring.width, size.height / ring.height));
    glow->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    glow->runAction(ke::Animate::create(shine));
    button->addChild(glow, -1);
}

void InGameLayer_PopScence::setTitle() {
    // Works once, and only for a valid level. A second run would lay new labels and slots over the
    // old ones, while a call with a level out of range leaves the title open for a later one.
    if (m_titled || m_level < 1 || m_level > Userdata::MAX_LEVEL) return;
    m_titled = true;
    const ke::Vec2 centre = VisibleRect::center();
    const Userdata* save = Userdata::sharedUserdata();
    // The second set counts from 1 again, so level 63 is shown as 13.
    const int shown = m_level > SET_SIZE ? m_level - SET_SIZE : m_level;
    place(m_content, charMapLabel("font10.png", 18, 27, std::to_string(shown)), centre + ke::Vec2(40, 295),
          0);
    place(m_content, charMapLabel("font13.png", 14, 22, std::to_string(save->suggestObj1Lv[m_level])),
          centre + ke::Vec2(-48, 130), 0);
    place(m_content, charMapLabel("font13.png", 14, 22, std::to_string(save->suggestObj2Lv[m_level])),
          centre + ke::Vec2(-48, 96), 0);
    // The level decides what the left slot offers. Only one of the two props gets a slot, and the
    // other's label and check mark stay null, which later loops test for.
    m_leftProp = save->levelEnergy[m_level] == 1.0f ? ENERGY : BATTERY;
    buildSlots();
    // The slots now exist, so the focus is applied again to whatever name the grid holds.
    check_select_char_and_select();
}

void InGameLayer_PopScence::buildSlots() {
    // The slot pictures lie under their buttons, and the slots' contents above both.
    for (float x : SLOT_X)
        place(m_content, ke::Sprite::create("ingame_se_sp.png"), VisibleRect::center() + ke::Vec2(x, SLOT_Y),
              0);
    // This menu shares z 0 with the slot pictures, so it must be added after them to lie on top.
    // The menu from menuAt(0) would not do: it was added with the start button, before the
    // pictures.
    m_slotMenu = ke::Menu::create();
    m_slotMenu->setPosition(VisibleRect::center());
    m_content->addChild(m_slotMenu, 0);
    buildSlot(0, m_leftProp, FOCUS_LEFT_SLOT);
    buildSlot(1, HP, FOCUS_HP_SLOT);
    buildSlot(2, TIME, FOCUS_TIME_SLOT);
}

// Builds one column from its button upwards. `column` gives only the place, while `prop` picks the
// handler, the pictures, the price and the entry in m_slotNodes.
void InGameLayer_PopScence::buildSlot(int column, int prop, const char* focusName) {
    static void (InGameLayer_PopScence::*const handlers[])(ke::Ref*) = {
        nullptr, &InGameLayer_PopScence::Menu_sp1, &InGameLayer_PopScence::Menu_sp2,
        &InGameLayer_PopScence::Menu_sp3, &InGameLayer_PopScence::Menu_sp4};
    const ke::Vec2 offset(SLOT_X[column], SLOT_Y);
    const ke::Vec2 at = VisibleRect::center() + offset;
    addButton("sp.png", "spdown.png", offset, -1, handlers[prop], focusName);

    const ke::Vec2 name = at + ke::Vec2(0, 58);
    place(m_content, ke::Sprite::create(namePicture(prop)), name, 0, 0.62f);
    place(m_content, ke::Sprite::create("prop" + std::to_string(prop) + ".png"), at, 0, 1.3f);
    place(m_content, charMapLabel("font11.png", 16, 22, std::to_string(reservation(prop).getPrice())),
          at + ke::Vec2(0, -63), 0, 0.8f);
    place(m_content, ke::Sprite::create("str_money.png"), at + ke::Vec2(-30, -55), 0, 0.55f);
    // The stock number is added at the same point and z after this picture, and so lies over it.
    place(m_content, ke::Sprite::create("red.png"), at + ke::Vec2(42, 67), 0);
    SlotNodes& nodes = m_slotNodes[prop - 1];
    nodes.stock = charMapLabel("font12.png", 11, 17, "0");
    place(m_content, nodes.stock, at + ke::Vec2(42, 67), 0);
    nodes.check = ke::Sprite::create("check.png");
    place(m_content, nodes.check, name + ke::Vec2(0, 30), 0);
    // Replaces the placeholder 0 with the real stock and hides the check mark, unless the prop is
    // already reserved.
    showSlot(prop);
}

// The first index is the row from the top, the second the column from the left, following the
// layout on the screen. A new button needs a place here as well, or the keys cannot reach it.
void InGameLayer_PopScence::buildFocusGrid() {
    m_grid.set(0, 0, FOCUS_ADD_STAMINA);
    m_grid.set(0, 1, FOCUS_CLOSE);
    m_grid.set(1, 0, FOCUS_STRENGTHEN);
    m_grid.set(2, 0, FOCUS_LEFT_SLOT);
    m_grid.set(2, 1, FOCUS_HP_SLOT);
    m_grid.set(2, 2, FOCUS_TIME_SLOT);
    m_grid.set(3, 0, FOCUS_ADD_GOLD);
    m_grid.set(3, 1, FOCUS_MORE_PROPS);
    m_grid.set(4, 0, FOCUS_CONFIRM);
}

// Gives nullptr for a number outside 1 to 4 and for a prop that has no slot on this level, so it
// also serves as the test whether a slot is shown.
ke::Sprite* InGameLayer_PopScence::getCheckMark(int prop) const {
    return prop >= 1 && prop <= 4 ? m_slotNodes[prop - 1].check : nullptr;
}

ke::Label* InGameLayer_PopScence::getStockLabel(int prop) const {
    return prop >= 1 && prop <= 4 ? m_slotNodes[prop - 1].stock : nullptr;
}

void InGameLayer_PopScence::catchUpStamina() {
    Userdata* save = Userdata::sharedUserdata();
    m_stamina = save->prop[8];
    if (save->infinitePhysical) return;
    const int64_t now = ke::Clock::now();
    bool ticked = false;
    const int stamina = StaminaClock::catchUp(m_stamina, save->agoTime, now, ticked);
    // Without a tick agoTime stays as it was, so the next catch-up still measures from the older
    // time and no waiting is lost.
    if (!ticked) return;
    writeStamina(stamina);
    restartRegeneration(now);
}

// The pop-up's own copy, the save's field and its stored value change together here, so the number
// on the screen cannot drift from the saved one.
void InGameLayer_PopScence::writeStamina(int stamina) {
    m_stamina = stamina;
    Userdata* save = Userdata::sharedUserdata();
    save->prop[8] = stamina;
    save->storeField(save->prop[8]);
}

void InGameLayer_PopScence::restartRegeneration(int64_t now) {
    Userdata* save = Userdata::sharedUserdata();
    save->agoTime = static_cast<int>(now);
    save->storeField(save->agoTime);
}

void InGameLayer_PopScence::showStamina() {
    if (m_staminaLabel) m_staminaLabel->setString(std::to_string(m_stamina));
}

// Needs a prop from 1 to 4 and does not check it. The stock is read from the save each time, so
// call this after a change to the save.
void InGameLayer_PopScence::showSlot(int prop) {
    const SlotNodes& nodes = m_slotNodes[prop - 1];
    if (nodes.check) nodes.check->setVisible(reservation(prop).isReserved());
    if (nodes.stock) nodes.stock->setString(std::to_string(Userdata::sharedUserdata()->prop[prop]));
}

void InGameLayer_PopScence::showGold() {
    m_gold = Userdata::sharedUserdata()->money;
    // 999999 is the largest number that the counter's six digits can hold.
    if (m_goldCounter) m_goldCounter->setNumber(m_gold, LARGEST_GOLD);
}

void InGameLayer_PopScence::gameStep1(float) {
    const int64_t now = ke::Clock::now();
    // Counts the regeneration marks since the last call, not the calls, so a late tick still
    // brings what was due. m_lastStep moves on right after, and no mark is counted twice by this
    // method.
    const int marks = StaminaClock::marksBetween(m_lastStep, now);
    m_lastStep = now;
    if (Userdata::sharedUserdata()->infinitePhysical) return;
    if (marks > 0) {
        // Stamina at or above FULL gains nothing, and so an amount beyond FULL is kept and not cut
        // down. Below it the gain stops at the limit: FULL - 1 with two marks gives FULL.
        if (m_stamina <= StaminaClock::FULL - 1) {
            writeStamina(std::min(m_stamina + marks, StaminaClock::FULL));
            showStamina();
        }
        // Done even when stamina is full; otherwise the time spent at full would be credited by a
        // later catch-up.
        restartRegeneration(now);
    }
    if (m_countdownLabel) m_countdownLabel->setString(StaminaClock::countdownText(now, m_stamina));
}

void InGameLayer_PopScence::Menu_sp1(ke::Ref*) {
    pressSlot(BATTERY);
}

void InGameLayer_PopScence::Menu_sp2(ke::Ref*) {
    pressSlot(HP);
}

void InGameLayer_PopScence::Menu_sp3(ke::Ref*) {
    pressSlot(ENERGY);
}

void InGameLayer_PopScence::Menu_sp4(ke::Ref*) {
    pressSlot(TIME);
}

void InGameLayer_PopScence::pressSlot(int prop) {
    if (!acceptsInput()) return;
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON2);
    PropReservation& slot = m_slots[prop - 1];
    // Must be read before the press, which can change it. Gold moves both when a slot is newly
    // paid for and when such a payment is taken back, and the second case can no longer be seen
    // afterwards.
    const bool paidWithGold = slot.isPaidWithGold();
    const PropReservation::Press result = slot.press(*Userdata::sharedUserdata());
    if (result == PropReservation::Press::TooPoor) {
        // The tag lets followSlotTour take this pack away again during the tutorial; packs opened
        // by the plus buttons carry -1.
        openPack(GOLD_PACK, PACK_TAG);
    } else if (paidWithGold || slot.isPaidWithGold()) {
        showGold();
    }
    showSlot(prop);
    // Comes last, since it may remove the pack that was just opened.
    followSlotTour(prop);
}

bool InGameLayer_PopScence::gateTourRuns() const {
    const DataInit* registry = DataInit::sharedData();
    return registry->getIsGuide() && registry->getIsGuideGate();
}

// Gives nullptr when the pop-up was not opened over a level map, so callers have to test the
// result.
InGameLayer* InGameLayer_PopScence::levelMap() const {
    return dynamic_cast<InGameLayer*>(getParent());
}

void InGameLayer_PopScence::followSlotTour(int prop) {
    if (!gateTourRuns()) return;
    // The tutorial walks the player through the slots; a gold pack would stand in its way.
    const GUIDE_STEPS step = DataInit::sharedData()->getGuideStep();
    const bool leftSlot = prop == BATTERY || prop == ENERGY;
    // Each tutorial step waits for its own slot, and the left one counts with either of its props.
    // A press on another slot still works as usual but does not move the tour on.
    const bool slotsStep = step == GUIDE_SELECT_ITEM1   ? leftSlot
                           : step == GUIDE_SELECT_ITEM2 ? prop == HP
                                                        : step == GUIDE_SELECT_ITEM3 && prop == TIME;
    if (!slotsStep) return;
    removeChildByTag(PACK_TAG);
    InGameLayer* map = levelMap();
    if (!map) return;
    if (step == GUIDE_SELECT_ITEM1) {
        map->toGuideTipsSelectitem2();
    } else if (step == GUIDE_SELECT_ITEM2) {
        map->toGuideTipsSelectitem3();
    } else {
        map->toGuideTipsPower();
    }
}

void InGameLayer_PopScence::yesButton(ke::Ref*) {
    if (!acceptsInput()) return;
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON2);
    Userdata* save = Userdata::sharedUserdata();
    // The start is refused only when stamina, free starts and unlimited stamina are all lacking.
    // Nothing has been charged at this point, so the reservations stay in place while the pack is
    // open.
    if (m_stamina < LEVEL_COST && save->freeStartTimes <= 0 && !save->infinitePhysical) {
        openPack(STAMINA_PACK, -1);
        return;
    }
    if (!save->infinitePhysical) {
        // A free start is used up before stamina, even when there is enough stamina to pay.
        if (save->freeStartTimes == 0) {
            const int before = m_stamina;
            writeStamina(before - LEVEL_COST);
            // The clock restarts only when this payment takes stamina from full to below full.
            // From FULL + LEVEL_COST exactly FULL is left and nothing has to regenerate; from
            // below FULL the clock is already running, and a restart would throw away the time
            // waited.
            if (before >= StaminaClock::FULL && before <= StaminaClock::FULL + LEVEL_COST - 1)
                restartRegeneration(ke::Clock::now());
            showStamina();
        } else {
            --save->freeStartTimes;
            save->storeField(save->freeStartTimes);
        }
    }
    // The last step of this tour ends with the start itself, and has to be closed while the map is
    // still the pop-up's parent.
    if (gateTourRuns() && DataInit::sharedData()->getGuideStep() == GUIDE_ENTER) {
        if (InGameLayer* map = levelMap()) map->guideTipsGateOver();
    }
    // The second set has its own point, with levels counted from 1 again: level 63 sends 9001 with
    // 13, level 13 sends 9000 with 13.
    if (m_level > SET_SIZE) {
        JavaCall::send_datapoint(9001, m_level - SET_SIZE);
    } else {
        JavaCall::send_datapoint(9000, m_level);
    }
    m_started = true;
    // The reserved props are not given back here: they have been paid for and go into the battle
    // as these flags. Of the battery and energy flags at most one can be set, as a level shows
    // only one of those slots.
    const BattleRequest battle{.level = m_level,
                               .addTime = reservation(TIME).isReserved(),
                               .addEnergy = reservation(BATTERY).isReserved(),
                               .addEnergyUp = reservation(ENERGY).isReserved(),
                               .addCrystal = reservation(HP).isReserved()};
    ScreenFlow::replace(battle, ScreenFlow::Transition::MoveInFromRight, TRANSITION_TO_BATTLE);
}

void InGameLayer_PopScence::noButton(ke::Ref*) {
    if (!acceptsInput()) return;
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON2);
    // Runs before the slide, so the save is right even if the scene changes before the pop-up is
    // gone.
    giveEverythingBack();
    slideOut();
    // The tips belong to the map although they run inside this pop-up's area, so the map has to be
    // told to hide them.
    if (InGameLayer* map = levelMap()) map->hideTips();
}

// Goes through all four reservations and hands back what was set aside. The screen is refreshed
// only for props that have a slot, and the gold once at the end.
void InGameLayer_PopScence::giveEverythingBack() {
    Userdata* save = Userdata::sharedUserdata();
    for (PropReservation& slot : m_slots) {
        slot.giveBack(*save);
        if (getCheckMark(slot.getProp())) showSlot(slot.getProp());
    }
    showGold();
}

void InGameLayer_PopScence::Menu_str(ke::Ref*) {
    if (!acceptsInput()) return;
    // Remembers the level in the save, in addition to passing it in the request below.
    Userdata::sharedUserdata()->returnLevel = m_level;
    // The pop-up goes with the scene; what it set aside would go with it.
    giveEverythingBack();
    ScreenFlow::replace(StrengthenRequest{m_level}, ScreenFlow::Transition::Fade, TRANSITION_TO_SCREEN);
}

void InGameLayer_PopScence::Menu_moreprop(ke::Ref*) {
    if (!acceptsInput()) return;
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON2);
    // The reservations are undone before the scene changes, so the shop works with the full stock
    // and gold.
    giveEverythingBack();
    ScreenFlow::replace(ShopRequest{m_level}, ScreenFlow::Transition::Fade, TRANSITION_TO_SCREEN);
}

void InGameLayer_PopScence::menu_add1(ke::Ref*) {
    if (!acceptsInput()) return;
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON3);
    openPack(STAMINA_PACK, -1);
}

void InGameLayer_PopScence::menu_add_money(ke::Ref*) {
    if (!acceptsInput()) return;
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON3);
    openPack(GOLD_PACK, -1);
}

void InGameLayer_PopScence::openPack(int kind, int tag) {
    // The mark records which plus button or shortage led to the pack. A kind other than the
    // stamina pack counts as gold.
    const unsigned mark = kind == STAMINA_PACK ? PACK_FROM_PREPARATION_STAMINA : PACK_FROM_PREPARATION_GOLD;
    Package_pop::open(
        this, kind, mark, [this](const PackGrantResult& result) { onPackGranted(result); }, nullptr,
        Package_pop::Z_ORDER, tag);
}

void InGameLayer_PopScence::onPackGranted(const PackGrantResult&) {
    // A pack may bring stamina, gold or props; show the save as it now stands.
    m_stamina = Userdata::sharedUserdata()->prop[8];
    showStamina();
    if (m_countdownLabel && !Userdata::sharedUserdata()->infinitePhysical)
        m_countdownLabel->setString(StaminaClock::countdownText(ke::Clock::now(), m_stamina));
    showGold();
    // A pack does not touch the reservations; this only renews the stock numbers beside them.
    for (const PropReservation& slot : m_slots)
        if (getCheckMark(slot.getProp())) showSlot(slot.getProp());
}

void InGameLayer_PopScence::slideIn() {
    // The content is lifted first and then moved down by the same distance, with a bounce of 10 up
    // and 10 down, so it ends exactly at its resting height.
    m_content->setPositionY(m_content->getPositionY() + SLIDE_DISTANCE);
    m_content->runAction(ke::Sequence::create(ke::MoveBy::create(SLIDE_SECONDS, ke::Vec2(0, -SLIDE_DISTANCE)),
                                              ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, BOUNCE)),
                                              ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, -BOUNCE))));
}

void InGameLayer_PopScence::slideOut() {
    m_closing = true;
    // From here on stamina is no longer counted; agoTime in the save lets the next opening catch
    // up.
    unschedule("gameStep1");
    // The player may close the pop-up while it is still sliding in, and the two movements would
    // otherwise add up.
    m_content->stopAllActions();
    // The pop-up stays on the map for another 0.1 + 0.1 + 0.2 = 0.4 seconds and removes itself
    // only in the last step.
    m_content->runAction(ke::Sequence::create(ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, BOUNCE)),
                                              ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, -BOUNCE)),
                                              ke::MoveBy::create(SLIDE_SECONDS, ke::Vec2(0, SLIDE_DISTANCE)),
                                              ke::CallFunc::create([this] { removeFromParent(); })));
}

void InGameLayer_PopScence::setListenerKeyBoard() {
    auto* keys = ke::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](int code, ke::Event* event) { onKeyPressed(code, event); };
    keys->onKeyReleased = [this](int code, ke::Event* event) { onKeyReleased(code, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void InGameLayer_PopScence::onKeyPressed(int keyCode, ke::Event* event) {
    // The map below acts on no key while the pop-up is up.
    event->stopPropagation();
    // The touch started here is ended by the key's release, so a press of OK behaves like a finger
    // on the focused button.
    if (acceptsInput() && KeyCodes::isOk(keyCode)) KeyCodeHelper::touch_start_select_point(getFocusFrame());
}

void InGameLayer_PopScence::onKeyReleased(int keyCode, ke::Event* event) {
    event->stopPropagation();
    // The event has been stopped before this test, so a key released while the pop-up is closing
    // does not reach the map either.
    if (!acceptsInput()) return;
    if (KeyCodes::isBack(keyCode)) {
        noButton(nullptr);
    } else if (KeyCodes::isOk(keyCode)) {
        KeyCodeHelper::touch_end_select_point(getFocusFrame());
    } else if (m_grid.moveByKey(keyCode)) {
        check_select_char_and_select();
    }
}

void InGameLayer_PopScence::check_select_char_and_select() {
    const char* name = m_grid.getFocus();
    if (name) select_item(m_items.getContainer(name), m_items.getItem(name));
}

void InGameLayer_PopScence::select_item(ke::Node* container, ke::Node* item) {
    // A name whose button could not be made has nothing to frame, and the frame then stays on the
    // previous control.
    if (container && item) m_focus->select_item(container, item);
}

ke::Node* InGameLayer_PopScence::getFocusFrame() const {
    // Valid only after init, which creates m_focus.
    return m_focus->getFrame();
}

bool InGameLayer_PopScence::focusControlAt(const ke::Vec2& worldPoint) {
    // The step may come while the pop-up still slides in: its controls are matched where they come to rest.
    const ke::Vec2 sliding = m_content->getPosition() - ke::Vec2(0, RAISE);
    const char* name = m_items.nameAt(worldPoint + sliding);
    // A control can be registered and still have no place in the grid. In both cases the focus
    // stays as it was and the caller gets false.
    if (!name || !m_grid.focus(name)) return false;
    check_select_char_and_select();
    return true;
}
