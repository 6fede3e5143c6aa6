/*
 * Runs the level map: a tall picture with level buttons that scrolls behind fixed bars and leads
 * to a level's preparation, the packs and the other screens. An Entry, fixed at creation, says
 * which node to show and what to open. init builds the parts and the key listener, while touches,
 * the wheel and the glide wait for the end of the transition. Scrolling input changes m_scroll,
 * and move() carries its position over to the picture. The focus is either the map, with a frame
 * following the chosen node, or one of six buttons held in m_items.
 */
#include "game/screens/map/InGameLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerMouseScroll.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "game/data/DataInit.h"
#include "game/host/JavaCall.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/PackGrantResult.h"
#include "game/packs/PackKinds.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/map/LevelMapScene.h"
#include "game/tutorial/GuideLayer.h"

// The places the focus can be. VIEW_LEVEL stands for the map and its nodes and is not registered
// in m_items, so the focus code treats it apart from the six buttons.
const char* const InGameLayer::VIEW_LEVEL = "view_level";
const char* const InGameLayer::BTN_QIANGHUA = "btn_qianghua";
const char* const InGameLayer::BTN_SHOP = "btn_shop";
const char* const InGameLayer::BTN_CHOUKA = "btn_chouka";
const char* const InGameLayer::BTN_JIESUO = "btn_jiesuo";
const char* const InGameLayer::BTN_WUXIAN = "btn_wuxian";
const char* const InGameLayer::BTN_XIANSHI = "btn_xianshi";

namespace {

constexpr float MAP_WIDTH = 540;
constexpr float ENTRY_SCALE = 0.87f;
const ke::Color3B HARD_DUSK(220, 160, 170);
// The second set's "HARD" ribbon, under the top bar's right end.
const ke::Vec2 HARD_RIBBON_OFFSET(-92, -150);
// The tips run inside the preparation pop-up, on a strip between its start button and its bottom
// rim, and show only on that strip.
constexpr float TIP_Y = -295;
// Centred on TIP_Y, so the strip reaches from 309 to 281 below the screen's centre.
constexpr float TIP_HEIGHT = 28;
constexpr float TIP_FONT_SIZE = 19;
constexpr int TIP_COUNT = 10;
constexpr float SCENE_FADE_SECONDS = 1.0f;
// How far one notch of the mouse wheel moves the map.
constexpr float WHEEL_NOTCH = 96;
constexpr float GUIDE_DELAY = 1.0f;
constexpr float GUIDE_SHORT_DELAY = 0.5f;
// The origin the strengthen screen, the shop and the card draw know the map by.
constexpr int FROM_MAP = 0;
// Levels of the second set are numbered on from the first: its node 3 is level SET_SIZE + 3.
constexpr int SET_SIZE = Userdata::MAP_LEVELS;
const ke::Vec2 HOME_OFFSET(52, -180);

// The six buttons in the order the tab-like keys walk through them.
const char* const BUTTON_CYCLE[] = {InGameLayer::BTN_QIANGHUA, InGameLayer::BTN_SHOP,
                                    InGameLayer::BTN_CHOUKA,   InGameLayer::BTN_JIESUO,
                                    InGameLayer::BTN_WUXIAN,   InGameLayer::BTN_XIANSHI};

bool isCycleKey(int code) {
    return code == KeyCodes::TAB || code == KeyCodes::MENU || code == KeyCodes::DIGIT_7 ||
           code == KeyCodes::LETTER_X;
}

// Loads the picture just to measure it. A missing one counts as 0, which puts whatever is placed
// by it at the screen's bottom edge.
float halfHeight(const char* picture) {
    ke::Sprite* sprite = ke::Sprite::create(picture);
    return sprite ? sprite->getContentSize().height / 2 : 0;
}

}  // namespace

ke::Scene* InGameLayer::CreateScene() {
    return CreateScene(false);
}

ke::Scene* InGameLayer::CreateScene(bool restartMusic) {
    Entry entry;
    entry.restartMusic = restartMusic;
    return CreateScene(entry);
}

// Opens the preparation during init, before the transition has run. The number of flags picks the
// overload: (5, true) comes here, while (5, true, false) waits for the transition to end.
ke::Scene* InGameLayer::CreateScene(int level, bool restartMusic) {
    Entry entry;
    entry.level = level;
    entry.restartMusic = restartMusic;
    entry.openPreparationNow = true;
    return CreateScene(entry);
}

// Here `level` sets just the node the map shows. The preparation that reopens after the transition
// is for the save's returnLevel, which can be another level.
ke::Scene* InGameLayer::CreateScene(int level, bool restartMusic, bool stayClosed) {
    Entry entry;
    entry.level = level;
    entry.restartMusic = restartMusic;
    entry.reopenPreparation = !stayClosed;
    return CreateScene(entry);
}

ke::Scene* InGameLayer::CreateScene(int level, bool restartMusic, bool, bool openUnlockPack) {
    Entry entry;
    entry.level = level;
    entry.restartMusic = restartMusic;
    entry.openUnlockPack = openUnlockPack;
    return CreateScene(entry);
}

