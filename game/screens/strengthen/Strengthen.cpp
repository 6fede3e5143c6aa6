/*
 * Builds the upgrade screen and runs its buttons, keys and tutorial steps. init makes both panels
 * and starts with the crystal; a tab press goes to show, which swaps the tab looks, the panel and
 * the status rows and ends in refreshShown. The upgrade button either pays through
 * StrengthenGrades and refreshes, or opens the pack for what is short, whose grant comes back to
 * onPackGranted. m_shownObject tells these handlers which object they work on, and the grade
 * fields must be up to date before refreshShown reads them. The same handlers put up the next
 * guide step while the tutorial runs.
 */
#include "game/screens/strengthen/Strengthen.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/data/DataInit.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/CloseButton.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/PackGrantResult.h"
#include "game/packs/PackOpenerMark.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/strengthen/StrengthenPanel.h"
#include "game/screens/strengthen/StrengthenScene.h"
#include "game/tutorial/GuideLayer.h"
#include "game/units/GoldCounterLayer.h"

namespace {

constexpr float TAB_SCALE = 0.9f;
constexpr float TAB_X = -200;
constexpr float CRYSTAL_TAB_Y = 220;
constexpr float ENERGY_TAB_Y = 150;
// The board lies at 1, so the selected look of a tab is drawn over it and the not-selected look
// behind it.
constexpr int SELECTED_TAB_Z = 2;
constexpr int OTHER_TAB_Z = 0;

const ke::Vec2 BOARD_AT(20, 0);
const ke::Vec2 ADD_AT(40, -192);
const ke::Vec2 UPGRADE_AT(20, -288);
const ke::Vec2 EFFECT_AT(20, 160);
// The gold total above the board's top left, laid out as the card draw lays out its own.
const ke::Vec2 GOLD_AT(-110, 362);
// Both offsets start from GOLD_AT: the picture ends up at x -110 - 66 = -176 from the middle of
// the screen, the counter at x -110 + 10 = -100.
const ke::Vec2 GOLD_PICTURE_OFFSET(-66, 0);
const ke::Vec2 GOLD_COUNTER_OFFSET(10, 2);
constexpr int GOLD_DIGITS = 6;
// The largest number that fits into GOLD_DIGITS places; the two constants have to change together.
constexpr int MAX_GOLD_SHOWN = 999999;

constexpr int ADD_GLOW_Z = 3;
constexpr float ADD_GLOW_SCALE = 2;
constexpr int ADD_GLOW_FRAMES = 49;
constexpr float ADD_GLOW_FRAME_SECONDS = 0.04f;

constexpr float EFFECT_SECONDS = 2;
constexpr float EFFECT_SCALE = 1.2f;
constexpr float GUIDE_DELAY_SECONDS = 0.5f;
// Where the tutorial's closing step leaves its hole, from the middle of the right edge.
const ke::Vec2 CLOSE_AT(-50, 330);

// The play modes of the title screen: the first and the second set of levels.
constexpr int FIRST_SET = 1;
constexpr int SECOND_SET = 2;

// The atlas of the glow around the chip "+".
constexpr const char* ATLASES[] = {"tx.plist"};

// Turns the tags 11 to 14 into the indices 0 to 3 of m_tabs, for example TAG_ENERGY_OFF: 14 - 11 =
// 3. The tags must stay consecutive and in this order, because show lists the looks by index.
int tabIndex(int tag) {
    return tag - Strengthen::TAG_CRYSTAL_ON;
}

// The tag of the item that called a handler; 0 without one.
int senderTag(ke::Ref* sender) {
    // dynamic_cast turns a null sender into null as well, so that both a missing sender and one
    // that is no node end at 0, which is none of the tags the handlers compare with.
    const auto* node = dynamic_cast<ke::Node*>(sender);
    return node ? node->getTag() : 0;
}

}  // namespace

// The return level is set after the scene has built the screen, so init cannot use it;
// Menu_Close_button reads it. 0 means that there is no preparation pop-up to go back to.
ke::Scene* Strengthen::sceneWith(int returnLevel) {
    StrengthenScene* scene = StrengthenScene::create();
    if (scene) scene->getStrengthen()->setReturnLevel(returnLevel);
    return scene;
}

