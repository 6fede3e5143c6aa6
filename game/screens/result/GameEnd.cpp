/*
 * Builds the result layer over a finished battle and turns its buttons into screen changes. The
 * lost or won content is laid out first, then the whole layer slides in, and focus and keys start
 * only when enterWork runs after that. On a win the result is stored before it is drawn: title,
 * stars, gold and chips come from m_win, while the task rows ask the battle's item manager. Button
 * presses meet in buttonCallback, where m_leaving blocks a second departure. A revival removes the
 * layer instead of changing the screen.
 */
#include "game/screens/result/GameEnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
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
#include "game/host/JavaCall.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/MorvikMenu.h"
#include "game/packs/PackKinds.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/result/TaskProgress.h"

namespace {

// Used both for the starting offset and for the move back, so the layer comes to rest at exactly
// 0.
constexpr float SLIDE_DISTANCE = 540.0f;
constexpr float SLIDE_SECONDS = 0.2f;
constexpr float ENTER_DELAY = 0.5f;
// Longer than the 0.2 s slide, so pictures start to pop up only once the layer has come to rest.
constexpr float POP_DELAY = 0.3f;
// The lost screen's retry button, under its three panels.
constexpr float LOST_RETRY_Y = 90;
// The task rows as the reward panel draws them, the lowest clear of its rim, and the full-crystal
// stamp at the right end of the lowest row, where neither its star nor its check mark is.
constexpr float TASK_ROW_Y[3] = {160, 106, 52};
const ke::Vec2 FULL_HP_AT(382, 52);
constexpr int FIRST_SET_LAST = Userdata::MAP_LEVELS;
// Compared with what getUpLevelStar gives. It is one above GameEndReward::PERFECT (4), so it
// cannot be taken for a star result.
constexpr int LEVEL_LOCKED = 5;
constexpr int LEVEL_MODE_SECOND_SET = 2;
// The origin the shop and the strengthen screen know the result screen by: they start the music again.
constexpr int RESULT_ORIGIN = -1;
// Buttons of the lost screen stand at this point of their panels.
const ke::Vec2 PANEL_BUTTON(435, 60);
constexpr int TASK_FONT_SIZE = 16;
const ke::Size TASK_BOX(220, 40);
constexpr float TASK_SCALE = 0.9f;
// Dark text on the panel's light rows.
constexpr ke::Color3B TASK_COLOUR(96, 62, 34);

// The set-2 code of a data point pair is one more than the set-1 code.
int seriesCode(int code, bool secondSet) {
    return code + (secondSet ? 1 : 0);
}

bool inSecondLevelMode() {
    return Userdata::sharedUserdata()->levelMode == LEVEL_MODE_SECOND_SET;
}

}  // namespace

GameEnd* GameEnd::create(GAME_END_TYPE type) {
    auto* layer = new GameEnd();
    return ke::autoreleased(layer, layer->initWithType(type));
}

bool GameEnd::initWithType(GAME_END_TYPE type) {
    if (!ke::LayerColor::initWithColor(ke::Color4B(25, 25, 25, 210))) return false;
    ke::AudioEngine::getInstance()->stopBackgroundMusic();
    m_type = type;
    // Kept for the whole life of the screen: next() changes the shared level, but the retry, back
    // and next requests go on working from this copy.
    m_level = DataInit::sharedData()->getGameLevel();
    m_focus = std::make_unique<FocusFrame>(this, FocusStyle{10, 15.0f, FocusStyle::Scaling::FrameScale,
                                                            FocusStyle::Placement::ItemAloneWhenSame});

    // Whatever is under the screen hears no touch while it is up; its own buttons take theirs first.
    auto* touches = ke::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](ke::Touch*, ke::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    if (type == GAME_END_LOST) {
        buildLost();
    } else {
        buildWon();
    }

    // The content was laid out with the layer at its resting place, and only now is the whole
    // layer shifted aside. enterWork follows after 0.2 s of sliding and 0.5 s of waiting, 0.7 s in
    // all.
    setPosition(SLIDE_DISTANCE, 0);
    runAction(ke::Sequence::create(ke::MoveBy::create(SLIDE_SECONDS, ke::Vec2(-SLIDE_DISTANCE, 0)),
                                   ke::DelayTime::create(ENTER_DELAY),
                                   ke::CallFunc::create([this] { enterWork(); })));
    return true;
}

