/*
 * Keeps a tree of nodes with their order, geometry, colour and life cycle, and draws it. Attaching
 * a child puts it in draw order, hands it any cascading colour and opacity and, under a running
 * parent, sends it the enter events; detaching sends the exit events before letting go. Geometry
 * setters mark the transform stale, and matrices are worked out again when asked for or when visit
 * walks the tree. Actions and timers are held by shared managers under the node's address, so
 * pausing, cleanup and destruction go through those.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"

namespace ke {

namespace {
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// Treats 255 as 1, so multiplying by 255 changes nothing. The division drops the fraction: 128 by
// 128 gives 16384 / 255 = 64. The product is formed as an int and cannot overflow.
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(a * b / 255);
}
}  // namespace

Node::Node()
    : _scheduler(Director::getInstance()->getScheduler()),
      _actionManager(Director::getInstance()->getActionManager()),
      _eventDispatcher(Director::getInstance()->getEventDispatcher()) {}

Node* Node::create() {
    auto* node = new Node();
    return autoreleased(node, node->init());
}

bool Node::init() {
    return true;
}

Node::~Node() {
    if (_userObject) _userObject->release();
    // Children held elsewhere may outlive this node and must not keep a pointer to it.
    for (Node* child : _children) child->_parent = nullptr;
    _eventDispatcher->removeEventListenersForTarget(this);
    _actionManager->removeAllActionsFromTarget(this);
    // The scheduled update captures this node by raw pointer, so it must not stay registered.
    _scheduler->unscheduleAllForTarget(this);
}

// Children

void Node::addChild(Node* child) {
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child || child->_parent || child == this) return;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Checked before the tag is written, so a refused child, whether already parented or this node
    // itself, is left unchanged.
    if (!child || child->_parent || child == this) return;
    child->_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child || child->_parent || child == this) return;
    child->_name = name;
    insertChild(child, localZOrder);
}

// Callers have checked that the child has no parent. Its place in the list, its parent and its
// inherited colour and opacity are set before onEnter, so code run there sees it fully attached.
void Node::insertChild(Node* child, int localZOrder) {
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival();
    _children.insert(drawIndexFor(localZOrder), child);
    child->_parent = this;
    // The child's own transform may be unchanged, but its world transform now depends on a new
    // parent.
    child->_worldDirty = true;
    if (_cascadeOpacity) child->updateDisplayedOpacity(_displayedOpacity);
    if (_cascadeColor) child->updateDisplayedColor(_displayedColor);
    // Under a parent that is not running the child waits, and enters when the parent does.
    if (_running) {
        child->onEnter();
        if (_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) return;
    detachChild(child, cleanup);
}

// The child may die in the final erase, so everything that touches it comes first.
void Node::detachChild(Node* child, bool cleanup) {
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its actions and timers, paused by onExit if it was running,
    // so they can go on once it is added again.
    if (cleanup) child->cleanup();
    child->_parent = nullptr;
    _children.eraseObject(child);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node may be gone when the call returns.
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    Vector<Node*> children;
    // With the list swapped out, callbacks that add or remove children work on the member list and
    // cannot disturb this loop.
    children.swap(_children);
    for (Node* child : children) {
        if (_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->_parent = nullptr;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) return;
    // Held while out of the list, which would otherwise let go of it.
    child->retain();
    _children.eraseObject(child);
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival();
    _children.insert(drawIndexFor(localZOrder), child);
    child->release();
}

// The newest arrival goes behind every child of its z or less, which keeps the list in draw order.
size_t Node::drawIndexFor(int localZOrder) const {
    // Needs a list already sorted by z. Among z values -1, 0, 0, 2 a new 0 gets index 3, after its
    // equals and before the 2.
    const auto at = std::upper_bound(_children.begin(), _children.end(), localZOrder,
                                     [](int z, const Node* child) { return z < child->_localZOrder; });
    return static_cast<size_t>(at - _children.begin());
}

void Node::setLocalZOrder(int z) {
    if (_parent) {
        // The parent must move the node in its list; changing the field alone would break the
        // sorting that drawIndexFor and visit rely on.
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

void Node::setUserObject(Ref* object) {
    // Retained before the old one is released, so setting the same object again cannot destroy it
    // in between.
    if (object) object->retain();
    if (_userObject) _userObject->release();
    _userObject = object;
}

// Geometry

void Node::setPosition(const Vec2& position) {
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

// Colour and opacity

void Node::setOpacity(uint8_t opacity) {
    _opacity = opacity;
    // Only a cascading parent dims its children; 255 means no influence. The requested value stays
    // in _opacity, so undoing a parent's fade loses nothing.
    uint8_t parentOpacity = _parent && _parent->_cascadeOpacity ? _parent->_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    _displayedOpacity = multiply(_opacity, parentOpacity);
    if (_cascadeOpacity) cascadeOpacity();
}

void Node::cascadeOpacity() {
    for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setColor(const Color3B& color) {
    _color = color;
    Color3B parentColor = _parent && _parent->_cascadeColor ? _parent->_displayedColor : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor = Color3B(multiply(_color.r, parentColor.r), multiply(_color.g, parentColor.g),
                              multiply(_color.b, parentColor.b));
    if (_cascadeColor) cascadeColor();
}

void Node::cascadeColor() {
    for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacity == enabled) return;
    _cascadeOpacity = enabled;
    if (enabled) {
        cascadeOpacity();
    } else {
        // The children still show the old product; 255 brings them back to their own opacity.
        for (Node* child : _children) child->updateDisplayedOpacity(255);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColor == enabled) return;
    _cascadeColor = enabled;
    if (enabled) {
        cascadeColor();
    } else {
        for (Node* child : _children) child->updateDisplayedColor(Color3B::WHITE);
    }
}

// Transforms

// Anchor to origin, scale, rotate clockwise, then move to the position, written out in one step
// because it runs for every moved node every frame.
const AffineTransform& Node::getNodeToParentTransform() const {
    if (!_transformDirty) return _transform;
    float cs = 1, sn = 0;
    if (_rotation != 0) {
        // Negated because degrees run clockwise, while a positive angle turns counterclockwise
        // with y up. At 90 degrees cs is 0 and sn is -1, which takes (1, 0) to (0, -1).
        float radians = -_rotation * std::numbers::pi_v<float> / 180;
        cs = std::cos(radians);
        sn = std::sin(radians);
    }
    AffineTransform& t = _transform;
    t.a = cs * _scaleX;
    t.b = sn * _scaleX;
    t.c = -sn * _scaleY;
    t.d = cs * _scaleY;
    // The anchor point has to land on the position. Size 100 by 50, a middle anchor, position
    // (200, 100) and scale 2 without rotation give tx = 200 - 2 * 50 = 100 and ty = 100 - 2 * 25 =
    // 50. With the anchor ignored, the position is where the origin goes.
    Vec2 anchor = _ignoreAnchorPointForPosition ? Vec2::ZERO : getAnchorPointInPoints();
    t.tx = _position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = _position.y - (t.b * anchor.x + t.d * anchor.y);
    _transformDirty = false;
    return _transform;
}

// Walks up to the root each time instead of using _nodeToWorld, which is refreshed during a visit
// and can lag behind changes made since.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent)
        transform = transform.then(p->getNodeToParentTransform());
    return transform;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(Vec2::ZERO, _contentSize));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// Measured from the anchor even if positioning ignores it: with size 100 by 50 and a middle
// anchor, node point (60, 30) becomes (10, 5).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

// Life cycle

void Node::onEnter() {
    // Reset so that a child added before the transition ends is not told early that it has
    // finished.
    _transitionFinished = false;
    for (size_t i = 0; i < _children.size(); ++i) _children.at(i)->onEnter();
    resume();
    _running = true;
}

void Node::onEnterTransitionDidFinish() {
    _transitionFinished = true;
    for (size_t i = 0; i < _children.size(); ++i) _children.at(i)->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (size_t i = 0; i < _children.size(); ++i) _children.at(i)->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    _running = false;
    for (size_t i = 0; i < _children.size(); ++i) _children.at(i)->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (size_t i = 0; i < _children.size(); ++i) _children.at(i)->cleanup();
}

// Actions

Action* Node::runAction(Action* action) {
    // Passing _paused makes an action started on a paused node wait for resume.
    _actionManager->addAction(action, this, _paused);
    return action;
}

void Node::stopAction(Action* action) {
    _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    _actionManager->removeAllActionsByTag(tag, this);
}

void Node::stopAllActions() {
    _actionManager->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return _actionManager->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return _actionManager->getNumberOfRunningActionsInTarget(this);
}

// Scheduling

void Node::scheduleUpdateWithPriority(int priority) {
    _scheduler->scheduleUpdate(this, priority, _paused, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    _scheduler->unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    _scheduler->schedule(std::move(callback), this, interval, repeat, delay, _paused, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    _scheduler->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return _scheduler->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    _scheduler->unscheduleAllForTarget(this);
}

// Stops this node's own timers and actions; its children are not paused by it.
void Node::pause() {
    _paused = true;
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
}

void Node::resume() {
    _paused = false;
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
}

// Drawing

bool Node::updateNodeToWorld(const AffineTransform& parentToWorld, bool parentDirty) {
    // A world matrix goes stale through the node's own change or an ancestor's, so the result is
    // returned for visit to pass down. A branch where nothing moved keeps its cached matrices.
    bool dirty = parentDirty || _worldDirty;
    if (dirty) _nodeToWorld = getNodeToParentTransform().then(parentToWorld);
    _worldDirty = false;
    return dirty;
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!_visible) return;
    bool dirty = updateNodeToWorld(parentToWorld, parentDirty);
    // Relies on the list being sorted by z. Since i carries over into the second loop, children of
    // z -1, 0 and 3 give the order -1, this node, 0, 3.
    size_t i = 0;
    for (; i < _children.size() && _children.at(i)->_localZOrder < 0; ++i) {
        _children.at(i)->visit(renderer, _nodeToWorld, dirty);
    }
    draw(renderer, _nodeToWorld);
    for (; i < _children.size(); ++i) _children.at(i)->visit(renderer, _nodeToWorld, dirty);
}

}  // namespace ke