ke::Scene* Strengthen::CreateScene() {
    return sceneWith(0);
}

ke::Scene* Strengthen::CreateScene(int level) {
    return sceneWith(level);
}

// The argument only picks this overload; its value is ignored, so false starts the music too. A
// level has to be passed as an int, since a bool lands here.
ke::Scene* Strengthen::CreateScene(bool) {
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BACKGROUND);
    return sceneWith(0);
}

Strengthen* Strengthen::create() {
    auto* layer = new Strengthen();
    return ke::autoreleased(layer, layer->init());
}

bool Strengthen::init() {
    if (!ke::Layer::init()) return false;
    // The atlas comes first, because addChipButton asks for its frames by name.
    loadAtlases();
    m_crystalGrade = StrengthenGrades(CRYSTAL).savedGrade();
    m_energyGrade = StrengthenGrades(ENERGY).savedGrade();

    addBackground();
    addTabs();
    m_crystalPanel = StrengthenPanel::create(CRYSTAL);
    addChild(m_crystalPanel, 1);
    addChipButton();
    // The rows must exist before isGoldEnough, isChipEnough or show is called, as these use
    // m_status without a check. They start with the crystal, to match the initial m_shownObject.
    m_status = std::make_unique<StrengthenStatusRows>(this);
    m_status->build(StrengthenGrades(CRYSTAL), m_crystalGrade);
    m_energyPanel = StrengthenPanel::create(ENERGY);
    // Both panels live as long as the screen; show only changes which one is visible.
    m_energyPanel->setVisible(false);
    addChild(m_energyPanel, 1);
    addUpgradeButton();
    addGoldTotal();
    m_closeItem = CloseButton::add(this, VisibleRect::right() + CLOSE_AT, 1,
                                    [this](ke::Ref* sender) { Menu_Close_button(sender); },
                                    CloseButton::SCREEN_IMAGE);

    if (isGateTutorialAt(GUIDE_TO_STRENGTH))
        scheduleOnce([this](float) { toGuideTipsStrengthCrystal(); }, GUIDE_DELAY_SECONDS, "guideCrystal");
    // The focus takes the item pointers and their parent menus, so it can only be built after the
    // tabs, the "+" and the upgrade button.
    buildFocus();
    check_select_char_and_select();
    setListenerKeyBoard();
    Userdata::UpGameData();
    return true;
}

void Strengthen::loadAtlases() {
    ke::SpriteFrameCache* frames = ke::SpriteFrameCache::getInstance();
    for (const char* atlas : ATLASES) {
        // An atlas that is already loaded is not read again. A failure is only logged: the screen
        // still opens, and addChipButton leaves out the glow when its first frame cannot be found.
        if (!frames->isSpriteFramesWithFileLoaded(atlas) && !frames->addSpriteFramesWithFile(atlas))
            ke::log("Strengthen: cannot load the atlas %s", atlas);
    }
}

void Strengthen::addBackground() {
    const ke::Size visible = ke::Director::getInstance()->getVisibleSize();
    if (ke::Sprite* background = ke::Sprite::create("bg_main.jpg")) {
        background->setPosition(visible.width / 2, visible.height / 2);
        addChild(background, 0);
    }
    if (ke::Sprite* board = ke::Sprite::create("bg_strengthen.png")) {
        board->setPosition(VisibleRect::center() + BOARD_AT);
        addChild(board, 1);
    }
}

void Strengthen::addTabs() {
    // The starting looks are those that show(CRYSTAL) would set: crystal selected, energy not
    // selected. All four items are made now, so that switching only changes visibility.
    addTab("obj1_on.png", CRYSTAL_TAB_Y, TAG_CRYSTAL_ON, SELECTED_TAB_Z, true);
    addTab("obj1_off.png", CRYSTAL_TAB_Y, TAG_CRYSTAL_OFF, OTHER_TAB_Z, false);
    addTab("obj2_on.png", ENERGY_TAB_Y, TAG_ENERGY_ON, SELECTED_TAB_Z, false);
    addTab("obj2_off.png", ENERGY_TAB_Y, TAG_ENERGY_OFF, OTHER_TAB_Z, true);
}

