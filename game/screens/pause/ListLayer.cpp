/*
 * Lays a pause panel over the battle, shows the state of the level's tasks and carries out the
 * player's choice to go on, restart or leave. The panel drops in first, and only when it has
 * landed does enterWork place the focus and start listening to keys. Touch, the Back key and the
 * OK key lead to the same button handling in listCallback, which closes the list only after the
 * choice has taken effect. The battle's ItemManager supplies the task results and receives the
 * event that resumes play, and on level 1 the list also carries two tutorial steps.
 */
#include "game/screens/pause/ListLayer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleField.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/data/ReadJson.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/MorvikMenu.h"
#include "game/navigation/ScreenFlow.h"
#include "game/player/Userdata.h"
#include "game/screens/result/TaskProgress.h"
#include "game/tutorial/GuideLayer.h"

namespace {

constexpr float DROP_HEIGHT = 800.0f;
constexpr float DROP_SECONDS = 0.3f;
constexpr float BOUNCE_HEIGHT = 20.0f;
constexpr float BOUNCE_SECONDS = 0.1f;
constexpr float BUTTON_Y = 80.0f;
constexpr int BUTTON_Z = 5;
constexpr int MARK_Z = 2;
constexpr int TASK_FONT_SIZE = 16;
const ke::Size TASK_BOX(220, 40);
constexpr float TASK_X = 130.0f;
constexpr float MARK_GAP = 28.0f;
constexpr ke::Color3B TASK_COLOUR(90, 48, 23);
constexpr int TUTORIAL_LEVEL = 1;
constexpr float TASK_LIST_TIP_DELAY = 1.0f;
constexpr float TASK_CONTINUE_TIP_DELAY = 10.0f;
constexpr float RESTART_FADE_SECONDS = 1.0f;
constexpr float LEAVE_MOVE_SECONDS = 0.3f;

const std::array<const char*, 3> FOCUS_ORDER = {ListLayer::LIST_CONTINE, ListLayer::LIST_RESTART,
                                                ListLayer::LIST_OUT};

// Returns nullptr and adds nothing when the picture cannot be made.
ke::Sprite* addPicture(const char* file, ke::Node* parent, const ke::Vec2& at, int z) {
    ke::Sprite* picture = ke::Sprite::create(file);
    if (!picture) return nullptr;
    picture->setPosition(at);
    parent->addChild(picture, z);
    return picture;
}

ke::Label* addNumber(const char* font, int width, int height, int value, ke::Node* parent,
                     const ke::Vec2& at) {
    ke::Label* label = ke::Label::createWithCharMap(font, width, height, '0');
    if (!label) return nullptr;
    label->setString(std::to_string(value));
    label->setPosition(at);
    parent->addChild(label, MARK_Z);
    return label;
}

// True only on the tutorial level, while the guide and its task part are both on and the guide
// stands at exactly this step. The list asks for one step when it opens and for a later one when
// the player continues.
bool onTaskTutorial(GUIDE_STEPS step) {
    const DataInit* data = DataInit::sharedData();
    return data->getGameLevel() == TUTORIAL_LEVEL && data->getIsGuide() && data->getIsGuideTask() &&
           data->getGuideStep() == step;
}

}  // namespace

ListLayer* ListLayer::create() {
    auto* layer = new ListLayer();
    return ke::autoreleased(layer, layer->init());
}

