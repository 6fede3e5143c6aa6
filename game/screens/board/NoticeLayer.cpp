/*
 * Shows a board of five gift packs that slides in from above and holds back touches to the screen
 * below. init builds the buttons from one table, and showMarks then lights those whose benefit is
 * running, as read from Userdata. A tap opens the pack's pop-up through openPack, and its result
 * returns to packGranted, which updates the same marks. Remote keys move a focus through m_grid,
 * and m_items puts the focus frame on the named button. noButton ends it all: it blocks further
 * taps, slides the board out and removes it.
 */
#include "game/screens/board/NoticeLayer.h"

#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/CloseButton.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/KeyCodes.h"
#include "game/packs/PackGrantResult.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"

namespace {

// One row describes one button. Buttons are numbered from 1 in the methods, so button n is row n -
// 1.
struct BoardButton {
    const char* picture;
    ke::Vec2 at;
    // Passed to the pack's pop-up and matched again when its result comes back, so no two rows may
    // share a kind.
    int kind;
    unsigned marks;
    // The benefit whose days the button shows, or 0 for a light-only button.
    int daysBenefit;
    // The name under which the focus grid and the item list know this button.
    const char* focus;
};

// The row order is shared with HANDLERS and m_parts; moving a row alone would tie a picture to
// another button's handler.
const BoardButton BOARD[NoticeLayer::BUTTONS] = {
    {"noticelayer_package1.png", {-130, 220}, 13, 0, 1, NoticeLayer::LIBAO_1},
    {"noticelayer_package2.png", {130, 220}, 14, 0, 2, NoticeLayer::LIBAO_2},
    {"noticelayer_package3.png", {-130, -60}, 8, PACK_FROM_NOTICE_BOARD, 0, NoticeLayer::LIBAO_3},
    {"noticelayer_package4.png", {130, -60}, 16, 0, 4, NoticeLayer::LIBAO_4},
    {"noticelayer_package5.png", {0, 80}, 17, 0, 0, NoticeLayer::LIBAO_5},
};

// Its light follows infinitePhysical instead of a count of days.
constexpr int STAMINA_BUTTON = 5;
// Its row has daysBenefit 0 because remainingDays[3] only lights it and no number is shown.
constexpr int GOLD_BUTTON = 3;
constexpr float STAMINA_SCALE = 1.3f;
const ke::Vec2 DAYS_OFFSET(0, -90);
// Added on top of DAYS_OFFSET: the number of button 1, itself at (-130, 220), stands at (-117,
// 130) from the centre.
const ke::Vec2 DAYS_LABEL_OFFSET(13, 0);
// Over the board's top right corner.
const ke::Vec2 CLOSE_OFFSET(230, 310);
// Tag by which a light's running turn is found again.
constexpr int LIGHT_ACTION = 1;
constexpr float SLIDE = 1000;
constexpr float SLIDE_SECONDS = 0.2f;
constexpr float BOUNCE = 10;
constexpr int DIM_OPACITY = 170;
constexpr float BOUNCE_SECONDS = 0.1f;

// The button a pack of `kind` belongs to, 0 for none.
int buttonOfKind(int kind) {
    // Turns a kind back into a button number: kind 8 is in the third row and gives 3.
    for (int i = 0; i < NoticeLayer::BUTTONS; ++i)
        if (BOARD[i].kind == kind) return i + 1;
    return 0;
}

}  // namespace

NoticeLayer::NoticeLayer() = default;

NoticeLayer* NoticeLayer::create() {
    auto* layer = new NoticeLayer();
    return ke::autoreleased(layer, layer->init());
}

bool NoticeLayer::init() {
    if (!ke::Layer::init()) return false;
    // Needed before the first selection at the end of init, which dereferences it.
    m_focus = std::make_unique<FocusFrame>(this, FocusStyle::noticeBoard());
    // The map behind is dimmed. The dimmer slides with the board, so it reaches a slide's length
    // above and below the screen and covers the map the whole way in.
    const ke::Size visible = ke::Director::getInstance()->getVisibleSize();
    if (ke::LayerColor* dimmer = ke::LayerColor::create(ke::Color4B(0, 0, 0, DIM_OPACITY), visible.width,
                                                        visible.height + 2 * (SLIDE + BOUNCE))) {
        // Starts 1010 below the screen. When the board is still raised by 1000, the dimmer's lower
        // edge is therefore 10 below the screen's bottom.
        dimmer->setPosition(VisibleRect::leftBottom() - ke::Vec2(0, SLIDE + BOUNCE));
        dimmer->setName("dimmer");
        addChild(dimmer, -1);
    }
    if (ke::Sprite* background = ke::Sprite::create("noticelayer_bg.png")) {
        background->setPosition(VisibleRect::center());
        addChild(background, 0);
    }
    for (int button = 1; button <= BUTTONS; ++button) buildButton(button);
    m_close = CloseButton::add(this, VisibleRect::center() + CLOSE_OFFSET, 3,
                               [this](ke::Ref* sender) { noButton(sender); });
    // A missing close picture leaves m_close null, and the test keeps getParent from being called
    // on it.
    m_items.add(GUANBI_ANNIU, m_close ? m_close->getParent() : nullptr, m_close);
    showMarks();

    // The moves are relative: from 1000 above, down 1000, up 10 and down 10, which ends exactly
    // where the layer stood before.
    setPosition(getPosition() + ke::Vec2(0, SLIDE));
    runAction(ke::Sequence::create(ke::MoveBy::create(SLIDE_SECONDS, ke::Vec2(0, -SLIDE)),
                                   ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, BOUNCE)),
                                   ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, -BOUNCE))));

    // Modal: the map below takes no touch while the board is up.
    auto* touches = ke::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Returning true claims the touch, and only a claimed touch is swallowed.
    touches->onTouchBegan = [](ke::Touch*, ke::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    m_grid.set(0, 0, LIBAO_1);
    m_grid.set(0, 1, LIBAO_2);
    // The cross sits at the top right, beyond the second button of the top row.
    m_grid.set(0, 2, GUANBI_ANNIU);
    // The middle row has one button because the fifth pack stands alone between the two pairs.
    m_grid.set(1, 0, LIBAO_5);
    m_grid.set(2, 0, LIBAO_3);
    m_grid.set(2, 1, LIBAO_4);
    // Has to precede the selection below, which does nothing while the grid has no focus.
    m_grid.focus(LIBAO_5);
    check_select_char_and_select();
    setListenerKeyBoard();
    return true;
}

