/*
 * Runs the modal pop-up for one gift pack, from sliding in to removing itself. init builds the
 * parts common to the packs, and conten then adapts them to the kind's row and has PackContents
 * draw the offer. Touches and keys lead to yesButton or noButton, which apply the choice through
 * PackGrant, tell the opener by callback and start the slide out. m_closing is set when that slide
 * begins, and further answers are ignored from then on.
 */
#include "game/packs/Package_pop.h"

#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/CloseButton.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/PackContents.h"
#include "game/packs/PackGrant.h"
#include "game/packs/PackKinds.h"
#include "game/player/Userdata.h"

namespace {

// The purchase pop-up that sells the time item lies over the pack's panel.
constexpr int PURCHASE_Z = 10;
constexpr float SLIDE_SECONDS = 0.2f;
constexpr float BOUNCE_SECONDS = 0.1f;
constexpr float BUTTON_Y = -140;
constexpr float DIALOG_BUTTON_Y = -30;
// What a bought pack costs stands beside its buy button: every pack here is given away.
const ke::Vec2 PRICE_AT(158, BUTTON_Y);
constexpr float ACTIVATION_Y = -180;
constexpr float LINE_Y = 150;
// The cross overhangs the top right corner of the panel, or of the full-panel dialog's picture.
const ke::Vec2 CLOSE_AT(228, 278);
const ke::Vec2 DIALOG_CLOSE_AT(208, 148);
constexpr int CLOSE_Z = 2;

// nullptr means "keep the button that is there": the get_small.png from init for Default, or
// whatever buildActivation has set up for Activation.
const char* confirmPicture(PackButton button) {
    switch (button) {
        case PackButton::Buy:
            return "buy1.png";
        case PackButton::Now:
            return "immediate.png";
        case PackButton::Dialog:
            return "guide_pop_yes.png";
        case PackButton::Default:
        case PackButton::Activation:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

Package_pop::Package_pop() = default;

// Gives a bare panel without a kind. The object joins the autorelease pool only once init has
// succeeded, so a failed one is deleted directly. The caller must add the result to a parent or
// retain it to keep it.
Package_pop* Package_pop::create() {
    auto* pack = new Package_pop();
    if (pack->init()) {
        pack->autorelease();
        return pack;
    }
    delete pack;
    return nullptr;
}

Package_pop* Package_pop::create(int kind, unsigned marks, GrantedCallback onGranted,
                                 DeclinedCallback onDeclined) {
    Package_pop* pack = create();
    if (!pack) return nullptr;
    // The kind has to be stored before conten runs, since conten looks up its row by m_kind.
    pack->m_kind = kind;
    pack->m_marks = marks;
    pack->m_onGranted = std::move(onGranted);
    pack->m_onDeclined = std::move(onDeclined);
    pack->conten();
    return pack;
}

Package_pop* Package_pop::open(ke::Node* opener, int kind, unsigned marks, GrantedCallback onGranted,
                               DeclinedCallback onDeclined, int z, int tag) {
    if (!opener) return nullptr;
    Package_pop* pack = create(kind, marks, std::move(onGranted), std::move(onDeclined));
    if (!pack) return nullptr;
    // A tag of -1 stands for no tag, so the overload without one is used.
    if (tag == -1) {
        opener->addChild(pack, z);
    } else {
        opener->addChild(pack, z, tag);
    }
    return pack;
}

// Order matters here: m_content must exist before the focus frame and the close button, which are
// built on it, and m_menu before replaceConfirmButton, which adds to it. The panel and line
// pictures may be missing, so later code checks both for null.
bool Package_pop::init() {
    if (!ke::Layer::init()) return false;
    m_dimmer = ke::LayerColor::create(ke::Color4B(0, 0, 0, DIMMER_OPACITY));
    addChild(m_dimmer, 0);

    m_content = ke::Layer::create();
    m_content->setPosition(VisibleRect::center());
    addChild(m_content, 1);
    m_focus = std::make_unique<FocusFrame>(m_content, FocusStyle::giftPack());

    m_panel = ke::Sprite::create("shop_pop_bg.png");
    if (m_panel) m_content->addChild(m_panel);
    m_menu = ke::Menu::create();
    m_menu->setPosition(0, BUTTON_Y);
    m_content->addChild(m_menu, 1);
    replaceConfirmButton("get_small.png");
    m_line = ke::Sprite::create("package_line.png");
    if (m_line) {
        m_line->setPosition(0, LINE_Y);
        m_content->addChild(m_line);
    }
    m_close = CloseButton::add(m_content, CLOSE_AT, CLOSE_Z, [this](ke::Ref* sender) { noButton(sender); });

    // Modal: every touch that no button of the pack takes stops here.
    auto* touches = ke::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](ke::Touch*, ke::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    // The content starts displaced by SLIDE_DISTANCE and the moves cancel out: the slide takes the
    // displacement back, then BOUNCE is added and removed. It therefore ends exactly at the
    // centre, after 0.2 + 0.1 + 0.1 = 0.4 seconds.
    m_content->setPosition(m_content->getPosition() + ke::Vec2(0, SLIDE_DISTANCE));
    m_content->runAction(ke::Sequence::create(ke::MoveBy::create(SLIDE_SECONDS, ke::Vec2(0, -SLIDE_DISTANCE)),
                                              ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, BOUNCE)),
                                              ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, -BOUNCE))));
    setListenerKeyBoard();
    return true;
}