// Building

void GameEnd::buildLost() {
    playCue(MUSIC_GAMEOVER);
    const ke::Vec2 centre = VisibleRect::center();
    addButton(END_BACK, "close_button.png", this, VisibleRect::leftBottom() + ke::Vec2(80, 65));

    struct Frame {
        ke::Vec2 offset;
        float rotation;
        float scale;
    };
    for (const Frame& frame :
         {Frame{{-110, 195}, 60, 0.8f}, Frame{{0, 205}, 0, 0.9f}, Frame{{110, 195}, -60, 0.8f}}) {
        if (ke::Sprite* star = addPicture("end_star_bg.png", this, centre + frame.offset)) {
            star->setOpacity(180);
            star->setRotation(frame.rotation);
            star->setScale(frame.scale);
        }
    }

    if (ke::Sprite* title =
            addPicture("end_fail_title.png", this, VisibleRect::top() + ke::Vec2(0, -130), 4)) {
        title->setScale(1.6f);
        title->setOpacity(0);
        title->runAction(ke::Sequence::create(
            ke::DelayTime::create(1.0f),
            ke::Spawn::create(ke::FadeIn::create(0.1f), ke::ScaleTo::create(0.3f, 1.0f))));
    }

    addButton(END_RESTART, "end_restart.png", this, VisibleRect::bottom() + ke::Vec2(0, LOST_RETRY_Y));

    struct Panel {
        const char* name;
        const char* background;
        const char* button;
        float dy;
    };
    for (const Panel& panel :
         {Panel{BTN_REVIVAL, "gameover_revive_bg.png", "gameover_revive_btn.png", 80},
          Panel{BTN_SHOP, "gameover_shop_bg.png", "gameover_shop_btn.png", -60},
          Panel{BTN_STRENGEN, "gameover_strengen_bg.png", "gameover_strengen_btn.png", -200}}) {
        ke::Sprite* background = addPicture(panel.background, this, centre + ke::Vec2(0, panel.dy));
        // The button is a child of its panel picture, so a picture that could not be made takes
        // its button with it; the other panels are still built.
        if (!background) continue;
        addButton(panel.name, panel.button, background, PANEL_BUTTON);
        if (panel.name == BTN_REVIVAL) {
            m_stoneLabel = addNumber("font13.png", 14, 22, Userdata::sharedUserdata()->prop[9], background,
                                     ke::Vec2(285, 82));
            if (m_stoneLabel) m_stoneLabel->setScale(1.2f);
        }
    }

    onenter_send_levelnum(GAME_END_LOST, 0);
}

