#pragma once

#include "engine/scene/Node.h"

namespace ke {

// Shows its children only where its stencil node draws (or, inverted, everywhere else). The
// stencil need not be in the tree: it is drawn in the clipping node's space and runs its actions
// while the clipping node is in a running scene. What counts is where the stencil draws, not its
// colour, so an invisible polygon clips as well as a visible one; with an alpha threshold below 1
// a picture stencil is shaped by its own transparency instead of its whole quad.
class ClippingNode : public Node {
  public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    bool init() override;
    bool init(Node* stencil);

    Node* getStencil() const { return _stencil; }
    void setStencil(Node* stencil);
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

  private:
    bool stencilIsOutsideTree() const;

    Node* _stencil = nullptr;
    bool _inverted = false;
    float _alphaThreshold = 1;
    bool _stencilEntered = false;
};

}  // namespace ke