// A hidden menu still holds the button made in init, so visibility decides whether there is
// anything to confirm. This keeps the keys off a button the player cannot see.
ke::MenuItemImage* Package_pop::getConfirmButton() const {
    return m_menu->isVisible() ? m_confirm : nullptr;
}

ke::MenuItemImage* Package_pop::getFocusedButton() const {
    const char* focus = m_grid.getFocus();
    if (focus == GUANBI_ANNIU) return m_close;
    return focus == LINGQU_ANNIU ? getConfirmButton() : nullptr;
}

ke::Node* Package_pop::getFocusFrame() const {
    return m_focus->getFrame();
}

// Fits the common panel to the kind. The drawing comes first, then the changes for activation or
// dialog packs, then the button picture, and the focus row last, because it depends on which
// buttons are left.
void Package_pop::conten() {
    const PackKind* kind = PackKinds::find(m_kind);
    // For an unknown number the plain panel stays up with its default button and cross, but no
    // focus row is built.
    if (!kind) {
        ke::log("Package_pop: no pack of kind %d", m_kind);
        return;
    }
    // The builder is needed only during this call; the nodes it makes belong to m_content.
    PackContents contents(m_content, ke::FileUtils::getInstance()->getValueMapFromFile("strings.xml"));
    contents.build(*kind);
    if (kind->button == PackButton::Activation) {
        buildActivation();
    } else if (kind->isDialog()) {
        buildDialog();
    }
    if (const char* picture = confirmPicture(kind->button)) replaceConfirmButton(picture);
    if (kind->button == PackButton::Buy) {
        if (ke::Sprite* price = ke::Sprite::create("price_free.png")) {
            price->setPosition(PRICE_AT);
            price->setName("price");
            m_content->addChild(price, 1);
        }
    }
    buildFocusRow();
    check_select_char_and_select();
}

// Swaps the confirm button, taking the old one out of the menu first so that two never overlap. If
// the picture cannot be loaded, m_confirm is left null and the pack has no confirm button.
void Package_pop::replaceConfirmButton(const char* picture) {
    if (m_confirm) m_confirm->removeFromParent();
    m_confirm = ke::MenuItemImage::create(picture, picture, [this](ke::Ref* sender) { yesButton(sender); });
    if (!m_confirm) return;
    m_menu->addChild(m_confirm);
}

// Shows one of three states: already on, ready to activate, or not yet available. The menu is
// hidden first and comes back only in the ready state; the other two show a picture in its place.
void Package_pop::buildActivation() {
    const Userdata* save = Userdata::sharedUserdata();
    m_menu->setVisible(false);
    const char* mark = nullptr;
    // Asked first, because canActivateUnlimitedStamina also returns false when the pass is already
    // on and could not tell that from a missing benefit.
    if (save->infinitePhysical) {
        mark = "activation_true.png";
    } else if (PackGrant::canActivateUnlimitedStamina()) {
        m_menu->setPosition(0, ACTIVATION_Y);
        m_menu->setVisible(true);
        replaceConfirmButton("activation.png");
    } else {
        mark = "unactivation.png";
    }
    if (ke::Sprite* sprite = mark ? ke::Sprite::create(mark) : nullptr) {
        sprite->setPosition(0, ACTIVATION_Y);
        m_content->addChild(sprite);
    }
}

// Hides the shared parts instead of removing them, so the member pointers stay usable.
void Package_pop::buildDialog() {
    m_dimmer->setVisible(false);
    if (m_panel) m_panel->setVisible(false);
    if (m_line) m_line->setVisible(false);
    m_menu->setPosition(0, DIALOG_BUTTON_Y);
    // Moves the node that holds the cross, so the button keeps its own place inside it.
    if (m_close) m_close->getParent()->setPosition(DIALOG_CLOSE_AT);
}