void GameEnd::buildWon() {
    playCue(MUSIC_VICTORY);
    const ke::Vec2 bottom = VisibleRect::bottom();
    const ke::Vec2 top = VisibleRect::top();
    addButton(END_BACK, "end_back.png", this, bottom + ke::Vec2(-170, 90));
    addButton(END_RESTART, "end_restart.png", this, bottom + ke::Vec2(0, 90));
    // The last level of either set has nothing to go on to, so no next button is made. enterWork
    // and focusOrder ask getButton for it and manage with the two remaining buttons.
    if (m_level != FIRST_SET_LAST && m_level != Userdata::MAX_LEVEL)
        addButton(END_NEXT, "end_next.png", this, bottom + ke::Vec2(170, 90));

    if (ke::Sprite* light = addPicture("end_win_light.png", this, top + ke::Vec2(0, -170), 1))
        light->runAction(ke::RepeatForever::create(ke::RotateBy::create(72.0f, 360.0f)));
    m_rewardPanel = addPicture("end_win_get_bg.png", this, top + ke::Vec2(0, -560), 2);
    popIn(m_rewardPanel, 1.0f);

    const ItemManager* items = GameScene::m_itemManager;
    // Without an item manager the task count and both crystal values are 0, and neither task rows
    // nor the full-crystal stamp are drawn.
    const int crystalHp = items ? items->getCrystalHp() : 0;
    const int maxCrystalHp = items ? items->getMaxCrystalHp() : 0;
    // Has to come before the upload and the pictures: the uploaded save should hold this result,
    // and title, stars, gold and chips are all read from m_win.
    m_win = WinRecord::store(m_level, items ? items->getTaskCount() : 0, crystalHp, maxCrystalHp, lrand48());
    // The cloud copy has the result at once, whichever way the player leaves.
    Userdata::UpGameData();

    if (m_win.perfectCharge) {
        const ke::Vec2 at(VisibleRect::center().x + 100, top.y - 330);
        if (ke::Sprite* charge = addPicture("wanshengguanghuan.png", this, at, 3)) {
            charge->setScale(0.5f);
            charge->runAction(
                ke::Sequence::create(ke::DelayTime::create(POP_DELAY), ke::ScaleTo::create(0.3f, 1.0f)));
        }
    }

    const bool perfect = m_win.stars == GameEndReward::PERFECT;
    if (ke::Sprite* title = addPicture(perfect ? "end_win_perfect_title.png" : "end_win_title.png", this,
                                       top + ke::Vec2(0, -170), 2)) {
        title->setScale(1.5f);
        title->runAction(
            ke::Sequence::create(ke::DelayTime::create(POP_DELAY), ke::ScaleTo::create(0.3f, 1.0f)));
    }
    // A perfect result is the value 4, beyond the three star slots; its own title stands in for
    // the star row.
    if (!perfect) showWinStars(m_win.stars);
    showGold();
    showChips();
    showTasks();
    // Asking for a positive maximum keeps 0 of 0 from counting as a full crystal. The tasks play
    // no part here, so a level with one task done can carry the stamp too.
    if (m_rewardPanel && maxCrystalHp > 0 && crystalHp == maxCrystalHp) {
        if (ke::Sprite* full = addPicture("manxue.png", m_rewardPanel, FULL_HP_AT, 3)) {
            full->setRotation(-10);
            full->setScale(0.8f);
        }
    }

    onenter_send_levelnum(GAME_END_WON, GameEndReward::factor(m_win.stars));
}

// Draws three empty frames and lays a star on the first `stars` of them; with 2, the third frame
// stays empty. The frames finish popping up after 0.6 s, before the first star starts at 0.8 s,
// and the others follow 0.4 s apart.
void GameEnd::showWinStars(int stars) {
    const ke::Vec2 top = VisibleRect::top();
    const float x = VisibleRect::center().x;
    struct Slot {
        ke::Vec2 frame;
        ke::Vec2 star;
        float rotation;
        float scale;
        int z;
        float delay;
    };
    const Slot slots[] = {
        {{x - 105, top.y - 340}, {x - 110, top.y - 340}, 60, 0.9f, 2, 0.8f},
        {{x, top.y - 330}, {x - 3, top.y - 335}, 0, 1.0f, 3, 1.2f},
        {{x + 105, top.y - 340}, {x + 110, top.y - 342}, -60, 0.9f, 2, 1.6f},
    };
    for (int i = 0; i < 3; ++i) {
        const Slot& slot = slots[i];
        if (ke::Sprite* frame = addPicture("end_star_bg.png", this, slot.frame, slot.z)) {
            frame->setRotation(slot.rotation);
            popIn(frame, slot.scale);
        }
        if (i >= stars) continue;
        ke::Sprite* star = addPicture("end_star.png", this, slot.star, slot.z);
        if (!star) continue;
        star->setRotation(slot.rotation);
        star->setScale(2.0f);
        star->setOpacity(0);
        star->runAction(ke::Sequence::create(
            ke::DelayTime::create(slot.delay), ke::CallFunc::create([this] { starSound(); }),
            ke::Spawn::create(ke::FadeIn::create(0.1f), ke::ScaleTo::create(0.3f, slot.scale))));
    }
}