ke::MenuItem* Strengthen::addTab(const char* picture, float y, int tag, int menuZ, bool visible) {
    ke::MenuItemImage* item =
        ke::MenuItemImage::create(picture, picture, [this](ke::Ref* sender) { Menu_obj_change(sender); });
    if (!item) return nullptr;
    item->setScale(TAB_SCALE);
    item->setPosition(VisibleRect::center() + ke::Vec2(TAB_X, y));
    item->setTag(tag);
    item->setName(picture);
    item->setVisible(visible);
    ke::Menu* menu = ke::Menu::createWithItem(item);
    // With the menu at the origin, the item's own position counts from the layer's corner. The "+"
    // and the upgrade button do it the other way round: there the menu is placed and the item
    // stays at its middle.
    menu->setPosition(0, 0);
    addChild(menu, menuZ);
    m_tabs[tabIndex(tag)] = item;
    return item;
}

ke::MenuItem* Strengthen::getTabItem(int tag) const {
    const int index = tabIndex(tag);
    // A tag outside the tabs gives null instead of reading past the array: 10 becomes -1 and 15
    // becomes 4.
    return index >= 0 && index < 4 ? m_tabs[index] : nullptr;
}

void Strengthen::addChipButton() {
    const ke::Vec2 at = VisibleRect::center() + ADD_AT;
    if (ke::Sprite* plus = ke::Sprite::create("str_add.png")) {
        m_addItem = ke::MenuItemSprite::create(plus, nullptr, [this](ke::Ref* sender) { Menu_add(sender); });
        m_addItem->setTag(TAG_ADD_CRYSTAL);
        ke::Menu* menu = ke::Menu::createWithItem(m_addItem);
        menu->setPosition(at);
        addChild(menu, 1);
    }
    // The glow does not depend on the "+" picture; either can be missing without the other.
    ke::Sprite* glow = ke::Sprite::createWithSpriteFrameName("tx_1.png");
    if (!glow) return;
    std::vector<std::string> names;
    // The frame names count from 1, not 0: tx_1.png to tx_49.png. One round takes 49 x 0.04 = 1.96
    // seconds.
    for (int frame = 1; frame <= ADD_GLOW_FRAMES; ++frame)
        names.push_back("tx_" + std::to_string(frame) + ".png");
    glow->setPosition(at);
    glow->setScale(ADD_GLOW_SCALE);
    glow->runAction(ke::RepeatForever::create(
        ke::Animate::create(ke::Animation::createWithSpriteFrameNames(names, ADD_GLOW_FRAME_SECONDS))));
    addChild(glow, ADD_GLOW_Z);
}

void Strengthen::addUpgradeButton() {
    ke::Sprite* picture = ke::Sprite::create("str.png");
    if (!picture) return;
    m_upgradeItem =
        ke::MenuItemSprite::create(picture, nullptr, [this](ke::Ref* sender) { Menu_str_button(sender); });
    ke::Menu* menu = ke::Menu::createWithItem(m_upgradeItem);
    menu->setPosition(VisibleRect::center() + UPGRADE_AT);
    addChild(menu, 1);
}

void Strengthen::buildFocus() {
    m_focus = std::make_unique<StrengthenFocus>(this);
    // The tab entries stand where the not-selected looks are; a press there reaches whichever look shows.
    ke::MenuItem* crystalTab = m_tabs[tabIndex(TAG_CRYSTAL_OFF)];
    ke::MenuItem* energyTab = m_tabs[tabIndex(TAG_ENERGY_OFF)];
    // The first index runs down the screen and the second across: the tabs form the left column,
    // the "+" and the upgrade button the right one. An item whose picture did not load is passed
    // as null together with its menu.
    m_focus->add(0, 0, FOCUS_CRYSTAL_TAB, crystalTab ? crystalTab->getParent() : nullptr, crystalTab);
    m_focus->add(0, 1, FOCUS_ADD, m_addItem ? m_addItem->getParent() : nullptr, m_addItem);
    m_focus->add(1, 0, FOCUS_ENERGY_TAB, energyTab ? energyTab->getParent() : nullptr, energyTab);
    m_focus->add(1, 1, FOCUS_UPGRADE, m_upgradeItem ? m_upgradeItem->getParent() : nullptr, m_upgradeItem);
    m_focus->focusSlot(0, 0);
}