// The music cue comes last, so a scene that could not be built leaves the sound as it was.
ke::Scene* InGameLayer::CreateScene(const Entry& entry) {
    InGameLayer* layer = create(entry);
    if (!layer) return nullptr;
    LevelMapScene* scene = LevelMapScene::create(layer);
    if (scene && entry.restartMusic) playCue(MUSIC_BACKGROUND);
    return scene;
}

// A layer whose init fails is deleted here and the caller gets null. A good one goes to the
// autorelease pool, so a parent has to take it if it is to live on.
InGameLayer* InGameLayer::create(const Entry& entry) {
    auto* layer = new InGameLayer(entry);
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// The full screen height is a starting value for m_scroll; init replaces it once it knows whether
// the map has to clear the top bar.
InGameLayer::InGameLayer(const Entry& entry)
    : m_entry(entry), m_scroll(ke::Director::getInstance()->getVisibleSize().height) {}

InGameLayer::~InGameLayer() = default;

// The order matters: the set and m_scroll must be known before the map is built, the map's
// container before its nodes, and the nodes before onenter() moves to one of them.
bool InGameLayer::init() {
    if (!ke::Layer::init()) return false;
    Userdata* save = Userdata::sharedUserdata();
    DataInit* data = DataInit::sharedData();
    PersonalAudioEngine::sharedEngine()->preload1();
    m_visibleSize = ke::Director::getInstance()->getVisibleSize();
    // Any saved value other than 2 means the first set, so the rest of the class can rely on 1 or
    // 2.
    m_levelMode = save->levelMode == 2 ? 2 : 1;
    m_nodeIndex = m_entry.level;
    m_reopenPreparation = m_entry.reopenPreparation;
    m_openUnlockPack = m_entry.openUnlockPack;
    m_focus = std::make_unique<FocusFrame>(this, FocusStyle::overlay());
    // The tutorial's steps move the registry's step on, so the map decides by the step it was entered at.
    const int step = data->getGuideStep();
    // When this is set, select_level_node() starts at node 1, whatever level the entry asked for.
    m_enteredAtGate = gateTutorialRuns() && m_levelMode == 1 && step == GUIDE_ENTER;
    // The map's top edge stops under the top bar, except on the tutorial's tour: its rings stand
    // where the nodes are with the map's top at the screen's top.
    m_scroll = MapScroll(m_visibleSize.height - (gateTutorialRuns() ? 0 : TOP_BAR_COVER));

    buildMap();
    buildTopButtons();
    buildBottomBar();
    buildLevelNodes();
    buildFrames();

    // The first overlay goes up at once, so the map is covered during the delay until
    // toGuideTipsSelect() exchanges it for the next.
    if (m_enteredAtGate) {
        toGuideTipsNotouch();
        data->setLastLevel(1);
        scheduleOnce(&InGameLayer::toGuideTipsSelect, GUIDE_DELAY);
    }

    m_tipPanel = ke::Sprite::create("tips_bg.png");
    if (m_tipPanel) {
        m_tipPanel->setPosition(VisibleRect::center() + ke::Vec2(0, TIP_Y));
        // Hidden until menu_pass() opens a preparation; its z of POPUP_Z + 1 lifts it above the
        // pop-up.
        m_tipPanel->setVisible(false);
        addChild(m_tipPanel, POPUP_Z + 1);
    }
    buildTipClip();
    if (!gateTutorialRuns()) buildParticles();

    if (gateTutorialRuns()) {
        // Uses the step read at the top of init, so the overlay chosen here fits the step the map
        // was entered at.
        if (step == GUIDE_STRENGTH_CLOSE) {
            scheduleOnce(&InGameLayer::toGuideTipsMoreitem, GUIDE_DELAY);
        } else if (step == GUIDE_SHOP_CLOSE) {
            scheduleOnce(&InGameLayer::toGuideTipsSelectitem1, GUIDE_DELAY);
        }
    }

    // Needs the finished nodes, since it scrolls to one and sets the frame on it.
    onenter();
    // This pop-up is up before the transition starts, unlike the one m_reopenPreparation asks for,
    // which onEnterTransitionDidFinish() opens.
    if (m_entry.openPreparationNow) openPreparation(m_entry.level);
    Userdata::UpGameData();
    return true;
}

// Both flags must be on: the guide as a whole and its part on the map.
bool InGameLayer::gateTutorialRuns() const {
    const DataInit* data = DataInit::sharedData();
    return data->getIsGuide() && data->getIsGuideGate();
}

void InGameLayer::buildMap() {
    m_container = ke::Node::create();
    m_container->setContentSize(ke::Size(MAP_WIDTH, MapScroll::MAP_HEIGHT));
    // With the anchor at the top left, the container's y is the map's top edge, which is the value
    // m_scroll keeps. Its children still count from the lower left corner, so the map's top is
    // MAP_HEIGHT to them.
    m_container->setAnchorPoint(ke::Vec2(0, 1));
    m_container->setPosition(0, m_scroll.getMapY());
    addChild(m_container, 0);

    const struct {
        const char* file;
        float top;
    } pictures[] = {{"bg11.jpg", MapScroll::MAP_HEIGHT}, {"bg12.jpg", MapScroll::MAP_HEIGHT / 2}};
    // The first picture hangs from the map's top and the second from its middle, so they meet when
    // the first is half of MAP_HEIGHT tall. A missing picture leaves a gap but does not stop the
    // map.
    for (const auto& picture : pictures) {
        ke::Sprite* sprite = ke::Sprite::create(picture.file);
        if (!sprite) continue;
        sprite->setAnchorPoint(ke::Vec2(0, 1));
        sprite->setPosition(0, picture.top);
        // The hard set's ground lies under a dusk of its own.
        if (m_levelMode == 2) sprite->setColor(HARD_DUSK);
        m_container->addChild(sprite, 0);
    }
    if (m_levelMode != 2) return;
    // Added to the layer and not to the container, so the ribbon stays put while the map scrolls.
    if (ke::Sprite* hard = ke::Sprite::create("map_hard.png")) {
        hard->setPosition(VisibleRect::rightTop() + HARD_RIBBON_OFFSET);
        addChild(hard, 3);
    }
}

// Wraps the item in a menu of its own at (0, 0), so `at` is a point on the layer. A null focusName
// keeps the button out of m_items, and the keys then cannot focus it. When the picture is missing
// the button is left out and the result is null.
ke::MenuItemImage* InGameLayer::addButton(const char* normal, const char* selected, const ke::Vec2& at, int z,
                                          float scale, void (InGameLayer::*handler)(ke::Ref*),
                                          const char* focusName) {
    ke::MenuItemImage* item = ke::MenuItemImage::create(
        normal, selected, [this, handler](ke::Ref* sender) { (this->*handler)(sender); });
    if (!item) {
        ke::log("map: no picture \"%s\"", normal);
        return nullptr;
    }
    item->setPosition(at);
    item->setScale(scale);
    ke::Menu* menu = ke::Menu::createWithItem(item);
    menu->setPosition(0, 0);
    addChild(menu, z);
    if (focusName) m_items.add(focusName, menu, item);
    return item;
}

void InGameLayer::buildTopButtons() {
    const ke::Vec2 top = VisibleRect::top();
    if (ke::Sprite* bar = ke::Sprite::create("top_bg.png")) {
        bar->setAnchorPoint(ke::Vec2(0.5f, 1));
        bar->setPosition(top);
        addChild(bar, 3);
    }
    addButton("strengthen_icon1.png", "strengthen_icon2.png", top + ke::Vec2(-170, -50), 4, 1,
              &InGameLayer::Menu_strengthen, BTN_QIANGHUA);
    addButton("mall_icon1.png", "mall_icon2.png", top + ke::Vec2(0, -65), 4, 1, &InGameLayer::Menu_mall,
              BTN_SHOP);
    addButton("card_icon1.png", "card_icon2.png", top + ke::Vec2(170, -50), 4, 1, &InGameLayer::Menu_card,
              BTN_CHOUKA);
    // Under the bar's left end; the remote goes home with Back instead.
    m_home = addButton("home_button.png", "home_button.png", VisibleRect::leftTop() + HOME_OFFSET, 4, 1,
                       &InGameLayer::menu_0, nullptr);
}

void InGameLayer::buildBottomBar() {
    const ke::Vec2 bottom = VisibleRect::bottom();
    // Half the frame's height lifts its centre so far that its lower edge rests on the screen's
    // bottom. The three entries below take their height from it too.
    const float half = halfHeight("bottom_frame.png");
    addButton("bottom_frame.png", "bottom_frame.png", bottom + ke::Vec2(0, half), 0, 1,
              &InGameLayer::menu_kong, nullptr);
    // The first set has its entries 10 lower: with a half height of 60 they stand at 50, in the
    // second set at 60.
    const float g = half - (m_levelMode == 1 ? 10 : 0);
    addButton("preferential.png", "preferential.png", bottom + ke::Vec2(160, g), 3, ENTRY_SCALE,
              &InGameLayer::menu_preferential, BTN_XIANSHI);
    addButton("deblocking.png", "deblocking.png", bottom + ke::Vec2(-160, g), 3, ENTRY_SCALE,
              &InGameLayer::menu_deblocking, BTN_JIESUO);
    addButton("foreverprop.png", "foreverprop.png", bottom + ke::Vec2(0, g), 3, ENTRY_SCALE,
              &InGameLayer::menu_foreverprop, BTN_WUXIAN);
}

void InGameLayer::buildLevelNodes() {
    // Nodes count from 1, and so do the indices of m_levelMenus, m_levelButtons and levelNodePos.
    for (int node = 1; node <= NODES; ++node) buildLevelNode(node);
}

// A perfect result has one picture for both sets. Otherwise the set and the result make up the
// name: set 2 with result 0 gives "difficulty2_an0.png", 19 characters, which fits the buffer.
ke::MenuItemImage* InGameLayer::makeLevelButton(int level, int result) {
    char picture[32];
    if (result == RESULT_PERFECT) {
        std::snprintf(picture, sizeof picture, "an4.png");
    } else {
        std::snprintf(picture, sizeof picture, "difficulty%d_an%d.png", m_levelMode, result);
    }
    ke::MenuItemImage* button =
        ke::MenuItemImage::create(picture, picture, [this](ke::Ref* sender) { menu_pass(sender); });
    if (!button) {
        ke::log("map: no picture \"%s\"", picture);
        return nullptr;
    }
    // The tag carries the level's number across both sets, not the node's; menu_pass() reads it
    // back to know what was chosen.
    button->setTag(level);
    return button;
}

void InGameLayer::buildLevelNode(int node) {
    // The same node stands for two levels: node 3 is level 3 in the first set and SET_SIZE + 3 in
    // the second. Results are looked up by level, places by node.
    const int level = node + (m_levelMode == 2 ? SET_SIZE : 0);
    const int result = DataInit::sharedData()->getUpLevelStar(level);
    const ke::Vec2 at = Userdata::sharedUserdata()->levelNodePos[node];
    // levelNodePos measures down from the map's top while the container counts up from its bottom,
    // so y is turned over: 200 becomes MAP_HEIGHT - 200.
    const ke::Vec2 place(at.x, MapScroll::MAP_HEIGHT - at.y);

    ke::Menu* menu = ke::Menu::create();
    // The menu takes the node's place and the button stays at the menu's origin.
    // select_level_node() therefore reads the height from the menu, and a replaced button needs no
    // new place.
    menu->setPosition(place);
    m_container->addChild(menu, 2);
    m_levelMenus[node] = menu;
    m_levelButtons[node] = makeLevelButton(level, result);
    if (m_levelButtons[node]) menu->addChild(m_levelButtons[node]);

    ke::Label* number = ke::Label::createWithCharMap("font2.png", 15, 21, '0');
    if (!number) return;
    // Shows the node and not the level, so the second set counts from 1 again.
    number->setString(std::to_string(node));
    number->setColor(ke::Color3B(30, 30, 30));
    number->setPosition(place + ke::Vec2(0, result == RESULT_PERFECT ? 17 : 10));
    m_container->addChild(number, 2);
}

void InGameLayer::replaceLevelButton(int level) {
    const int node = nodeOfLevel(level);
    // nodeOfLevel() forces any level into the node range, so the result is turned back into a
    // level and compared. In the second set, level 3 gives node 3, which is level SET_SIZE + 3
    // there; the two differ and nothing is replaced.
    if (node + (m_levelMode == 2 ? SET_SIZE : 0) != level || !m_levelMenus[node]) return;
    ke::MenuItemImage* button = makeLevelButton(level, 0);
    // The new button is made before the old one goes, so a missing picture leaves the node with
    // the button it had.
    if (!button) return;
    if (m_levelButtons[node]) {
        button->setPosition(m_levelButtons[node]->getPosition());
        m_levelMenus[node]->removeChild(m_levelButtons[node]);
    }
    m_levelMenus[node]->addChild(button);
    m_levelButtons[node] = button;
}

void InGameLayer::buildFrames() {
    const float w = m_visibleSize.width;
    const float h = m_visibleSize.height;
    const ke::Vec2 origin = VisibleRect::leftBottom();
    // `place` is called with the picture's size, so a picture can be set flush with an edge: one
    // 100 tall on a screen 960 tall has its centre at 910 to touch the top. Turning by 180 degrees
    // lets one picture serve two opposite edges.
    const auto add = [&](const char* file, int z, bool upsideDown, auto place) {
        ke::Sprite* sprite = ke::Sprite::create(file);
        if (!sprite) return;
        if (upsideDown) sprite->setRotation(180);
        sprite->setPosition(origin + place(sprite->getContentSize()));
        addChild(sprite, z);
    };
    if (m_levelMode == 1) {
        add("bk2.png", 2, true, [&](const ke::Size& s) { return ke::Vec2(w / 2, h - s.height / 2); });
        add("bk2.png", 2, false, [&](const ke::Size& s) { return ke::Vec2(w / 2, s.height / 2); });
        add("bk3.png", 1, true, [&](const ke::Size& s) { return ke::Vec2(s.width / 2, h / 2 + 1); });
        add("bk3.png", 1, false, [&](const ke::Size& s) { return ke::Vec2(w - s.width / 2, h / 2 + 1); });
    } else {
        add("difficulty2_buttom.png", 0, false,
            [&](const ke::Size& s) { return ke::Vec2(w / 2, s.height / 2); });
        add("difficulty2_buttom.png", 0, true,
            [&](const ke::Size& s) { return ke::Vec2(w / 2, h - s.height / 2); });
        add("difficulty2_left.png", 0, false,
            [&](const ke::Size& s) { return ke::Vec2(s.width / 2, h / 2); });
        add("difficulty2_left.png", 0, true,
            [&](const ke::Size& s) { return ke::Vec2(w - s.width / 2, h / 2); });
    }
}

void InGameLayer::buildParticles() {
    const float d = m_levelMode == 1 ? 70 : 80;
    const ke::Vec2 center = VisibleRect::center();
    const float bottom = VisibleRect::bottom().y;
    const struct {
        const char* file;
        ke::Vec2 at;
        int z;
    } particles[] = {{"xianshi.plist", {center.x + 160, bottom + d}, 3},
                     {"jiesuo.plist", {center.x - 170, bottom + d + 20}, 3},
                     {"jiesuo.plist", {center.x - 5, bottom + d + 25}, 0}};
    for (const auto& particle : particles) {
        ke::ParticleSystem* system = ke::ParticleSystem::create(particle.file);
        if (!system) continue;
        system->setPosition(particle.at);
        addChild(system, particle.z);
    }
}

// Puts the focus on the map first, because move() sets the frame on the node only while VIEW_LEVEL
// has the focus.
void InGameLayer::onenter() {
    m_focusName = VIEW_LEVEL;
    select_level_node(false);
    setListenerKeyBoard();
    JavaCall::changeBg(2);
    const int level = DataInit::sharedData()->getGameLevel();
    // The second set reports under the next point number and counts from 1 again: level SET_SIZE +
    // 4 is sent as 4. SET_SIZE itself still belongs to the first set.
    if (level > SET_SIZE) {
        JavaCall::send_datapoint(SEND_POINT_ENTER_MAP + 1, level - SET_SIZE);
    } else {
        JavaCall::send_datapoint(SEND_POINT_ENTER_MAP, level);
    }
}

void InGameLayer::onEnterTransitionDidFinish() {
    ke::Layer::onEnterTransitionDidFinish();
    // The layer can finish a transition more than once; without this check a second time would add
    // the listeners again and each drag or notch would count twice.
    if (m_listenersAdded) return;
    m_listenersAdded = true;
    if (m_reopenPreparation) {
        // The request is cleared as it is served, so it opens one pop-up.
        m_reopenPreparation = false;
        openPreparation(Userdata::sharedUserdata()->returnLevel);
    }
    if (m_openUnlockPack) {
        m_openUnlockPack = false;
        openUnlockPack();
    }
    schedule(&InGameLayer::gameStep2, MapScroll::STEP);

    auto* touches = ke::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](ke::Touch* touch, ke::Event* event) { return onTouchBegan(touch, event); };
    touches->onTouchMoved = [this](ke::Touch* touch, ke::Event* event) { onTouchMoved(touch, event); };
    touches->onTouchEnded = [this](ke::Touch* touch, ke::Event* event) { onTouchEnded(touch, event); };
    // A cancelled touch ends the drag like a lifted finger, so m_scroll is not left waiting for an
    // end that never comes.
    touches->onTouchCancelled = [this](ke::Touch* touch, ke::Event* event) { onTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, m_container);

    // A notch away from the player shows what lies above, as on any page. The tutorial's overlay
    // points at a node and takes every drag, so the wheel waits for it too.
    auto* wheel = ke::EventListenerMouseScroll::create();
    wheel->onScroll = [this](float notches, const ke::Vec2&, ke::Event*) {
        if (!getChildByTag(GUIDE_TAG)) move(-notches * WHEEL_NOTCH);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(wheel, m_container);
}

// Takes the second set's offset off and forces the rest into 1..NODES. In the second set, SET_SIZE
// + 7 and 7 both give node 7; a level of 0 gives node 1 in either set.
int InGameLayer::nodeOfLevel(int level) const {
    if (m_levelMode == 2 && level > SET_SIZE) level -= SET_SIZE;
    return std::clamp(level, 1, NODES);
}

// m_nodeIndex has two meanings on the way in: with fromKeys it is already a node, otherwise it is
// still the level of the entry and has to be turned into one. After the first lines it is a node
// in range.
void InGameLayer::select_level_node(bool fromKeys) {
    if (!fromKeys) m_nodeIndex = m_enteredAtGate ? 1 : nodeOfLevel(m_nodeIndex);
    m_nodeIndex = std::clamp(m_nodeIndex, 1, NODES);
    // MAP_HEIGHT less the menu's height is the node's depth below the map's top. Adding the
    // centre's y asks for a top edge that brings the node to mid-screen: for a depth of 1000 and a
    // centre at 480 the top goes to 1480, and 1480 - 1000 is 480. Without a menu the map stays
    // where it is.
    m_scroll.moveTo(m_levelMenus[m_nodeIndex]
                        ? MapScroll::MAP_HEIGHT - m_levelMenus[m_nodeIndex]->getPositionY() +
                              VisibleRect::center().y
                        : m_scroll.getMapY());
    // m_scroll holds the new place by now; a move by 0 just carries it over to the container and
    // the frame.
    move(0);
}

// Changes to m_scroll do not show by themselves: after each one this has to run, with 0 when the
// change is already made. The frame is not part of the map, so it is placed anew here as well.
void InGameLayer::move(float dy) {
    m_scroll.move(dy);
    m_container->setPosition(0, m_scroll.getMapY());
    if (m_focusName == VIEW_LEVEL) placeFrameOnNode();
}

void InGameLayer::placeFrameOnNode() {
    ke::Menu* menu = m_levelMenus[m_nodeIndex];
    ke::MenuItemImage* button = m_levelButtons[m_nodeIndex];
    // A node without a button leaves the frame where it was, although m_nodeIndex already points
    // at that node.
    if (!menu || !button) return;
    select_item(menu, button);
    // The frame stays on the layer while the node scrolls with the map, so it takes the node's
    // point on the layer rather than its place inside the map.
    if (ke::Node* frame = getFocusFrame()) {
        frame->setPosition(convertToNodeSpace(menu->convertToWorldSpace(button->getPosition())));
    }
}

// Advances the glide by one step and redraws just when there is something to show. The last
// comparison catches a position that changed while neither glide flag is on.
void InGameLayer::gameStep2(float) {
    m_scroll.step();
    if (m_scroll.isGlidingUp() || m_scroll.isGlidingDown() ||
        m_container->getPositionY() != m_scroll.getMapY())
        move(0);
}

void InGameLayer::check_select_char_and_select() {
    // Level buttons are not in m_items, and their place on the layer changes with the scroll, so
    // the frame is worked out anew from the node.
    if (m_focusName == VIEW_LEVEL) {
        placeFrameOnNode();
        return;
    }
    m_items.select(m_focusName, *m_focus);
}

void InGameLayer::select_item(ke::Node* container, ke::Node* item) {
    m_focus->select_item(container, item);
}

ke::Node* InGameLayer::getFocusFrame() const {
    return m_focus->getFrame();
}

// A number outside 1..NODES gives null, and so does a node whose picture was missing.
ke::MenuItemImage* InGameLayer::getLevelButton(int node) const {
    return node >= 1 && node <= NODES ? m_levelButtons[node] : nullptr;
}

void InGameLayer::setListenerKeyBoard() {
    auto* keys = ke::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](int code, ke::Event* event) { onKeyPressed(code, event); };
    keys->onKeyReleased = [this](int code, ke::Event* event) { onKeyReleased(code, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

// Pressing OK starts a touch at the frame and releasing it ends that touch, so the two handlers
// belong together. The other keys act on release.
void InGameLayer::onKeyPressed(int keyCode, ke::Event*) {
    if (KeyCodes::isOk(keyCode)) KeyCodeHelper::touch_start_select_point(getFocusFrame());
}

void InGameLayer::onKeyReleased(int keyCode, ke::Event* event) {
    // Every key ends here, the ones the map has no use for included.
    if (event) event->stopPropagation();
    if (KeyCodes::isOk(keyCode)) {
        KeyCodeHelper::touch_end_select_point(getFocusFrame());
    } else if (KeyCodes::isBack(keyCode)) {
        onBackKey();
    } else if (KeyCodes::isUp(keyCode) || KeyCodes::isDown(keyCode)) {
        if (m_focusName == VIEW_LEVEL) {
            // Up goes to the lower number, node 5 to 4, and the ends do not wrap: Up on node 1
            // stays on node 1.
            m_nodeIndex = std::clamp(m_nodeIndex + (KeyCodes::isUp(keyCode) ? -1 : 1), 1, NODES);
            select_level_node(true);
        } else {
            // From a button, Up and Down just bring the focus back to the map; the node chosen
            // before is kept.
            focusOn(VIEW_LEVEL);
        }
    } else if (isCycleKey(keyCode)) {
        if (m_focusName == VIEW_LEVEL) {
            // The walk starts at the fourth entry of BUTTON_CYCLE, the first one of the bottom
            // bar, goes through the rest of that bar and then wraps to the three at the top.
            focusOn(BTN_JIESUO);
        } else {
            nextButton();
        }
    }
}

void InGameLayer::focusOn(const char* name) {
    m_focusName = name;
    check_select_char_and_select();
}

void InGameLayer::nextButton() {
    constexpr int count = sizeof BUTTON_CYCLE / sizeof BUTTON_CYCLE[0];
    for (int i = 0; i < count; ++i) {
        if (BUTTON_CYCLE[i] == m_focusName) {
            // The remainder closes the circle: after index 5 comes 6 % 6, which is 0. A focus that
            // is not in the list matches nothing and stays.
            focusOn(BUTTON_CYCLE[(i + 1) % count]);
            return;
        }
    }
}

void InGameLayer::onBackKey() {
    // Back is ignored while an overlay of the tutorial is up, so the tour cannot be left halfway
    // through a step.
    if (getChildByTag(GUIDE_TAG)) return;
    Userdata::UpGameData();
    playCue(MUSIC_BUTTON2);
    ScreenFlow::replace(TitleRequest{}, ScreenFlow::Transition::Fade, SCENE_FADE_SECONDS);
}

bool InGameLayer::onTouchBegan(ke::Touch* touch, ke::Event*) {
    m_scroll.touchBegan(touch->getLocation());
    // The touch has to be claimed here, or its moves and its end would not be delivered.
    return true;
}

void InGameLayer::onTouchMoved(ke::Touch* touch, ke::Event*) {
    m_scroll.touchMoved(touch->getLocation());
    // touchMoved() has already changed m_scroll, so a move by 0 is enough to show it.
    move(0);
}

void InGameLayer::onTouchEnded(ke::Touch* touch, ke::Event*) {
    // Nothing is moved here; if the drag leaves a glide behind, gameStep2() carries it on.
    m_scroll.touchEnded(touch->getLocation());
}

// This button and the next two replace the whole scene, whereas the packs and the notice board
// open on top of this layer and leave the map in place.
void InGameLayer::Menu_strengthen(ke::Ref*) {
    playCue(MUSIC_BUTTON2);
    ScreenFlow::replace(StrengthenRequest{FROM_MAP}, ScreenFlow::Transition::Fade, SCENE_FADE_SECONDS);
}

void InGameLayer::Menu_mall(ke::Ref*) {
    playCue(MUSIC_BUTTON2);
    ScreenFlow::replace(ShopRequest{FROM_MAP}, ScreenFlow::Transition::Fade, SCENE_FADE_SECONDS);
}

void InGameLayer::Menu_card(ke::Ref*) {
    playCue(MUSIC_BUTTON2);
    ScreenFlow::replace(CardDrawRequest{}, ScreenFlow::Transition::Fade, SCENE_FADE_SECONDS);
}

void InGameLayer::menu_kong(ke::Ref*) {
    ke::log("menu_kong");
}

// No callback is handed over, so the map does not react to this pack's result; the unlock pack
// passes one because it changes level buttons.
void InGameLayer::menu_preferential(ke::Ref*) {
    playCue(MUSIC_BUTTON3);
    Package_pop::open(this, PackKinds::SPECIAL_OFFER, PACK_FROM_LEVEL_MAP, nullptr, nullptr, POPUP_Z);
}

void InGameLayer::menu_deblocking(ke::Ref*) {
    playCue(MUSIC_BUTTON3);
    openUnlockPack();
}

void InGameLayer::menu_foreverprop(ke::Ref*) {
    playCue(MUSIC_BUTTON3);
    ScreenFlow::open(NoticeBoardRequest{}, this, POPUP_Z);
}

void InGameLayer::menu_0(ke::Ref*) {
    playCue(MUSIC_BUTTON2);
    ScreenFlow::replace(TitleRequest{}, ScreenFlow::Transition::Fade, SCENE_FADE_SECONDS);
}

void InGameLayer::menu_pass(ke::Ref* sender) {
    playCue(MUSIC_BUTTON3);
    auto* button = dynamic_cast<ke::Node*>(sender);
    if (!button) return;
    const int level = button->getTag();
    // A locked level leads to the unlock pack and returns early, so neither the preparation, the
    // tips nor the tutorial's next step starts.
    if (DataInit::sharedData()->getUpLevelStar(level) == RESULT_LOCKED) {
        openUnlockPack();
        return;
    }
    openPreparation(level);
    if (m_tipPanel) m_tipPanel->setVisible(true);
    // One ticker at a time: a second level chosen after the pop-up closed keeps the running one.
    if (!m_tipLabel) Call_tips();
    const DataInit* data = DataInit::sharedData();
    // Choosing a level is what the tour waited for at this step. The overlay goes at once, and the
    // next one follows half a second later.
    if (gateTutorialRuns() && data->getGuideStep() == GUIDE_SELECT) {
        removeGuide();
        scheduleOnce(&InGameLayer::toGuideTipsToStrengthen, GUIDE_SHORT_DELAY);
    }
}

void InGameLayer::Call_tips() {
    Userdata* save = Userdata::sharedUserdata();
    // A saved number outside 1..10 counts as 1, so a fresh or odd save still finds a tip.
    const int shown = save->tipsNum >= 1 && save->tipsNum <= TIP_COUNT ? save->tipsNum : 1;
    // Steps on in a circle: 3 is followed by 4, and 10 by 10 % 10 + 1, which is 1. The next number
    // is stored before this tip has run, so a tip cut short is not shown again straight away.
    save->tipsNum = shown % TIP_COUNT + 1;
    save->storeField(save->tipsNum);

    const ke::ValueMap strings = ke::FileUtils::getInstance()->getValueMapFromFile("strings.xml");
    const auto found = strings.find("tips" + std::to_string(shown));
    // A tip missing from the table gives an empty text instead of an error, and the chain goes on
    // to the next.
    const std::string text = found == strings.end() ? std::string() : found->second.asString();

    m_tipLabel = ke::Label::createWithSystemFont(text, "Arial", TIP_FONT_SIZE);
    if (!m_tipLabel) return;
    m_tipLabel->setAnchorPoint(ke::Vec2(0, 0.5f));
    // With the anchor at its left end, the text starts just outside the strip's right edge and
    // runs in from there.
    m_tipLabel->setPosition(VisibleRect::center() + ke::Vec2(TIP_WIDTH / 2, TIP_Y));
    // Without the clipping node the ticker still runs, but the text is then not cut off at the
    // strip's ends.
    if (m_tipClip) {
        m_tipClip->addChild(m_tipLabel);
    } else {
        addChild(m_tipLabel, POPUP_Z + 1);
    }
    // The text's own width plus the strip's takes its right end past the left edge: 300 wide with
    // a strip of 400 travels 700. The time is this distance over TIP_SPEED, so long and short tips
    // run equally fast.
    const float distance = m_tipLabel->getContentSize().width + TIP_WIDTH;
    ke::Label* label = m_tipLabel;
    // When a run ends, its label is removed and Call_tips() starts the next, so the ticker feeds
    // itself until hideTips() stops it.
    m_tipLabel->runAction(
        ke::Sequence::create(ke::MoveBy::create(distance / TIP_SPEED, ke::Vec2(-distance, 0)),
                             ke::CallFunc::create([this, label]() {
                                 label->removeFromParent();
                                 m_tipLabel = nullptr;
                                 Call_tips();
                             })));
}

void InGameLayer::buildTipClip() {
    ke::DrawNode* strip = ke::DrawNode::create();
    m_tipClip = ke::ClippingNode::create(strip);
    if (!strip || !m_tipClip) return;
    // The lower left corner: half the strip's width to the left and 14 below TIP_Y. The other
    // three corners are counted from it.
    const ke::Vec2 low = VisibleRect::center() + ke::Vec2(-TIP_WIDTH / 2, TIP_Y - TIP_HEIGHT / 2);
    const ke::Vec2 corners[4] = {low, low + ke::Vec2(0, TIP_HEIGHT), low + ke::Vec2(TIP_WIDTH, TIP_HEIGHT),
                                 low + ke::Vec2(TIP_WIDTH, 0)};
    // The shape serves as the stencil, so its white does not appear; it marks where the text may
    // show.
    strip->drawPolygon(corners, 4, ke::Color4F(1, 1, 1, 1), 0.0f, ke::Color4F(1, 1, 1, 1));
    addChild(m_tipClip, POPUP_Z + 2);
}

void InGameLayer::openPreparation(int level) {
    ScreenFlow::open(PreparationRequest{level}, this, POPUP_Z);
}

void InGameLayer::openUnlockPack() {
    Package_pop::open(
        this, PackKinds::UNLOCK, PACK_FROM_LEVEL_MAP,
        [this](const PackGrantResult& result) { onUnlockGranted(result); }, nullptr, POPUP_Z);
}

void InGameLayer::onUnlockGranted(const PackGrantResult& result) {
    // The pack may open levels of both sets. replaceLevelButton() passes over those not on this
    // map, and they get their picture when their own set is built.
    for (int level : result.openedLevels) replaceLevelButton(level);
    // The focused node may just have got a new button, so the frame has to be set on that one.
    if (m_focusName == VIEW_LEVEL) placeFrameOnNode();
}

void InGameLayer::removeGuide() {
    removeChildByTag(GUIDE_TAG);
}

// `entry` is the GuideLayer method that sets up the step. removeOld is false where no overlay is
// expected to be up; passing false with one still there would stack two.
void InGameLayer::showGuideStep(GuideLayer::Entry entry, bool removeOld) {
    if (removeOld) removeGuide();
    GuideLayer::showOn(this, entry);
}

void InGameLayer::toGuideTipsNotouch() {
    showGuideStep(&GuideLayer::toGuideNoTouch, false);
}

void InGameLayer::toGuideTipsSelect(float) {
    showGuideStep(&GuideLayer::toGuideTipesSelect, true);
}

void InGameLayer::toGuideTipsMoreitem(float) {
    showGuideStep(&GuideLayer::toGuideTipesMoreItem, false);
}

void InGameLayer::toGuideTipsSelectitem1(float) {
    showGuideStep(&GuideLayer::toGuideTipesSelectItem1, false);
}

void InGameLayer::toGuideTipsSelectitem2() {
    showGuideStep(&GuideLayer::toGuideTipesSelectItem2, true);
}

void InGameLayer::toGuideTipsSelectitem3() {
    showGuideStep(&GuideLayer::toGuideTipesSelectItem3, true);
}

void InGameLayer::toGuideTipsSelectitem4() {
    showGuideStep(&GuideLayer::toGuideTipesSelectItem4, true);
}

// Starts a chain that runs by itself: after BANNER_SECONDS the stone step takes over, and after as
// long again the enter step. The two timers have keys of their own, so they are told apart.
void InGameLayer::toGuideTipsPower() {
    showGuideStep(&GuideLayer::toGuideTipesPower, true);
    scheduleOnce([this](float) { toGuideTipsStone(); }, BANNER_SECONDS, "guideStone");
}

void InGameLayer::toGuideTipsStone() {
    showGuideStep(&GuideLayer::toGuideTipesStone, true);
    scheduleOnce([this](float) { toGuideTipsEnter(); }, BANNER_SECONDS, "guideEnter");
}

void InGameLayer::toGuideTipsToStrengthen(float) {
    showGuideStep(&GuideLayer::toGuideTipesToStrength, false);
}

void InGameLayer::toGuideTipsEnter() {
    // The chain of timers ends here; no further step is scheduled.
    showGuideStep(&GuideLayer::toGuideTipesEnter, true);
}

// Ends the tour on the map: besides the overlay, the gate flag goes, which gateTutorialRuns() asks
// for.
void InGameLayer::guideTipsGateOver() {
    removeGuide();
    DataInit::sharedData()->updateGuideGate(false);
}

void InGameLayer::delayToGuideTipsSelectitem1() {
    // The overlay goes before the pause, so for half a second none is up, and the step that
    // follows need not remove one.
    removeGuide();
    scheduleOnce(&InGameLayer::toGuideTipsToStrengthen, GUIDE_SHORT_DELAY);
}

void InGameLayer::hideTips() {
    if (m_tipPanel) m_tipPanel->setVisible(false);
    if (!m_tipLabel) return;
    // The actions stop first, since the last of them would start the next tip. Clearing m_tipLabel
    // then lets menu_pass() start a new ticker when a level is chosen again.
    m_tipLabel->stopAllActions();
    m_tipLabel->removeFromParent();
    m_tipLabel = nullptr;
}