bool ListLayer::init() {
    if (!ke::LayerColor::initWithColor(ke::Color4B(25, 25, 25, 150))) return false;
    m_level = DataInit::sharedData()->getGameLevel();

    // The battle under the list hears no touch; the list's own buttons take theirs first.
    auto* touches = ke::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Only a claimed touch is swallowed, so this must return true.
    touches->onTouchBegan = [](ke::Touch*, ke::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    buildPanel();
    scheduleTaskTutorial();
    return true;
}

// Building

void ListLayer::buildPanel() {
    m_panel = ke::Sprite::create("list_bg.png");
    // Without the panel picture m_focus stays null and enterWork never runs, which is why
    // getFocusFrame has to allow for a null focus.
    if (!m_panel) return;
    m_panel->setPosition(VisibleRect::center() + ke::Vec2(0, DROP_HEIGHT));
    addChild(m_panel);
    m_focus = std::make_unique<FocusFrame>(m_panel, FocusStyle::overlay());

    addButton(LIST_CONTINE, "list_contine.png", ke::Vec2(100, BUTTON_Y));
    addButton(LIST_RESTART, "list_restart.png", ke::Vec2(235, BUTTON_Y));
    addButton(LIST_OUT, "list_out.png", ke::Vec2(370, BUTTON_Y));
    showTasks();

    // The panel starts 800 above the centre, falls 800, then goes 20 up and 20 down, so it comes
    // to rest exactly at the centre. The keys wait for the last step, because the focus frame
    // should not be moved by keys while the panel is still falling.
    m_panel->runAction(ke::Sequence::create(ke::MoveBy::create(DROP_SECONDS, ke::Vec2(0, -DROP_HEIGHT)),
                                            ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, BOUNCE_HEIGHT)),
                                            ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, -BOUNCE_HEIGHT)),
                                            ke::CallFunc::create([this] { enterWork(); })));
}

void ListLayer::addButton(const char* name, const char* file, const ke::Vec2& at) {
    MorvikMenu* button = MorvikMenu::create(file);
    if (!button) return;
    // The focus frame takes its size from the button; the picture stays centred on the button's point.
    if (ke::Sprite* image = button->getMenu()) {
        const ke::Size& size = image->getContentSize();
        button->setContentSize(size);
        image->setPosition(size.width / 2, size.height / 2);
    }
    button->setPosition(at);
    button->setCallbackFunc(this, &ListLayer::listCallback);
    m_panel->addChild(button, BUTTON_Z);
    // The frame lives in the panel beside the buttons, so a button's own position is where it goes.
    m_buttons.add(name, button, button);
}

void ListLayer::showTasks() {
    const ItemManager* items = GameScene::m_itemManager;
    // Without a battle's item manager there are no results to compare, so the panel stays without
    // task rows.
    if (!items) return;
    const BattleTasks& tasks = items->getTasks();
    // Row 3 is judged by the win star, rows 1 and 2 by the task ids in the level's data. The
    // second argument turns a task id into the id of its text: a task with id 5 in row 1 shows
    // text 5 + 27 = 32. The third is the row's height in the panel.
    addTask(3, 40, 208, tasks.isWinStarEarned());
    addTask(1, 27, 348, tasks.isTaskDone(ReadJson::parseTask(m_level, 1)));
    addTask(2, 27, 275, tasks.isTaskDone(ReadJson::parseTask(m_level, 2)));
}

void ListLayer::addTask(int which, int textOffset, float y, bool done) {
    const int taskId = ReadJson::parseTask(m_level, which);
    ke::Label* text =
        ke::Label::createWithSystemFont(ReadJson::parseStr(taskId + textOffset), "", TASK_FONT_SIZE, TASK_BOX,
                                        ke::TextHAlignment::Left, ke::TextVAlignment::Center);
    if (!text) return;
    text->setAnchorPoint(ke::Vec2(0.0f, 0.5f));
    text->setPosition(TASK_X, y);
    text->setColor(TASK_COLOUR);
    m_panel->addChild(text, 1);
    // The mark follows the text's width: a text 220 wide puts it at 130 + 220 + 28 = 378.
    const ke::Vec2 mark(TASK_X + text->getContentSize().width + MARK_GAP, y);
    if (done) {
        // A finished task gets a tick, an unfinished one in row 1 or 2 its progress. Row 3 has no
        // count to show and stays without a mark.
        addPicture("gou.png", m_panel, mark, MARK_Z);
    } else if (which != 3) {
        taskProgram(taskId, mark);
    }
}