void Strengthen::onEnterTransitionDidFinish() {
    ke::Layer::onEnterTransitionDidFinish();
    // One listener is enough, so a second call without an onExit in between adds none.
    if (m_touches) return;
    // The screen takes every touch that none of its buttons takes.
    m_touches = ke::EventListenerTouchOneByOne::create();
    m_touches->onTouchBegan = [](ke::Touch*, ke::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touches, this);
}

void Strengthen::onExit() {
    if (m_touches) {
        getEventDispatcher()->removeEventListener(m_touches);
        // Clearing the pointer lets onEnterTransitionDidFinish register a new listener if the
        // screen is entered again.
        m_touches = nullptr;
    }
    ke::Layer::onExit();
}

// Only the not-selected looks lead anywhere; a press on the tab that is already selected has no
// effect. The guide step follows show, so that it appears over the energy panel.
void Strengthen::Menu_obj_change(ke::Ref* sender) {
    const int tag = senderTag(sender);
    if (tag == TAG_CRYSTAL_OFF) {
        show(CRYSTAL);
    } else if (tag == TAG_ENERGY_OFF) {
        show(ENERGY);
        if (isGateTutorialAt(GUIDE_SELECT_ENERGY)) toGuideTipsStrengthEnergy();
    }
}

void Strengthen::show(int object) {
    const bool crystal = object == CRYSTAL;
    m_shownObject = object;
    const StrengthenGrades grades(object);
    (crystal ? m_crystalGrade : m_energyGrade) = grades.savedGrade();
    if (m_addItem) m_addItem->setTag(crystal ? TAG_ADD_CRYSTAL : TAG_ADD_ENERGY);
    // In the order of tabIndex: crystal on, crystal off, energy on, energy off. For the energy
    // this gives false, true, true, false, so each tab has exactly one look visible.
    const bool shows[4] = {crystal, !crystal, !crystal, crystal};
    for (int i = 0; i < 4; ++i) {
        if (m_tabs[i]) m_tabs[i]->setVisible(shows[i]);
    }
    m_crystalPanel->setVisible(crystal);
    m_energyPanel->setVisible(!crystal);
    // The rows of the object that goes away are cleared here, because refreshShown builds only
    // those of the shown one.
    m_status->clear(crystal ? ENERGY : CRYSTAL);
    refreshShown();
}

// Brings panel, rows and gold in line with the grade field of the shown object. It does not read
// the grade from the save, so callers store a new grade first.
void Strengthen::refreshShown() {
    const int grade = getGrade(m_shownObject);
    getPanel(m_shownObject)->refresh(grade);
    m_status->build(StrengthenGrades(m_shownObject), grade);
    showGold();
}

// The gold the player has, above the board, so that the price rows can be read against it.
void Strengthen::addGoldTotal() {
    const ke::Vec2 at = VisibleRect::center() + GOLD_AT;
    for (const auto& [picture, offset] : {std::pair{"money_bg.png", ke::Vec2()},
                                          std::pair{"str_money.png", GOLD_PICTURE_OFFSET}}) {
        if (ke::Sprite* sprite = ke::Sprite::create(picture)) {
            sprite->setPosition(at + offset);
            addChild(sprite, 1);
        }
    }
    m_goldCounter = GoldCounterLayer::create(GOLD_DIGITS, Userdata::sharedUserdata()->money);
    if (!m_goldCounter) return;
    m_goldCounter->setAnchorPoint(ke::Vec2(0.5f, 0.5f));
    m_goldCounter->setPosition(at + GOLD_COUNTER_OFFSET);
    addChild(m_goldCounter, 1);
}

