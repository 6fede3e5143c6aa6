/*
 * Draws one tutorial step over a host node: a dimming mask with a hole, a ring or frame round the
 * hole, a pointing finger and tip texts. showOn builds the layer, adds it to the host, runs the
 * entry method it was given and then offers the hole to a screen with its own remote keys. Each
 * entry method fetches one GuideOverlay description, and show turns that into nodes, the stored
 * guide step and a keyMode. From then on the touch handler lets through touches in the hole and
 * swallows the rest, while keyMode decides which keys pass, which stop here and which become a
 * touch on the ring. A description can also set a time after which removeGuide resumes the screen
 * and drops the layer.
 */
#include "game/tutorial/GuideLayer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/actions/MoveBy.h"
#include "engine/actions/Place.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/data/ReadJson.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/KeyCodes.h"
#include "game/tutorial/GuideFocus.h"
#include "game/tutorial/GuideOverlays.h"

namespace {

constexpr int CIRCLE_VERTICES = 200;
constexpr float CIRCLE_RADIUS = 38.0f;
// One vertex's share of a full turn: 200 steps of 0.03141593 make 6.283186, or 2π. Change it
// together with CIRCLE_VERTICES, or the outline stays open or overlaps itself.
constexpr float CIRCLE_ANGLE_STEP = 0.03141593f;
constexpr float RECT_WIDTH = 190.0f;
constexpr float RECT_HEIGHT = 60.0f;
constexpr uint8_t MASK_OPACITY = 90;
constexpr uint8_t FAINT_MASK_OPACITY = 10;
constexpr uint8_t TIPS_BG_OPACITY = 220;
// The tips background spans the visible width less this much on each side, whatever its picture's
// width, so the text it carries never runs off the screen.
constexpr float TIPS_BG_MARGIN = 8.0f;
constexpr float TIP_FONT_SIZE = 20.0f;
constexpr float TIP_WIDTH = 480.0f;
constexpr float TIP_HEIGHT = 50.0f;
constexpr int TIP_Z = 2;
// The size at which the ring, its stencil and the finger rest between beats. The ring's hole
// therefore has a resting radius of 38 * 0.8 = 30.4.
constexpr float REST_SCALE = 0.8f;
// How far a touch must lie inside the ring's box to reach the control.
constexpr float CIRCLE_INSET = 5.0f;
// Steps 4, 8 and 10 frame a point whose neighbour on the right is already built; the narrower area
// keeps the drag from starting on the frame's edges.
constexpr float NARROW_WIDTH = 200.0f;
// The narrower area starts this far above the frame's bottom, and NARROW_TRIM comes off the whole
// height, so the top loses the other 20. A frame 100 high, for instance, takes touches from 10 to
// 80.
constexpr float NARROW_BOTTOM = 10.0f;
constexpr float NARROW_TRIM = 30.0f;
// The rectangle stencil is drawn from its lower left corner, not round its middle. This shift
// makes the 190 by 60 hole reach from 92 left to 98 right of the square's centre, and 30 above and
// below it.
const ke::Vec2 RECT_OFFSET{-92.0f, -30.0f};
const ke::Vec2 SWIPE_FINGER_OFFSET{0.0f, -18.0f};
const ke::Vec2 SWIPE_START_OFFSET{-75.0f, -18.0f};
const ke::Vec2 SWIPE_DISTANCE{180.0f, 0.0f};
constexpr float SWIPE_SECONDS = 1.5f;
const ke::Vec2 TAP_FINGER_OFFSET{0.0f, -23.0f};
const ke::Color4F STENCIL_COLOUR{1.0f, 0.0f, 0.0f, 1.0f};

// Shared by every overlay: the ring's outline is the same each time.
std::array<ke::Vec2, CIRCLE_VERTICES> g_circleVertices{};

float L() {
    return VisibleRect::left().x;
}
float R() {
    return VisibleRect::right().x;
}
float B() {
    return VisibleRect::bottom().y;
}
float T() {
    return VisibleRect::top().y;
}
float cx() {
    return VisibleRect::center().x;
}
float cy() {
    return VisibleRect::center().y;
}

// Endless beat: a quick scaling by `first`, then a slower return to `rest`. The second half goes
// to an absolute scale, so the relative first half does not add up over the cycles: from 0.8 a
// factor of 0.95 gives 0.76, and then it is 0.8 again.
ke::Action* pulse(float first, float rest) {
    auto* action = ke::RepeatForever::create(
        ke::Sequence::create(ke::ScaleBy::create(0.05f, first), ke::ScaleTo::create(0.125f, rest)));
    // The tag lets showSquare stop the beat on the finger before it starts the swipe.
    action->setTag(GuideLayer::TAG_PULSE);
    return action;
}

// Resumes a node and everything below it, depth first. A null node is ignored, and a node that is
// not running is skipped together with its whole subtree.
void resumeTree(ke::Node* node) {
    if (!node || !node->isRunning()) return;
    node->resume();
    for (ke::Node* child : node->getChildren()) resumeTree(child);
}

bool isNarrowSquareStep(GUIDE_STEPS step) {
    return step == GUIDE_FIRE_DEFENSIVE || step == GUIDE_FIRE_DEFENSIVE2 || step == GUIDE_ICE_DEFENSIVE;
}

}  // namespace