void GameEnd::showGold() {
    const ke::Vec2 top = VisibleRect::top();
    const float x = VisibleRect::center().x;
    addPicture("gold_big.png", this, ke::Vec2(x - 140, top.y - 445), 2);
    ke::Label* gold = addNumber("num_top.png", 18, 28, m_win.gold, this, ke::Vec2(x - 55, top.y - 454), 2);
    if (!gold) return;
    gold->setScale(0.0f);
    // Timed to follow the stars: with 3 the number waits 1.0 + 0.9 = 1.9 s, just when the last
    // star, started at 1.6 s, ends its 0.3 s shrink. A perfect result has no star row, so it waits
    // only 1.0 s.
    const float delay = m_win.stars == GameEndReward::PERFECT ? 1.0f : 1.0f + 0.3f * m_win.stars;
    gold->runAction(ke::Sequence::create(ke::DelayTime::create(delay), ke::ScaleTo::create(0.3f, 1.2f),
                                         ke::ScaleTo::create(0.2f, 1.0f), ke::ScaleTo::create(0.2f, 1.2f),
                                         ke::ScaleTo::create(0.2f, 1.0f)));
}

void GameEnd::showChips() {
    if (m_win.chipKind == GameEndReward::NO_CHIPS) return;
    const ke::Vec2 top = VisibleRect::top();
    const float x = VisibleRect::center().x;
    const bool crystal = m_win.chipKind == GameEndReward::CRYSTAL_CHIPS;
    addPicture(crystal ? "strengthen_point1.png" : "strengthen_point2.png", this,
               ke::Vec2(x + 60, top.y - (crystal ? 450 : 452)), 2);
    addNumber("num_top.png", 18, 28, m_win.chips, this, ke::Vec2(x + 120, top.y - 454), 2);
}

void GameEnd::showTasks() {
    const ItemManager* items = GameScene::m_itemManager;
    // addTask puts its children into the panel without a check of its own, so this guard covers
    // it.
    if (!m_rewardPanel || !items) return;
    const BattleTasks& tasks = items->getTasks();
    addTask(1, 27, ke::Vec2(170, TASK_ROW_Y[0]), tasks.isTaskDone(ReadJson::parseTask(m_level, 1)), 28);
    addTask(2, 27, ke::Vec2(170, TASK_ROW_Y[1]), tasks.isTaskDone(ReadJson::parseTask(m_level, 2)), 28);
    // The third row has its own test and text offset: it asks for the win star rather than testing
    // the task id, and its mark sits 20 from the text instead of 28.
    addTask(3, 40, ke::Vec2(170, TASK_ROW_Y[2]), tasks.isWinStarEarned(), 20);
}

void GameEnd::addTask(int which, int textOffset, const ke::Vec2& at, bool done, float markGap) {
    const int taskId = ReadJson::parseTask(m_level, which);
    ke::Label* text =
        ke::Label::createWithSystemFont(ReadJson::parseStr(taskId + textOffset), "", TASK_FONT_SIZE, TASK_BOX,
                                        ke::TextHAlignment::Left, ke::TextVAlignment::Center);
    if (!text) return;
    text->setPosition(at);
    text->setScale(TASK_SCALE);
    text->setColor(TASK_COLOUR);
    m_rewardPanel->addChild(text, 1);
    // The bounding box includes the scale, so it is read after setScale. A box 220 wide at 0.9
    // spans 198, which puts the mark of the upper rows at 170 + 99 + 28 = 297.
    const ke::Vec2 mark(at.x + text->getBoundingBox().size.width / 2 + markGap, at.y);
    if (done) {
        addPicture("gou.png", m_rewardPanel, mark, 2);
    } else if (which != 3) {
        // Only the first two rows show progress; the third, when missed, stays without a mark.
        taskProgram(taskId, mark);
    }
}