void Strengthen::showGold() {
    // The amount is read from the save at each call, so this has to run after whatever changes the
    // gold.
    if (m_goldCounter) m_goldCounter->setNumber(Userdata::sharedUserdata()->money, MAX_GOLD_SHOWN);
}

void Strengthen::Menu_add(ke::Ref* sender) {
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON3);
    // The item is the same for both objects; show changes its tag, and the tag selects the pack.
    // The pack gets -1 rather than TAG_UPGRADE_PACK, so the guide steps that remove an upgrade
    // pack leave it alone.
    const int tag = senderTag(sender);
    if (tag == TAG_ADD_CRYSTAL) {
        openPack(PACK_CRYSTAL_CHIPS, -1);
    } else if (tag == TAG_ADD_ENERGY) {
        openPack(PACK_ENERGY_CHIPS, -1);
    }
}

void Strengthen::openPack(int kind, int tag) {
    Package_pop::open(
        this, kind, PACK_FROM_STRENGTHEN, [this](const PackGrantResult& result) { onPackGranted(result); },
        nullptr, Z_PACK, tag);
}

void Strengthen::onPackGranted(const PackGrantResult& result) {
    const StrengthenGrades grades(m_shownObject);
    const int grade = getGrade(m_shownObject);
    if (result.kind == PACK_GOLD) {
        showGold();
        // A row that already says enough stays right when gold is added, so only a row that says
        // too little is built again.
        if (!isGoldEnough(m_shownObject)) m_status->rebuildRow(grades, grade, StrengthenStatusRows::GOLD);
        return;
    }
    const int object = result.kind == PACK_CRYSTAL_CHIPS  ? CRYSTAL
                       : result.kind == PACK_ENERGY_CHIPS ? ENERGY
                                                          : 0;
    // Only the shown object has marks on the screen to correct.
    if (object == m_shownObject && !isChipEnough(object))
        m_status->rebuildRow(grades, grade, StrengthenStatusRows::CHIP);
}

// Gold is checked before chips, so a player short of both gets the gold pack first and the chip
// pack on a later press. Owning exactly the price is enough: with 500 gold and a price of 500 the
// first test is false. At the last grade nothing is sold, but the tutorial checks below still run.
void Strengthen::Menu_str_button(ke::Ref*) {
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON3);
    StrengthenGrades grades(m_shownObject);
    const int grade = getGrade(m_shownObject);
    if (grade < StrengthenGrades::LAST_GRADE) {
        if (grades.ownedMoney() < grades.moneyPrice(grade)) {
            openPack(PACK_GOLD, TAG_UPGRADE_PACK);
        } else if (grades.ownedChips() < grades.chipPrice(grade)) {
            openPack(grades.isCrystal() ? PACK_CRYSTAL_CHIPS : PACK_ENERGY_CHIPS, TAG_UPGRADE_PACK);
        } else {
            upgrade(grades, grade);
        }
    }
    // The tutorial goes on whether the press upgraded or opened a pack. A pack opened just above
    // is taken away again by its tag, so that it does not stay up during the next step.
    if (isGateTutorialAt(GUIDE_STRENGTH_CRYSTAL)) toGuideTipsSelectEnergy();
    if (isGateTutorialAt(GUIDE_STRENGTH_ENERGY)) toGuideTipsStrengthClose();
}

// Expects that the caller has checked the last grade and both prices; nothing is tested again
// here.
void Strengthen::upgrade(StrengthenGrades& grades, int grade) {
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_UPGRADE);
    if (ke::ParticleSystem* effect = ke::ParticleSystem::create("strength.plist")) {
        // No pointer to the effect is kept, so it has to remove itself once its two seconds are
        // over and its particles are gone.
        effect->setAutoRemoveOnFinish(true);
        effect->setDuration(EFFECT_SECONDS);
        effect->setPosition(VisibleRect::center() + EFFECT_AT);
        effect->setScale(EFFECT_SCALE);
        addChild(effect, Z_PACK);
    }
    (grades.isCrystal() ? m_crystalGrade : m_energyGrade) = grades.payAndRaise(grade);
    // Comes after the grade is stored, since getGrade would otherwise hand the old one to the
    // panel and the rows.
    refreshShown();
}

