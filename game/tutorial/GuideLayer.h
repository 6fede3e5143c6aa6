#pragma once

#include <string>

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "game/data/GuideSteps.h"
#include "game/tutorial/GuideOverlay.h"

namespace ke {
class ClippingNode;
class DrawNode;
class Event;
class EventListenerTouchOneByOne;
class LayerColor;
class Sprite;
class Touch;
}  // namespace ke

// One step of the tutorial laid over a screen: a dark mask with a hole over the control to use
// next, a pulsing ring or frame around it, a pointing finger and the instruction text. Touches pass
// only inside the hole; the remote's keys press the highlighted control as the step's key mode says.
class GuideLayer : public ke::Layer {
  public:
    static constexpr int TAG = 99;
    static constexpr int Z = 99;
    static constexpr int TAG_PULSE = 1;

    using Entry = void (GuideLayer::*)();

    static GuideLayer* create();
    // A new overlay as `host`'s child at z 99 with tag 99, laid out by the step `entry`.
    static GuideLayer* showOn(ke::Node* host, Entry entry);
    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(ke::Touch* touch, ke::Event* event);
    void onTouchMoved(ke::Touch* touch, ke::Event* event);
    void onTouchEnded(ke::Touch* touch, ke::Event* event);
    void onKeyPressed(int keyCode, ke::Event* event);
    void onKeyReleased(int keyCode, ke::Event* event);

    void toGuideTipesStart();
    void toGuideTipesWooditem();
    void toGuideTipesWooddefensive();
    void toGuideTipesFireitem();
    void toGuideTipesFiredefensive();
    void toGuideTipesUpgradeFiredefensive();
    void toGuideTipesShowUpgradeFiredefensive();
    void toGuideTipesFiredefensive2();
    void toGuideTipesIceitem();
    void toGuideTipesIcedefensive();
    void toGuideTipesWooditem2();
    void toGuideTipesWooddefensive2();
    void toGuideTipesBomb();
    void toGuideTipesTask();
    void toGuideTipesTaskList();
    void toGuideTipesTaskContinue();
    void toGuideTipesYaoshui();
    void toGuideNoTouch();
    void toGuideTipesPower();
    void toGuideTipesStone();
    void toGuideTipesSelect();
    void toGuideTipesToStrength();
    void toGuideTipesMoreItem();
    void toGuideTipesSelectItem1();
    void toGuideTipesSelectItem2();
    void toGuideTipesSelectItem3();
    void toGuideTipesSelectItem4();
    void toGuideTipesEnter();
    void toGuideTipesEnterSelect();
    void toGuideTipesStrengthCrystal();
    void toGuideTipesSelectEnergy();
    void toGuideTipesStrengthEnergy();
    void toGuideTipesStrengthClose();
    void toGuideTipesShopClose();

    void removeGuide(float dt);
    void setListenerKeyBoard();

    int getKeyMode() const { return keyMode; }
    ke::ClippingNode* getClipper() const { return m_clipper; }
    ke::LayerColor* getMask() const { return m_mask; }
    ke::DrawNode* getCircleStencil() const { return m_circleStencil; }
    ke::DrawNode* getRectStencil() const { return m_rectStencil; }
    ke::Sprite* getCircle() const { return m_circle; }
    ke::Sprite* getSquare() const { return m_square; }
    ke::Sprite* getFinger() const { return m_finger; }
    ke::Sprite* getTipsBg() const { return m_tipsBg; }

  private:
    GuideLayer() = default;
    ~GuideLayer() override;

    // A step that rings a round control; `startSmall` starts the ring, stencil and finger at the
    // pulse's resting scale instead of letting the first pulse shrink them.
    void showCircle(const ke::Vec2& at, const ke::Vec2& finger, bool startSmall, int mode);
    // A step that frames a lattice point; `swipe` demonstrates the placing drag instead of a tap.
    void showSquare(const ke::Vec2& centre, bool swipe);
    void hideCircle();
    void showBanner(const ke::Vec2& arrow, const ke::Vec2& panel);
    // Lays the overlay out as its row of the table says.
    void show(const GuideOverlay& overlay);
    static ke::Vec2 placeOf(const GuideOverlay::Place& place);
    ke::Node* addTipAt(int id, const ke::Vec2& at);
    void placeTipsBg(float y);
    // Hands the hole to a screen that keeps its keys under this step: `host` or one of its children.
    void offerFocus(ke::Node* host) const;
    bool pressesCircle(int keyCode) const;
    void setStep(GUIDE_STEPS step);

    ke::EventListenerTouchOneByOne* m_touchListener = nullptr;
    ke::ClippingNode* m_clipper = nullptr;
    ke::LayerColor* m_mask = nullptr;
    ke::DrawNode* m_circleStencil = nullptr;
    ke::DrawNode* m_rectStencil = nullptr;
    ke::Sprite* m_circle = nullptr;
    ke::Sprite* m_square = nullptr;
    ke::Sprite* m_finger = nullptr;
    ke::Sprite* m_tipsBg = nullptr;
    int keyMode = 1;
};