void ListLayer::taskProgram(int taskId, const ke::Vec2& at) {
    const ItemManager* items = GameScene::m_itemManager;
    if (!m_panel || !items) return;
    const std::optional<TaskProgress> progress = TaskProgress::of(taskId, TaskProgress::deedsOf(*items));
    // Some tasks have no progress that can be counted; their row then shows the text alone.
    if (!progress) return;
    addPicture("task_xiexian.png", m_panel, at, MARK_Z);
    // The current number is anchored at its right edge, 10 left of the stroke, and the target at
    // its left edge, 10 right of it. Both therefore grow away from the stroke, however many digits
    // they have.
    if (ke::Label* current =
            addNumber("font14.png", 16, 24, progress->current, m_panel, at - ke::Vec2(10, 0))) {
        current->setAnchorPoint(ke::Vec2(1.0f, 0.5f));
        current->setScale(0.8f);
    }
    if (ke::Label* target = addNumber("font4.png", 17, 26, progress->target, m_panel, at + ke::Vec2(10, 0))) {
        target->setAnchorPoint(ke::Vec2(0.0f, 0.5f));
        target->setScale(0.75f);
    }
}

// Tutorial: on the task part of level 1 the list explains the tasks, then points at its continue button.

void ListLayer::scheduleTaskTutorial() {
    // The step is tested once, when the list opens. Both tips are then timed from that moment, the
    // second coming nine seconds after the first.
    if (!onTaskTutorial(GUIDE_TASK)) return;
    scheduleOnce([this](float dt) { toGuideTipesTaskList(dt); }, TASK_LIST_TIP_DELAY, "toGuideTipesTaskList");
    scheduleOnce([this](float dt) { toGuideTipesTaskContinue(dt); }, TASK_CONTINUE_TIP_DELAY,
                 "toGuideTipesTaskContinue");
}

void ListLayer::toGuideTipesTaskList(float) {
    GuideLayer::showOn(this, &GuideLayer::toGuideTipesTaskList);
}

void ListLayer::toGuideTipesTaskContinue(float) {
    // The first tip's overlay has to go before the second is laid on, or the two would stand over
    // each other.
    removeChildByTag(TAG_GUIDE);
    GuideLayer::showOn(this, &GuideLayer::toGuideTipesTaskContinue);
}

// Focus and keys