void GameEnd::taskProgram(int taskId, const ke::Vec2& at) {
    const ItemManager* items = GameScene::m_itemManager;
    if (!m_rewardPanel || !items) return;
    const std::optional<TaskProgress> progress = TaskProgress::of(taskId, TaskProgress::deedsOf(*items));
    // Some task ids may have no progress to show. Nothing has been drawn before this check, so no
    // lone slash is left in the row.
    if (!progress) return;
    addPicture("task_xiexian.png", m_rewardPanel, at, 2);
    if (ke::Label* current =
            addNumber("font14.png", 16, 24, progress->current, m_rewardPanel, at - ke::Vec2(10, 0), 2)) {
        // Anchored at its right edge, as the target is at its left, so both numbers grow away from
        // the slash however many digits they have.
        current->setAnchorPoint(ke::Vec2(1.0f, 0.5f));
        current->setScale(0.8f);
    }
    if (ke::Label* target =
            addNumber("font4.png", 17, 26, progress->target, m_rewardPanel, at + ke::Vec2(10, 0), 2)) {
        target->setAnchorPoint(ke::Vec2(0.0f, 0.5f));
        target->setScale(0.75f);
    }
}

// Pass one of the class's own name constants, since getButton looks buttons up by those alone.
// When the button cannot be made, nothing is registered and null comes back, so later lookups
// treat it as absent.
MorvikMenu* GameEnd::addButton(const char* name, const char* file, ke::Node* parent, const ke::Vec2& at) {
    MorvikMenu* button = MorvikMenu::create(file);
    if (!button) return nullptr;
    // The focus frame takes its size from the button; the picture stays centred on the button's point.
    if (ke::Sprite* image = button->getMenu()) {
        const ke::Size& size = image->getContentSize();
        button->setContentSize(size);
        image->setPosition(size.width / 2, size.height / 2);
    }
    button->setPosition(at);
    button->setCallbackFunc(this, &GameEnd::buttonCallback);
    parent->addChild(button, 5);
    m_buttons.add(name, parent, button);
    return button;
}

ke::Sprite* GameEnd::addPicture(const char* file, ke::Node* parent, const ke::Vec2& at, int z) {
    ke::Sprite* picture = ke::Sprite::create(file);
    if (!picture) return nullptr;
    picture->setPosition(at);
    parent->addChild(picture, z);
    return picture;
}

ke::Label* GameEnd::addNumber(const char* font, int width, int height, int value, ke::Node* parent,
                              const ke::Vec2& at, int z) {
    ke::Label* label = ke::Label::createWithCharMap(font, width, height, '0');
    if (!label) return nullptr;
    label->setString(std::to_string(value));
    label->setPosition(at);
    parent->addChild(label, z);
    return label;
}

// Hides the node, grows it to `scale`, dips to 90 % and settles: 0.3 + 0.2 + 0.05 + 0.05 = 0.6 s
// in all. Null is accepted, so the result of addPicture can be passed straight in.
void GameEnd::popIn(ke::Node* node, float scale) {
    if (!node) return;
    node->setScale(0.0f);
    node->runAction(ke::Sequence::create(ke::DelayTime::create(POP_DELAY), ke::ScaleTo::create(0.2f, scale),
                                         ke::ScaleTo::create(0.05f, 0.9f * scale),
                                         ke::ScaleTo::create(0.05f, scale)));
}

void GameEnd::starSound() {
    playCue(MUSIC_STAR);
}

// Numbers the second set from 1 again: level FIRST_SET_LAST + 1 is sent as 1 under a code one
// higher. A loss sends 0 and then the level; a win sends the level and then 1. The grade follows
// as a second point unless it is 0; buildWon passes the reward factor, so a perfect result is sent
// as 5.
void GameEnd::onenter_send_levelnum(GAME_END_TYPE type, int stars) {
    const bool secondSet = m_level > FIRST_SET_LAST;
    const int shown = secondSet ? m_level - FIRST_SET_LAST : m_level;
    if (type == GAME_END_LOST) {
        JavaCall::send_datapoint(seriesCode(SEND_POINT_LEVEL_RESULT, secondSet), 0, shown);
        return;
    }
    JavaCall::send_datapoint(seriesCode(SEND_POINT_LEVEL_RESULT, secondSet), shown, 1);
    if (stars >= 1) JavaCall::send_datapoint(seriesCode(SEND_POINT_LEVEL_GRADE, secondSet), shown, stars);
}