// Builds the parts of one button independently: a picture that fails to load leaves out that part
// alone, and later methods test the pointers before using them.
void NoticeLayer::buildButton(int button) {
    const BoardButton& entry = BOARD[button - 1];
    ButtonParts& parts = m_parts[button - 1];
    const ke::Vec2 at = VisibleRect::center() + entry.at;
    // Applies to the frame and the light only; the button's own picture keeps its size.
    const float scale = button == STAMINA_BUTTON ? STAMINA_SCALE : 1.0f;

    static constexpr void (NoticeLayer::*HANDLERS[BUTTONS])(ke::Ref*) = {
        &NoticeLayer::NoticeLayer_package1_Button, &NoticeLayer::NoticeLayer_package2_Button,
        &NoticeLayer::NoticeLayer_package3_Button, &NoticeLayer::NoticeLayer_package4_Button,
        &NoticeLayer::NoticeLayer_package5_Button};
    const auto handler = HANDLERS[button - 1];
    parts.button = ke::MenuItemImage::create(entry.picture, entry.picture,
                                             [this, handler](ke::Ref* sender) { (this->*handler)(sender); });
    if (parts.button) {
        ke::Menu* menu = ke::Menu::create();
        // The menu carries the position and the button stays at the menu's origin.
        menu->setPosition(at);
        menu->addChild(parts.button);
        // Drawn above the light at 2 and the frame at 0, so the turning light shows from behind
        // the button.
        addChild(menu, 3);
        m_items.add(entry.focus, menu, parts.button);
    }
    if (ke::Sprite* frame = ke::Sprite::create("noticelayer_frame.png")) {
        frame->setPosition(at);
        frame->setScale(scale);
        addChild(frame, 0);
    }
    parts.light = ke::Sprite::create("noticelayer_light.png");
    if (parts.light) {
        parts.light->setPosition(at);
        parts.light->setScale(scale);
        // Hidden until turnLight finds a reason to show it.
        parts.light->setVisible(false);
        addChild(parts.light, 2);
    }
    // Buttons 3 and 5 end here, without a day count.
    if (entry.daysBenefit == 0) return;
    parts.daysBackground = ke::Sprite::create("the_remaining_days.png");
    if (parts.daysBackground) {
        parts.daysBackground->setPosition(at + DAYS_OFFSET);
        parts.daysBackground->setVisible(false);
        addChild(parts.daysBackground, 2);
    }
    parts.daysLabel = ke::Label::createWithCharMap("font6.png", 11, 16, '0');
    if (parts.daysLabel) {
        parts.daysLabel->setString(
            std::to_string(Userdata::sharedUserdata()->remainingDays[entry.daysBenefit]));
        parts.daysLabel->setAnchorPoint(ke::Vec2(0.5f, 0.5f));
        parts.daysLabel->setPosition(at + DAYS_OFFSET + DAYS_LABEL_OFFSET);
        parts.daysLabel->setVisible(false);
        addChild(parts.daysLabel, 2);
    }
}

// Only switches marks on. Buttons 1, 2 and 4 get a number and a light from their own day count;
// the other two get a light from the separate tests below.
void NoticeLayer::showMarks() {
    const Userdata& save = *Userdata::sharedUserdata();
    for (int button = 1; button <= BUTTONS; ++button) {
        const int benefit = BOARD[button - 1].daysBenefit;
        if (benefit != 0 && save.remainingDays[benefit] > 0) showDays(button, save.remainingDays[benefit]);
    }
    if (save.remainingDays[3] > 0) turnLight(GOLD_BUTTON);
    if (save.infinitePhysical) turnLight(STAMINA_BUTTON);
}