void Strengthen::Menu_Close_button(ke::Ref*) {
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON2);
    // A second press during the transition must not ask for another map. The flag takes the answer
    // of replace, so closing can be tried again if that fails.
    if (m_closing) return;
    const int mode = Userdata::sharedUserdata()->levelMode;
    if (mode != FIRST_SET && mode != SECOND_SET) return;
    LevelMapRequest map{.level = m_returnLevel, .openPreparation = true};
    if (m_returnLevel == 0) {
        const DataInit* data = DataInit::sharedData();
        // Replaces the whole request, which also drops the openPreparation set above. A return
        // level of 12 opens the map at 12 with the pop-up; 0 opens it at the last level of the set
        // being played.
        map = LevelMapRequest{.level = mode == FIRST_SET ? data->getLastLevel() : data->getLastUpLevel()};
    }
    m_closing = ScreenFlow::replace(map, ScreenFlow::Transition::MoveInFromLeft, CLOSE_SECONDS);
}

// All three must hold: a guide is running, it is the gate guide, and it stands at exactly this
// step.
bool Strengthen::isGateTutorialAt(GUIDE_STEPS step) const {
    const DataInit* data = DataInit::sharedData();
    return data->getIsGuide() && data->getIsGuideGate() && data->getGuideStep() == step;
}

// The first step on this screen, so there is neither a pack nor an earlier guide to take away.
void Strengthen::toGuideTipsStrengthCrystal() {
    showGuideStep(&GuideLayer::toGuideTipesStrengthCrystal, false, false);
}

void Strengthen::toGuideTipsStrengthEnergy() {
    showGuideStep(&GuideLayer::toGuideTipesStrengthEnergy, false, true);
}

void Strengthen::toGuideTipsSelectEnergy() {
    showGuideStep(&GuideLayer::toGuideTipesSelectEnergy, true, true);
}

void Strengthen::toGuideTipsStrengthClose() {
    showGuideStep(&GuideLayer::toGuideTipesStrengthClose, true, true);
}

// Removal comes before showOn, so that it cannot hit the guide that is just being put up.
void Strengthen::showGuideStep(GuideLayer::Entry entry, bool removesPack, bool removesGuide) {
    if (removesPack) removeChildByTag(TAG_UPGRADE_PACK);
    if (removesGuide) removeChildByTag(TAG_GUIDE);
    GuideLayer::showOn(this, entry);
}

void Strengthen::setListenerKeyBoard() {
    auto* keys = ke::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](int code, ke::Event* event) { onKeyPressed(code, event); };
    keys->onKeyReleased = [this](int code, ke::Event* event) { onKeyReleased(code, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void Strengthen::check_select_char_and_select() {
    m_focus->select();
}

void Strengthen::select_item(ke::Node* container, ke::Node* item) {
    m_focus->select_item(container, item);
}

void Strengthen::onKeyPressed(int keyCode, ke::Event*) {
    // The OK key acts like a finger on the focus frame: pressing starts the touch and releasing
    // ends it, so both handlers are needed for one press of a button.
    if (KeyCodes::isOk(keyCode)) KeyCodeHelper::touch_start_select_point(m_focus->getFrame());
}

void Strengthen::onKeyReleased(int keyCode, ke::Event* event) {
    // Comes before the branches, so that keys this screen ignores are stopped as well. Back and
    // the focus moves act on release only.
    event->stopPropagation();
    if (KeyCodes::isBack(keyCode)) {
        Menu_Close_button(nullptr);
    } else if (KeyCodes::isOk(keyCode)) {
        KeyCodeHelper::touch_end_select_point(m_focus->getFrame());
    } else if (m_focus->moveByKey(keyCode)) {
        check_select_char_and_select();
    }
}