// Focus and keys

void GameEnd::enterWork() {
    // The name is taken from the class constants, which is what lets the next line and moveFocus
    // compare pointers instead of text.
    m_focusName = m_type == GAME_END_LOST ? BTN_REVIVAL : END_NEXT;
    // Without a next level the focus starts, and stays, on the retry button.
    if (m_focusName == END_NEXT && !getButton(END_NEXT)) m_focusName = END_RESTART;
    check_select_char_and_select();
    setListenerKeyBoard();
    // Winning the first set's last level ends the set on the title; losing it must still offer the
    // revival, the retry and the shop like any other level.
    if (m_type == GAME_END_WON && m_level == FIRST_SET_LAST && !getChildByTag(TAG_GUIDE)) {
        playCue(MUSIC_BUTTON2);
        leaveFor(TitleRequest{}, ScreenFlow::Transition::Fade, 1.0f);
    }
}

void GameEnd::setListenerKeyBoard() {
    auto* keys = ke::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](int code, ke::Event* event) { onKeyPressed(code, event); };
    keys->onKeyReleased = [this](int code, ke::Event* event) { onKeyReleased(code, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

ke::Node* GameEnd::getFocusFrame() const {
    return m_focus->getFrame();
}

MorvikMenu* GameEnd::getButton(const char* name) const {
    // Callers elsewhere may hold their own copy of a name's text; the buttons are kept under ours.
    for (const char* known : {END_BACK, END_RESTART, END_NEXT, BTN_REVIVAL, BTN_SHOP, BTN_STRENGEN}) {
        if (name && std::strcmp(name, known) == 0) return static_cast<MorvikMenu*>(m_buttons.getItem(known));
    }
    return nullptr;
}

void GameEnd::check_select_char_and_select() {
    if (!m_focusName) return;
    select_item(m_buttons.getContainer(m_focusName), m_buttons.getItem(m_focusName));
}

void GameEnd::select_item(ke::Node* container, ke::Node* item) {
    if (!container || !item) return;
    // The item is handed over as its own container, to suit the ItemAloneWhenSame placement chosen
    // in initWithType; the real container serves only the null check above. The frame is
    // positioned after this call, so that position is the one that stays.
    m_focus->select_item(item, item);
    // The panels' buttons sit inside their pictures: the frame goes where the button shows on the
    // screen, in this layer's own coordinates.
    if (ke::Node* frame = m_focus->getFrame())
        frame->setPosition(convertToNodeSpace(item->convertToWorldSpace(item->getAnchorPointInPoints())));
}

// Matches the layout, so that a step of 1 means down on the lost screen, through the panels to
// retry and back, and right on the won one.
std::vector<const char*> GameEnd::focusOrder() const {
    if (m_type == GAME_END_LOST) return {BTN_REVIVAL, BTN_SHOP, BTN_STRENGEN, END_RESTART, END_BACK};
    if (getButton(END_NEXT)) return {END_BACK, END_RESTART, END_NEXT};
    return {END_BACK, END_RESTART};
}

void GameEnd::moveFocus(int step) {
    const std::vector<const char*> order = focusOrder();
    const auto at = std::find(order.begin(), order.end(), m_focusName);
    if (at == order.end()) return;
    // Clamped, not wrapped: from the last of three, index 2, a step of 1 gives 3 and is held at 2.
    // A focus name that is not in the list has already returned above.
    const long index = std::clamp<long>((at - order.begin()) + step, 0, static_cast<long>(order.size()) - 1);
    m_focusName = order[index];
    check_select_char_and_select();
}

void GameEnd::onKeyPressed(int keyCode, ke::Event*) {
    if (KeyCodes::isOk(keyCode)) KeyCodeHelper::touch_start_select_point(m_focus->getFrame());
}

void GameEnd::onKeyReleased(int keyCode, ke::Event* event) {
    event->stopPropagation();
    const bool won = m_type == GAME_END_WON;
    if (KeyCodes::isOk(keyCode)) {
        KeyCodeHelper::touch_end_select_point(m_focus->getFrame());
    } else if (KeyCodes::isBack(keyCode)) {
        buttonCallback(getButton(END_BACK));
    } else if (won && KeyCodes::isLeft(keyCode)) {
        moveFocus(-1);
    } else if (won && KeyCodes::isRight(keyCode)) {
        moveFocus(1);
    } else if (!won && KeyCodes::isUp(keyCode)) {
        moveFocus(-1);
    } else if (!won && KeyCodes::isDown(keyCode)) {
        moveFocus(1);
    }
}

// Buttons

void GameEnd::buttonCallback(ke::Ref* sender) {
    // A null sender must stop here, since it would equal getButton's answer for a button this
    // screen lacks. m_leaving is set once ScreenFlow has accepted a change, so further presses
    // cannot start another one.
    if (m_leaving || !sender) return;
    if (sender == getButton(END_BACK)) {
        back();
    } else if (sender == getButton(END_RESTART)) {
        retry();
    } else if (sender == getButton(END_NEXT)) {
        next();
    } else if (sender == getButton(BTN_REVIVAL)) {
        revive();
    } else if (sender == getButton(BTN_SHOP)) {
        leaveFor(ShopRequest{RESULT_ORIGIN}, ScreenFlow::Transition::Fade, 1.0f);
    } else if (sender == getButton(BTN_STRENGEN)) {
        leaveFor(StrengthenRequest{RESULT_ORIGIN}, ScreenFlow::Transition::Fade, 1.0f);
    }
    playCue(MUSIC_BUTTON2);
}

void GameEnd::back() {
    JavaCall::send_datapoint(seriesCode(SEND_POINT_RESULT_BUTTON, inSecondLevelMode()));
    // For a lost level this is the screen's first upload; only buildWon does one earlier.
    Userdata::UpGameData();
    leaveFor(LevelMapRequest{.level = m_level, .fromResult = true}, ScreenFlow::Transition::MoveInFromLeft,
             0.3f);
}

void GameEnd::retry() {
    leaveFor(LevelMapRequest{.level = m_level, .openPreparation = true, .fromResult = true},
             ScreenFlow::Transition::Fade, 0.5f);
}

void GameEnd::next() {
    // Worked out from m_level rather than the shared level, so a repeated press after a refused
    // screen change still gives the same number. The last level of a set has no next button, so
    // this does not step out of the set.
    const int level = m_level + 1;
    const bool neverPlayed = DataInit::sharedData()->getUpLevelStar(level) == LEVEL_LOCKED;
    DataInit::sharedData()->setGameLevel(level);
    // A level still locked is shown on the map with its unlock pack offered.
    const LevelMapRequest map{
        .level = level, .openPreparation = !neverPlayed, .fromResult = true, .openUnlockPack = neverPlayed};
    leaveFor(map, ScreenFlow::Transition::PageTurn, 1.0f);
}

void GameEnd::revive() {
    // The stone is asked for first and the battle revived only if that worked; otherwise the pack
    // is offered and this screen stays up, so the button can be pressed again.
    if (!Userdata::sharedUserdata()->updateStone(-1)) {
        openRevivalPack();
        return;
    }
    // The battle goes on without this screen; it stays alive until the end of the frame, since the
    // button that was pressed is still handling its touch.
    retain();
    // Balances the retain above, but later, so removeFromParent at the end does not destroy the
    // object while its callers are still running.
    autorelease();
    if (ItemManager* items = GameScene::m_itemManager) items->gameRevival();
    JavaCall::send_datapoint(seriesCode(SEND_POINT_ITEM_USED, inSecondLevelMode()), 9, 1);
    removeFromParent();
}

void GameEnd::openRevivalPack() {
    DataInit::sharedData()->setOfferOrigin(OFFER_FROM_RESULT);
    // The callback only refreshes the stone count; reviving still takes another press of the
    // button.
    Package_pop::open(
        this, PackKinds::REVIVAL, 0,
        [this](const PackGrantResult&) {
            if (m_stoneLabel) m_stoneLabel->setString(std::to_string(Userdata::sharedUserdata()->prop[9]));
        },
        nullptr, PACK_Z);
}