void Package_pop::setListenerKeyBoard() {
    auto* keys = ke::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](int code, ke::Event* event) { onKeyPressed(code, event); };
    keys->onKeyReleased = [this](int code, ke::Event* event) { onKeyReleased(code, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void Package_pop::onKeyPressed(int keyCode, ke::Event* event) {
    // A press only starts a touch at the focus frame; the matching release ends it. Without a
    // focused button, neither is sent.
    if (KeyCodes::isOk(keyCode) && getFocusedButton())
        KeyCodeHelper::touch_start_select_point(getFocusFrame());
    // The screen below acts on no key while a pack is open.
    event->stopPropagation();
}

void Package_pop::onKeyReleased(int keyCode, ke::Event* event) {
    // Stopped before any branch, so the screen below does not see the release whatever the key
    // does here.
    event->stopPropagation();
    if (KeyCodes::isBack(keyCode)) {
        noButton(nullptr);
    } else if (KeyCodes::isOk(keyCode) && getFocusedButton()) {
        KeyCodeHelper::touch_end_select_point(getFocusFrame());
    } else if (m_grid.moveByKey(keyCode)) {
        // The grid only records the new slot; this brings the visible frame along.
        check_select_char_and_select();
    }
}

// Puts confirm and cross side by side in row 0. The column advances only if there is a confirm
// button, so without one the cross takes column 0 and the initial focus still lands on a button.
void Package_pop::buildFocusRow() {
    m_grid = FocusGrid();
    int column = 0;
    if (getConfirmButton()) m_grid.set(0, column++, LINGQU_ANNIU);
    if (m_close) m_grid.set(0, column, GUANBI_ANNIU);
    m_grid.focusSlot(0, 0);
}

void Package_pop::check_select_char_and_select() {
    if (ke::MenuItemImage* button = getFocusedButton()) m_focus->select_item(button->getParent(), button);
}

void Package_pop::yesButton(ke::Ref*) {
    if (m_closing) return;
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON2);
    // The grant is made before anything closes, since its outcome decides whether the pack closes
    // at all. After Stay or BuyTimeItem the pack remains usable and can be confirmed again.
    PackGrantResult result = PackGrant::confirm(m_kind);
    result.marks = m_marks;
    switch (result.outcome) {
        case PackOutcome::Stay:
            return;
        case PackOutcome::BuyTimeItem:
            offerTimeItem();
            return;
        case PackOutcome::Quit:
            ke::Director::getInstance()->end();
            return;
        case PackOutcome::Close:
            break;
    }
    // A callback may take the opener, and this pack with it, off the stage.
    retain();
    if (m_confirm) m_confirm->setEnabled(false);
    // Runs before the callback, so the save is uploaded and m_closing is set by the time the
    // opener reacts.
    doActionRemove();
    if (m_onGranted) m_onGranted(result);
    // Balances the retain above. The release is deferred, so the object outlives the rest of this
    // call.
    autorelease();
}

// Declining goes straight to slideOut, without the save upload that doActionRemove makes. The
// retain and autorelease pair keeps the pack alive through the opener's callback, as in yesButton.
void Package_pop::noButton(ke::Ref*) {
    if (m_closing) return;
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON2);
    retain();
    PackGrant::decline(m_kind);
    // There is no return after end(), so the callback and the slide out still follow.
    if (m_kind == PackKinds::PRAISE) ke::Director::getInstance()->end();
    if (m_onDeclined) m_onDeclined(m_kind);
    slideOut();
    autorelease();
}

// Must check m_closing itself: a second call would upload again and restart the slide.
void Package_pop::doActionRemove() {
    if (m_closing) return;
    Userdata::UpGameData();
    slideOut();
}

void Package_pop::slideOut() {
    // Set before the animation, so a second tap or key during the 0.4 seconds it lasts has no
    // effect.
    m_closing = true;
    // A slide in that is still running would add its moves to the ones below, as MoveBy is
    // relative.
    m_content->stopAllActions();
    m_content->runAction(ke::Sequence::create(ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, BOUNCE)),
                                              ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, -BOUNCE)),
                                              ke::MoveBy::create(SLIDE_SECONDS, ke::Vec2(0, SLIDE_DISTANCE)),
                                              ke::CallFunc::create([this] { removeFromParent(); })));
}

// Opens the purchase on top of this pack, which stays open beneath it. Once a time item is in
// stock, confirming again takes the normal path through obtainJiashi.
void Package_pop::offerTimeItem() {
    ScreenFlow::open(PurchaseRequest{.kind = TIME_ITEM, .price = TIME_ITEM_PRICE}, this, PURCHASE_Z);
}