// Shows the count and the light together, and can be called again to refresh a number already on
// view.
void NoticeLayer::showDays(int button, int days) {
    ButtonParts& parts = m_parts[button - 1];
    if (parts.daysBackground) parts.daysBackground->setVisible(true);
    if (parts.daysLabel) {
        parts.daysLabel->setString(std::to_string(days));
        parts.daysLabel->setVisible(true);
    }
    turnLight(button);
}

// True only while the light exists, is visible and has its tagged turn attached.
bool NoticeLayer::isLightTurning(int button) const {
    const ke::Sprite* light = getLight(button);
    return light && light->isVisible() && light->getActionByTag(LIGHT_ACTION);
}

// A second grant of a running benefit must not add a second turn, or the light would spin faster.
void NoticeLayer::turnLight(int button) {
    ke::Sprite* light = getLight(button);
    if (!light) return;
    light->setVisible(true);
    if (light->getActionByTag(LIGHT_ACTION)) return;
    ke::Action* turn = ke::RepeatForever::create(ke::RotateBy::create(LIGHT_SECONDS, 360));
    // Without the tag the test above would not find this turn, and each further call would add
    // another.
    turn->setTag(LIGHT_ACTION);
    light->runAction(turn);
}

// The five handlers differ only in the number they pass on; they exist so the table in buildButton
// has one method per button.
void NoticeLayer::NoticeLayer_package1_Button(ke::Ref*) {
    openPack(1);
}

void NoticeLayer::NoticeLayer_package2_Button(ke::Ref*) {
    openPack(2);
}

void NoticeLayer::NoticeLayer_package3_Button(ke::Ref*) {
    openPack(3);
}

void NoticeLayer::NoticeLayer_package4_Button(ke::Ref*) {
    openPack(4);
}

void NoticeLayer::NoticeLayer_package5_Button(ke::Ref*) {
    openPack(5);
}

void NoticeLayer::openPack(int button) {
    // A tap during the slide out is ignored, or a pop-up would be laid over a board about to be
    // removed.
    if (m_closing) return;
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON3);
    const BoardButton& entry = BOARD[button - 1];
    Package_pop::open(
        this, entry.kind, entry.marks, [this](const PackGrantResult& result) { packGranted(result); }, nullptr,
        PACK_Z);
}

// Expects the save to hold the granted days already, since it reads the count from there. Kind 14
// leads to button 2 and shows remainingDays[2]; kind 8 leads to button 3 and only starts its
// light.
void NoticeLayer::packGranted(const PackGrantResult& result) {
    const int button = buttonOfKind(result.kind);
    // A result for a kind that is not on the board changes no mark.
    if (button == 0) return;
    const int benefit = BOARD[button - 1].daysBenefit;
    if (benefit != 0) {
        showDays(button, Userdata::sharedUserdata()->remainingDays[benefit]);
    } else {
        turnLight(button);
    }
}

// Shared by the cross and the Back key; the sender is not used, so Back passes nullptr.
void NoticeLayer::noButton(ke::Ref*) {
    if (m_closing) return;
    // Set before anything else, so a second tap or Back cannot start another slide and upload.
    m_closing = true;
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON2);
    // The board may be closed while still sliding in; both sets of relative moves would otherwise
    // add up.
    stopAllActions();
    // Mirrors the entrance, and removal is the last step so the board stays in the scene until it
    // has left the screen.
    runAction(ke::Sequence::create(ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, BOUNCE)),
                                   ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, -BOUNCE)),
                                   ke::MoveBy::create(SLIDE_SECONDS, ke::Vec2(0, SLIDE)),
                                   ke::CallFunc::create([this] { removeFromParent(); })));
    // Asked for at once, without waiting for the slide to end.
    Userdata::UpGameData();
}

void NoticeLayer::setListenerKeyBoard() {
    auto* keys = ke::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](int code, ke::Event* event) { onKeyPressed(code, event); };
    keys->onKeyReleased = [this](int code, ke::Event* event) { onKeyReleased(code, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

// Ok is handled in two halves: the press starts a touch at the focus frame and the release ends it
// there. Back acts on release, so its press is only kept from going further.
void NoticeLayer::onKeyPressed(int keyCode, ke::Event* event) {
    if (KeyCodes::isOk(keyCode)) {
        KeyCodeHelper::touch_start_select_point(m_focus->getFrame());
        event->stopPropagation();
    } else if (KeyCodes::isBack(keyCode)) {
        event->stopPropagation();
    }
}

// Arrow releases go on to the level map below, which moves its own focus as well.
void NoticeLayer::onKeyReleased(int keyCode, ke::Event* event) {
    if (KeyCodes::isBack(keyCode)) {
        event->stopPropagation();
        noButton(nullptr);
    } else if (KeyCodes::isOk(keyCode)) {
        event->stopPropagation();
        KeyCodeHelper::touch_end_select_point(m_focus->getFrame());
    } else if (m_grid.moveByKey(keyCode)) {
        check_select_char_and_select();
    }
}

// Brings the focus frame to the item the grid points at; called after each change of focus.
void NoticeLayer::check_select_char_and_select() {
    if (const char* name = m_grid.getFocus()) m_items.select(name, *m_focus);
}