void ListLayer::enterWork() {
    // Runs only at the end of the panel's drop, so m_focus exists here. The focus starts on the
    // continue button, the mildest of the three choices.
    m_focusName = LIST_CONTINE;
    m_buttons.select(m_focusName, *m_focus);
    auto* keys = ke::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](int code, ke::Event* event) { onKeyPressed(code, event); };
    keys->onKeyReleased = [this](int code, ke::Event* event) { onKeyReleased(code, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

ke::Node* ListLayer::getFocusFrame() const {
    return m_focus ? m_focus->getFrame() : nullptr;
}

// Finds a button by the text of its name, so callers may pass a string of their own. A null or
// unknown name gives nullptr.
MorvikMenu* ListLayer::getButton(const char* name) const {
    for (const char* known : FOCUS_ORDER) {
        if (name && std::strcmp(name, known) == 0) return static_cast<MorvikMenu*>(m_buttons.getItem(known));
    }
    return nullptr;
}

void ListLayer::moveFocus(int step) {
    // This compares pointers, not text. It works because m_focusName is only ever set to
    // LIST_CONTINE or to an entry of FOCUS_ORDER.
    const auto at = std::find(FOCUS_ORDER.begin(), FOCUS_ORDER.end(), m_focusName);
    if (at == FOCUS_ORDER.end()) return;
    // The focus stops at the ends and does not wrap: a step left from the first button gives -1,
    // which is clamped back to 0.
    const long index =
        std::clamp<long>((at - FOCUS_ORDER.begin()) + step, 0, static_cast<long>(FOCUS_ORDER.size()) - 1);
    m_focusName = FOCUS_ORDER[index];
    m_buttons.select(m_focusName, *m_focus);
}

void ListLayer::onKeyPressed(int keyCode, ke::Event*) {
    // The OK key acts as a touch on the focused button: its press starts the touch here and its
    // release ends it in onKeyReleased.
    if (KeyCodes::isOk(keyCode)) KeyCodeHelper::touch_start_select_point(getFocusFrame());
}

void ListLayer::onKeyReleased(int keyCode, ke::Event* event) {
    // The list answers every key release; nothing under it acts on one while it is up.
    event->stopPropagation();
    if (KeyCodes::isOk(keyCode)) {
        KeyCodeHelper::touch_end_select_point(getFocusFrame());
    } else if (KeyCodes::isBack(keyCode)) {
        // Back means continue. It goes through listCallback, so it gets the same sound and closing
        // as a press on the button.
        listCallback(getButton(LIST_CONTINE));
    } else if (KeyCodes::isLeft(keyCode)) {
        moveFocus(-1);
    } else if (KeyCodes::isRight(keyCode)) {
        moveFocus(1);
    }
}

// Buttons

void ListLayer::listCallback(ke::Ref* button) {
    // This test has to come first: a button whose picture failed to load may also be looked up as
    // null, and a null sender would then match it.
    if (!button) return;
    if (button == getButton(LIST_CONTINE)) {
        continueBattle();
    } else if (button == getButton(LIST_RESTART) || button == getButton(LIST_OUT)) {
        // Without the map to go to, the player stays in the paused battle rather than in a frozen one.
        if (!leaveFor(button == getButton(LIST_RESTART))) return;
    } else {
        return;
    }
    // Reached only when the choice has taken effect, so a failed scene change leaves the list open
    // and silent.
    playCue(MUSIC_BUTTON2);
    close();
}

void ListLayer::continueBattle() {
    // Back into play whatever froze the battle before the list: the scene, the pause button's freeze,
    // the pause button itself and double speed follow the battle's phase.
    ItemManager* items = GameScene::m_itemManager;
    // The event is sent before the tutorial check below, which may also have to lift the separate
    // freeze on the enemies.
    if (items) items->changeState(BattleEvent::MENU_CONTINUED);
    ke::AudioEngine::getInstance()->resumeBackgroundMusic();
    if (onTaskTutorial(GUIDE_TASK_CONTINUE)) {
        removeChildByTag(TAG_GUIDE);
        // The task step froze the field when it sent the player here; its tour ends with this press.
        if (items) items->setIsEnemyPaused(false);
        // The task part of the tutorial is over once the player has seen the list.
        DataInit::sharedData()->updateGuideTask(false);
        Userdata::UpGameData();
    }
}

// Both ways lead to the map of this level, and fromResult makes the map restart its music. A
// restart also asks for the preparation pop-up, from which the player starts the level again.
bool ListLayer::leaveFor(bool restart) {
    const bool left =
        restart ? ScreenFlow::replace(
                      LevelMapRequest{.level = m_level, .openPreparation = true, .fromResult = true},
                      ScreenFlow::Transition::Fade, RESTART_FADE_SECONDS)
                : ScreenFlow::replace(LevelMapRequest{.level = m_level, .fromResult = true},
                                      ScreenFlow::Transition::MoveInFromLeft, LEAVE_MOVE_SECONDS);
    // Nothing in the player's data may change before the scene change is accepted, because the
    // player otherwise stays in this battle.
    if (!left) return false;
    DataInit* data = DataInit::sharedData();
    // Only leaving for the map ends this part of the guide; a restart keeps the flag as it is.
    if (!restart && data->getIsGuideStartgame()) {
        data->updateGuideStartgame(false);
        Userdata::UpGameData();
    }
    return true;
}

void ListLayer::close() {
    // The button or key that closed the list is still being handled; the list lives to the frame's end.
    retain();
    // This hands the reference taken above to the autorelease pool, so the removal below cannot
    // free the layer while its own callback is still running.
    autorelease();
    removeFromParent();
}