// The layer comes back autoreleased, so it lasts only if the caller attaches it, as showOn does. A
// layer whose init failed was never handed to the pool and is deleted here.
GuideLayer* GuideLayer::create() {
    auto* layer = new GuideLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// Returns null when there is no host or the layer could not be built. BattleGuide::show depends on
// that answer: it freezes the enemies only once an overlay is really up.
GuideLayer* GuideLayer::showOn(ke::Node* host, Entry entry) {
    GuideLayer* guide = host ? create() : nullptr;
    if (!guide) return nullptr;
    // TAG is how BattleGuide later finds and removes the overlay, and how it tells whether one is
    // still up.
    host->addChild(guide, Z, TAG);
    (guide->*entry)();
    // This must follow the entry method, which decides the hole's place and the keyMode that
    // offerFocus reads.
    guide->offerFocus(host);
    return guide;
}

bool GuideLayer::init() {
    if (!ke::Layer::init()) return false;
    // The mode for overlays that set none: the None, Banner and Faint holes leave it as it is
    // here.
    keyMode = 1;

    m_mask = ke::LayerColor::create(ke::Color4B(0, 0, 0, MASK_OPACITY));
    m_clipper = ke::ClippingNode::create();
    if (!m_mask || !m_clipper) return false;
    // Inverted, the clipper draws the mask everywhere except inside the stencil, which is what
    // makes the hole.
    m_clipper->setInverted(true);
    addChild(m_clipper);
    m_clipper->addChild(m_mask);

    for (int k = 0; k < CIRCLE_VERTICES; ++k) {
        const float angle = static_cast<float>(k) * CIRCLE_ANGLE_STEP;
        g_circleVertices[k] = {CIRCLE_RADIUS * std::cos(angle), CIRCLE_RADIUS * std::sin(angle)};
    }
    m_circleStencil = ke::DrawNode::create();
    m_rectStencil = ke::DrawNode::create();
    if (!m_circleStencil || !m_rectStencil) return false;
    m_circleStencil->drawPolygon(g_circleVertices.data(), CIRCLE_VERTICES, STENCIL_COLOUR, 0.0f,
                                 STENCIL_COLOUR);
    const std::array<ke::Vec2, 4> corners{ke::Vec2{0, 0}, ke::Vec2{0, RECT_HEIGHT},
                                          ke::Vec2{RECT_WIDTH, RECT_HEIGHT}, ke::Vec2{RECT_WIDTH, 0}};
    m_rectStencil->drawPolygon(corners.data(), 4, STENCIL_COLOUR, 0.0f, STENCIL_COLOUR);
    // The clipper keeps only the stencil it shows; the overlay keeps both so a step can swap them.
    m_circleStencil->retain();
    // Both references are given back in the destructor.
    m_rectStencil->retain();
    m_clipper->setStencil(m_circleStencil);

    m_circle = ke::Sprite::create("guide_circle.png");
    m_square = ke::Sprite::create("guide_square.png");
    m_finger = ke::Sprite::create("guide_finger.png");
    m_tipsBg = ke::Sprite::create("guide_tipsbg.png");
    if (!m_circle || !m_square || !m_finger || !m_tipsBg) return false;
    m_tipsBg->setOpacity(TIPS_BG_OPACITY);
    m_square->setVisible(false);

    m_circle->runAction(pulse(0.95f, REST_SCALE));
    // The stencil beats with the same values as the ring's picture, so the hole stays inside its
    // outline.
    m_circleStencil->runAction(pulse(0.95f, REST_SCALE));
    m_finger->runAction(pulse(0.9f, REST_SCALE));

    addChild(m_circle, 0);
    addChild(m_square, 0);
    addChild(m_finger, 0);
    addChild(m_tipsBg, 0);
    setListenerKeyBoard();
    return true;
}

GuideLayer::~GuideLayer() {
    // Gives back the references init took. The circle's stencil carries an endless action, so
    // actions are stopped before the reference goes.
    for (ke::DrawNode* stencil : {m_circleStencil, m_rectStencil}) {
        if (!stencil) continue;
        stencil->stopAllActions();
        stencil->release();
    }
}

void GuideLayer::onEnter() {
    ke::Layer::onEnter();
    m_touchListener = ke::EventListenerTouchOneByOne::create();
    // With swallowing on, a touch that onTouchBegan claims goes no further, and one it declines
    // travels on to the nodes beneath.
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [this](ke::Touch* t, ke::Event* e) { return onTouchBegan(t, e); };
    m_touchListener->onTouchMoved = [this](ke::Touch* t, ke::Event* e) { onTouchMoved(t, e); };
    m_touchListener->onTouchEnded = [this](ke::Touch* t, ke::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

void GuideLayer::onExit() {
    if (m_touchListener) getEventDispatcher()->removeEventListener(m_touchListener);
    // onEnter makes a new listener each time, so the old pointer is cleared and a later exit
    // cannot remove it twice.
    m_touchListener = nullptr;
    ke::Layer::onExit();
}

bool GuideLayer::onTouchBegan(ke::Touch* touch, ke::Event*) {
    // The bounding boxes below are in this layer's coordinates, so the touch is converted to them
    // first. The ring's box follows its beat and shrinks and grows with it.
    const ke::Vec2 at = convertToNodeSpace(touch->getLocation());
    const ke::Rect ring = m_circle->getBoundingBox();
    const ke::Rect circleArea(ring.origin.x + CIRCLE_INSET, ring.origin.y + CIRCLE_INSET,
                              ring.size.width - 2 * CIRCLE_INSET, ring.size.height - 2 * CIRCLE_INSET);
    ke::Rect squareArea = m_square->getBoundingBox();
    // The step is read at the moment of the touch, so the area follows the stored guide step and
    // not the overlay's own description.
    if (isNarrowSquareStep(DataInit::sharedData()->getGuideStep()))
        squareArea = ke::Rect(squareArea.origin.x, squareArea.origin.y + NARROW_BOTTOM, NARROW_WIDTH,
                              squareArea.size.height - NARROW_TRIM);
    // Declining lets the touch through to the control under the hole; claiming swallows it.
    return !(circleArea.containsPoint(at) || squareArea.containsPoint(at));
}

void GuideLayer::onTouchMoved(ke::Touch*, ke::Event*) {}

void GuideLayer::onTouchEnded(ke::Touch*, ke::Event*) {}

// Tells whether a key stands for a press on the ring in the current keyMode. Modes 3 to 7 accept
// OK or one direction, and mode 8 four fixed keys. Any other mode accepts none, so with a value
// above 8 the key handlers would swallow every key without effect.
bool GuideLayer::pressesCircle(int keyCode) const {
    switch (keyMode) {
        case 3:
            return KeyCodes::isOk(keyCode);
        case 4:
            return KeyCodes::isLeft(keyCode);
        case 5:
            return KeyCodes::isRight(keyCode);
        case 6:
            return KeyCodes::isUp(keyCode);
        case 7:
            return KeyCodes::isDown(keyCode);
        case 8:
            return keyCode == KeyCodes::TAB || keyCode == KeyCodes::MENU || keyCode == KeyCodes::DIGIT_7 ||
                   keyCode == KeyCodes::LETTER_X;
        default:
            return false;
    }
}

void GuideLayer::onKeyPressed(int keyCode, ke::Event* event) {
    ke::log("Key with keycode %d pressed", keyCode);
    // Up to mode 1 the screen below handles the keys itself, and only Back is kept from it, so the
    // player cannot leave in the middle of a step.
    if (keyMode <= 1) {
        ke::log("upupupupupupupupu %d pressed", keyCode);
        if (KeyCodes::isBack(keyCode)) event->stopPropagation();
        return;
    }
    // Mode 2 is the reverse: only Back gets through.
    if (keyMode == 2) {
        if (!KeyCodes::isBack(keyCode)) event->stopPropagation();
        return;
    }
    // From mode 3 on no key reaches the screen. The matching key becomes a touch at the ring,
    // begun on the press and ended on the release, and onTouchBegan lets it through because it
    // falls in the ring's area.
    event->stopPropagation();
    if (pressesCircle(keyCode)) KeyCodeHelper::touch_start_select_point(m_circle);
}

// Must sort keys exactly as onKeyPressed does; otherwise the screen would get a press without its
// release, or an injected touch would begin and never end.
void GuideLayer::onKeyReleased(int keyCode, ke::Event* event) {
    ke::log("Key with keycode %d released", keyCode);
    if (keyMode <= 1) {
        ke::log("upupupupupupupupu %d released", keyCode);
        if (KeyCodes::isBack(keyCode)) event->stopPropagation();
        return;
    }
    if (keyMode == 2) {
        if (!KeyCodes::isBack(keyCode)) event->stopPropagation();
        return;
    }
    event->stopPropagation();
    // Retain across the injected touch: the control it presses may remove this overlay.
    retain();
    if (pressesCircle(keyCode)) KeyCodeHelper::touch_end_select_point(m_circle);
    release();
}

// Runs once, from init, while the touch listener is made anew on each onEnter.
void GuideLayer::setListenerKeyBoard() {
    auto* keys = ke::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](int code, ke::Event* e) { onKeyPressed(code, e); };
    keys->onKeyReleased = [this](int code, ke::Event* e) { onKeyReleased(code, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void GuideLayer::removeGuide(float) {
    // Both ancestors are read before the layer is detached, since afterwards getParent would no
    // longer lead to them. The resume starts at the host's parent, so the host's siblings wake up
    // too.
    ke::Node* parent = getParent();
    ke::Node* grandparent = parent ? parent->getParent() : nullptr;
    if (GameScene::m_itemManager) {
        GameScene::m_itemManager->operateAllSchedulerAndActions(grandparent, GAME_FLAG_RESUME);
    } else {
        // Outside a battle there is no controller to do the walk, but the screen must not stay frozen.
        resumeTree(grandparent);
    }
    // Kept last, because leaving the parent may drop the last reference to this layer.
    removeFromParentAndCleanup(true);
}

void GuideLayer::setStep(GUIDE_STEPS step) {
    DataInit::sharedData()->setGuideStep(step);
}

// Adds the text with the given id in a 480 by 50 box. `at` is the middle of the box's left edge,
// so tips of different lengths line up on the left. Returns null if the label could not be made,
// which show checks before scaling it.
ke::Node* GuideLayer::addTipAt(int id, const ke::Vec2& at) {
    auto* label = ke::Label::createWithSystemFont(ReadJson::parseStr(id), "", TIP_FONT_SIZE,
                                                  ke::Size(TIP_WIDTH, TIP_HEIGHT), ke::TextHAlignment::Left,
                                                  ke::TextVAlignment::Center);
    if (!label) return nullptr;
    label->setAnchorPoint({0.0f, 0.5f});
    label->setPosition(at);
    addChild(label, TIP_Z);
    return label;
}

void GuideLayer::placeTipsBg(float y) {
    const float width = m_tipsBg->getContentSize().width;
    // Only the width is stretched; the height stays the picture's own. With a visible width of 960
    // and a picture 800 wide the factor is (960 - 16) / 800 = 1.18. The check avoids dividing by a
    // zero width.
    if (width > 0) m_tipsBg->setScaleX((R() - L() - 2 * TIPS_BG_MARGIN) / width);
    m_tipsBg->setPosition(cx(), y);
}

// Asks a screen with its own remote keys to put its focus on the hole. It does so only while
// keyMode lets OK through to that screen; in the higher modes this layer presses the ring itself
// or holds the key back.
void GuideLayer::offerFocus(ke::Node* host) const {
    if (keyMode > 1) return;
    // The ring goes before the square, and an overlay that shows neither has no point to offer.
    const ke::Node* hole = m_circle->isVisible() ? m_circle : m_square->isVisible() ? m_square : nullptr;
    if (!hole) return;
    // World coordinates, because the screen that answers may lie in another node's space.
    const ke::Vec2 point = convertToWorldSpace(hole->getPosition());
    // A pop-up over the host takes it before the host itself.
    for (ke::Node* child : host->getChildren()) {
        auto* screen = dynamic_cast<GuideFocus*>(child);
        // The first child that finds a control at the point ends the search, so no second screen
        // moves its frame.
        if (screen && screen->focusControlAt(point)) return;
    }
    if (auto* screen = dynamic_cast<GuideFocus*>(host)) screen->focusControlAt(point);
}

// Places the ring, its stencil and the finger for a tap. The ring and the stencil must get the
// same point, or the hole slips out from under its outline.
void GuideLayer::showCircle(const ke::Vec2& at, const ke::Vec2& finger, bool startSmall, int mode) {
    m_circle->setPosition(at);
    m_circleStencil->setPosition(at);
    m_finger->setPosition(finger);
    // Starts all three at the resting scale, so the first beat does not begin from full size.
    if (startSmall) {
        m_circleStencil->setScale(REST_SCALE);
        m_circle->setScale(REST_SCALE);
        m_finger->setScale(REST_SCALE);
    }
    keyMode = mode;
}

void GuideLayer::showSquare(const ke::Vec2& centre, bool swipe) {
    // The clipper lets go of the circle's stencil here; it stays valid for the lines below through
    // the reference taken in init.
    m_clipper->setStencil(m_rectStencil);
    m_circle->setVisible(false);
    m_square->setVisible(true);
    m_square->setPosition(centre);
    m_circleStencil->setVisible(false);
    m_rectStencil->setPosition(centre + RECT_OFFSET);
    // Fixes the finger's size for the swipe, which has no beat to bring it back to the resting
    // scale.
    m_finger->setScale(REST_SCALE);
    if (swipe) {
        m_finger->setPosition(centre + SWIPE_FINGER_OFFSET);
        m_finger->stopActionByTag(TAG_PULSE);
        // Each round puts the finger 75 left of the centre and moves it 180 to the right in 1.5
        // seconds, ending at 105 right of it. The jump back to the start is part of the loop, so
        // the rounds do not drift.
        m_finger->runAction(ke::RepeatForever::create(
            ke::Sequence::create(ke::Place::create(centre + SWIPE_START_OFFSET),
                                 ke::MoveBy::create(SWIPE_SECONDS, SWIPE_DISTANCE))));
    } else {
        m_finger->setPosition(centre + TAP_FINGER_OFFSET);
    }
    // A framed step is carried out with the screen's own keys, so they must pass. This also makes
    // offerFocus take effect.
    keyMode = 1;
}

// Hides the ring, the finger and the stencil but leaves their positions and keyMode alone. The
// stencil goes too, so that no hole is left in the mask without a ring round it.
void GuideLayer::hideCircle() {
    m_circle->setVisible(false);
    m_finger->setVisible(false);
    m_circleStencil->setVisible(false);
}

// Shows an arrow and a panel in place of the hole and the usual tips background. A picture that
// fails to load is left out, and the other still appears.
void GuideLayer::showBanner(const ke::Vec2& arrow, const ke::Vec2& panel) {
    hideCircle();
    m_tipsBg->setVisible(false);
    if (auto* sprite = ke::Sprite::create("guide_arrow.png")) {
        sprite->setPosition(arrow);
        addChild(sprite, 0);
    }
    if (auto* sprite = ke::Sprite::create("guide_tipsbg2.png")) {
        // Kept inside the screen: the banner of the right-hand counter would stand past its edge.
        const float half = sprite->getContentSize().width / 2 + TIPS_BG_MARGIN;
        // With a screen from 0 to 960 and a panel 400 wide, half is 208 and x stays within 208 to
        // 752, so a panel meant for 900 lands at 752. The inner max keeps the upper bound from
        // falling below the lower one, which std::clamp does not allow; a panel too wide for the
        // screen then keeps its left margin.
        sprite->setPosition(std::clamp(panel.x, L() + half, std::max(L() + half, R() - half)), panel.y);
        addChild(sprite, 0);
    }
}

ke::Vec2 GuideLayer::placeOf(const GuideOverlay::Place& place) {
    using Edge = GuideOverlay::Edge;
    // An edge that does not fit the axis counts as the centre. For example, Right and Top with
    // offsets -50 and -30 on a 960 by 540 screen starting at 0 give (910, 510).
    const float x = place.x == Edge::Left ? L() : place.x == Edge::Right ? R() : cx();
    const float y = place.y == Edge::Bottom ? B() : place.y == Edge::Top ? T() : cy();
    return {x + place.dx, y + place.dy};
}

// Builds the overlay from its description. The hole comes first, and the settings that add to it
// or take from it follow.
void GuideLayer::show(const GuideOverlay& overlay) {
    using Hole = GuideOverlay::Hole;
    // A description without a step leaves the stored one unchanged. BattleGuide matches the
    // player's next action against this value, so it decides which reaction can follow.
    if (overlay.step) setStep(*overlay.step);
    switch (overlay.hole) {
        case Hole::None:
            hideCircle();
            break;
        case Hole::Circle:
            showCircle(placeOf(overlay.at), placeOf(overlay.finger), overlay.startSmall, overlay.keyMode);
            break;
        case Hole::Square:
            showSquare(placeOf(overlay.at), overlay.swipe);
            break;
        case Hole::Banner:
            // A banner has no finger, so its description uses that place for the panel.
            showBanner(placeOf(overlay.at), placeOf(overlay.finger));
            break;
        case Hole::Faint:
            hideCircle();
            m_tipsBg->setVisible(false);
            m_mask->setOpacity(FAINT_MASK_OPACITY);
            break;
    }
    for (const GuideOverlay::Tip& tip : overlay.tips) {
        ke::Node* label = addTipAt(tip.id, placeOf(tip.at));
        // The label scales about its left edge, so a scaled tip still starts at the same x.
        if (label && overlay.tipScale != 1) label->setScale(overlay.tipScale);
    }
    if (overlay.backgroundY) placeTipsBg(cy() + *overlay.backgroundY);
    // The ring was placed above and is only hidden now, so its point and keyMode still hold:
    // touches there go through, and the ring's key still presses it.
    if (overlay.hideRingAfter) hideCircle();
    // Zero or less means no timer, and the overlay stays until its owner removes it.
    if (overlay.removeAfter > 0) scheduleOnce(&GuideLayer::removeGuide, overlay.removeAfter);
}

// The entry methods from here on differ only in the description they show. Each is a separate
// method because Entry is a pointer to one, and BattleGuide stores and compares these pointers.
// Its partOf counts any entry it does not name as a building step, so a new bomb, potion or task
// entry has to be added there.
void GuideLayer::toGuideTipesStart() {
    show(GuideOverlays::of(GuideOverlay::Kind::Start));
}

// On level 1 this replaces the start overlay two seconds after it: BattleGuide sets their timers
// to 3 and 5 seconds.
void GuideLayer::toGuideTipesWooditem() {
    show(GuideOverlays::of(GuideOverlay::Kind::WoodItem));
}

void GuideLayer::toGuideTipesWooddefensive() {
    show(GuideOverlays::of(GuideOverlay::Kind::WoodDefensive));
}

void GuideLayer::toGuideTipesFireitem() {
    show(GuideOverlays::of(GuideOverlay::Kind::FireItem));
}

void GuideLayer::toGuideTipesFiredefensive() {
    show(GuideOverlays::of(GuideOverlay::Kind::FireDefensive));
}

void GuideLayer::toGuideTipesUpgradeFiredefensive() {
    show(GuideOverlays::of(GuideOverlay::Kind::UpgradeFireDefensive));
}

// Shown without delay, within the same call that handles the touch on the bar.
void GuideLayer::toGuideTipesShowUpgradeFiredefensive() {
    show(GuideOverlays::of(GuideOverlay::Kind::ShowUpgradeFireDefensive));
}

void GuideLayer::toGuideTipesFiredefensive2() {
    show(GuideOverlays::of(GuideOverlay::Kind::FireDefensive2));
}

void GuideLayer::toGuideTipesIceitem() {
    show(GuideOverlays::of(GuideOverlay::Kind::IceItem));
}

void GuideLayer::toGuideTipesIcedefensive() {
    show(GuideOverlays::of(GuideOverlay::Kind::IceDefensive));
}

// Besides its own trigger, this is what BattleGuide falls back to when the operate panel has
// closed before the next step shows, so the player is asked to tap the bar again.
void GuideLayer::toGuideTipesWooditem2() {
    show(GuideOverlays::of(GuideOverlay::Kind::WoodItem2));
}

void GuideLayer::toGuideTipesWooddefensive2() {
    show(GuideOverlays::of(GuideOverlay::Kind::WoodDefensive2));
}

// BattleGuide counts this as a part of its own, so it waits while an overlay of another part is up
// instead of replacing it.
void GuideLayer::toGuideTipesBomb() {
    show(GuideOverlays::of(GuideOverlay::Kind::Bomb));
}

void GuideLayer::toGuideTipesTask() {
    show(GuideOverlays::of(GuideOverlay::Kind::Task));
}

void GuideLayer::toGuideTipesTaskList() {
    show(GuideOverlays::of(GuideOverlay::Kind::TaskList));
}

void GuideLayer::toGuideTipesTaskContinue() {
    show(GuideOverlays::of(GuideOverlay::Kind::TaskContinue));
}

void GuideLayer::toGuideTipesYaoshui() {
    show(GuideOverlays::of(GuideOverlay::Kind::Yaoshui));
}

// BattleGuide's tables name none of the entries from here to the end. They go through showOn in
// the same way, with any node as host.
void GuideLayer::toGuideNoTouch() {
    show(GuideOverlays::of(GuideOverlay::Kind::NoTouch));
}

void GuideLayer::toGuideTipesPower() {
    show(GuideOverlays::of(GuideOverlay::Kind::Power));
}

void GuideLayer::toGuideTipesStone() {
    show(GuideOverlays::of(GuideOverlay::Kind::Stone));
}

void GuideLayer::toGuideTipesSelect() {
    show(GuideOverlays::of(GuideOverlay::Kind::Select));
}

void GuideLayer::toGuideTipesToStrength() {
    show(GuideOverlays::of(GuideOverlay::Kind::ToStrength));
}

void GuideLayer::toGuideTipesMoreItem() {
    show(GuideOverlays::of(GuideOverlay::Kind::MoreItem));
}

void GuideLayer::toGuideTipesSelectItem1() {
    show(GuideOverlays::of(GuideOverlay::Kind::SelectItem1));
}

void GuideLayer::toGuideTipesSelectItem2() {
    show(GuideOverlays::of(GuideOverlay::Kind::SelectItem2));
}

void GuideLayer::toGuideTipesSelectItem3() {
    show(GuideOverlays::of(GuideOverlay::Kind::SelectItem3));
}

void GuideLayer::toGuideTipesSelectItem4() {
    show(GuideOverlays::of(GuideOverlay::Kind::SelectItem4));
}

void GuideLayer::toGuideTipesEnter() {
    show(GuideOverlays::of(GuideOverlay::Kind::Enter));
}

void GuideLayer::toGuideTipesEnterSelect() {
    show(GuideOverlays::of(GuideOverlay::Kind::EnterSelect));
}

void GuideLayer::toGuideTipesStrengthCrystal() {
    show(GuideOverlays::of(GuideOverlay::Kind::StrengthCrystal));
}

void GuideLayer::toGuideTipesSelectEnergy() {
    show(GuideOverlays::of(GuideOverlay::Kind::SelectEnergy));
}

void GuideLayer::toGuideTipesStrengthEnergy() {
    show(GuideOverlays::of(GuideOverlay::Kind::StrengthEnergy));
}

void GuideLayer::toGuideTipesStrengthClose() {
    show(GuideOverlays::of(GuideOverlay::Kind::StrengthClose));
}

void GuideLayer::toGuideTipesShopClose() {
    show(GuideOverlays::of(GuideOverlay::Kind::ShopClose));
}
