/*
 * Draws a subtree through a mask made by another node, which this node retains and may have to
 * drive through the scene life cycle itself. A flag records whether this node was the one that
 * entered the stencil, and the enter, exit and replacement code passes events on only then, so a
 * stencil that is also a child does not get them twice. Drawing runs in a fixed order: mask,
 * content, closing call.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace ke {

ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    return autoreleased(node, node->init(stencil));
}

ClippingNode::~ClippingNode() {
    if (_stencil) _stencil->release();
}

bool ClippingNode::init() {
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

bool ClippingNode::stencilIsOutsideTree() const {
    return _stencil && _stencil->getParent() == nullptr;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil) return;
    if (stencil) stencil->retain();
    if (_stencil) {
        // Only a stencil entered from here is exited here; one running as part of the tree is left
        // to its parent.
        if (_stencilEntered) {
            _stencil->onExitTransitionDidStart();
            _stencil->onExit();
        }
        _stencil->release();
    }
    _stencil = stencil;
    _stencilEntered = false;
    if (_stencil && isRunning() && !_stencil->isRunning()) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
        _stencilEntered = true;
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // A stencil that is also a child has entered with the other children.
    if (_stencil && !_stencil->isRunning()) {
        _stencil->onEnter();
        _stencilEntered = true;
    }
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencilEntered) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (_stencilEntered) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    // Clearing the flag keeps a later setStencil() from exiting the same stencil again.
    if (_stencilEntered) {
        _stencil->onExit();
        _stencilEntered = false;
    }
    Node::onExit();
}

void ClippingNode::cleanup() {
    // A stencil with a parent is left to that parent's cleanup.
    if (stencilIsOutsideTree()) _stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!isVisible()) return;
    if (!_stencil) {
        Node::visit(renderer, parentToWorld, parentDirty);
        return;
    }
    // Node::visit() takes the parent's transform, but the stencil needs this node's own, so it is
    // worked out here. The stencil is always visited as dirty because parentDirty says nothing of
    // a change to this node itself.
    const AffineTransform nodeToWorld = getNodeToParentTransform().then(parentToWorld);
    renderer.beginStencil(_alphaThreshold);
    _stencil->visit(renderer, nodeToWorld, true);
    renderer.beginStencilledContent();
    Node::visit(renderer, parentToWorld, parentDirty);
    renderer.endStencil(_inverted);
}

}  // namespace ke
