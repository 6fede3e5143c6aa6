#pragma once

#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/scene/Layer.h"
#include "game/navigation/FocusFrame.h"
#include "game/navigation/FocusItems.h"
#include "game/screens/map/MapScroll.h"
#include "game/tutorial/GuideLayer.h"

namespace ke {
class ClippingNode;
class Event;
class Label;
class Menu;
class MenuItemImage;
class Scene;
class Sprite;
class Touch;
}  // namespace ke

struct PackGrantResult;

// The level map of one level set: a tall scrolling picture with the set's 50 level nodes, the
// buttons to the strengthen screen, the shop and the card draw, and the three gift-pack entries.
// An open level opens its preparation pop-up, a locked one offers the unlock pack.
class InGameLayer : public ke::Layer {
  public:
    static constexpr int NODES = 50;
    static constexpr int POPUP_Z = 10;
    static constexpr int GUIDE_TAG = 99;
    static constexpr int GUIDE_Z = 99;
    static constexpr int RESULT_PERFECT = 4;
    static constexpr int RESULT_LOCKED = 5;
    static constexpr float TIP_SPEED = 50;
    // The width of the strip the tips run along, inside the preparation pop-up.
    static constexpr float TIP_WIDTH = 440;
    // The height the top bar covers: the map's top edge stops under it, so level 1 is not hidden there
    // (not on the tutorial's tour, whose rings expect the map's top at the screen's top).
    static constexpr float TOP_BAR_COVER = 115;
    // How long each of the stamina and stone banners stays before the next step.
    static constexpr float BANNER_SECONDS = 2.5f;

    // Focus names.
    static const char* const VIEW_LEVEL;
    static const char* const BTN_QIANGHUA;
    static const char* const BTN_SHOP;
    static const char* const BTN_CHOUKA;
    static const char* const BTN_JIESUO;
    static const char* const BTN_WUXIAN;
    static const char* const BTN_XIANSHI;

    // How the map is entered.
    struct Entry {
        int level = 1;
        bool restartMusic = false;
        bool openPreparationNow = false;
        bool reopenPreparation = false;
        bool openUnlockPack = false;
    };

    static ke::Scene* CreateScene();
    static ke::Scene* CreateScene(bool restartMusic);
    static ke::Scene* CreateScene(int level, bool restartMusic);
    static ke::Scene* CreateScene(int level, bool restartMusic, bool stayClosed);
    static ke::Scene* CreateScene(int level, bool restartMusic, bool, bool openUnlockPack);
    static ke::Scene* CreateScene(const Entry& entry);

    static InGameLayer* create(const Entry& entry);
    ~InGameLayer() override;

    void onEnterTransitionDidFinish() override;

    void select_level_node(bool fromKeys);
    void move(float dy);
    void gameStep2(float dt);
    void check_select_char_and_select();
    void select_item(ke::Node* container, ke::Node* item);
    void setListenerKeyBoard();

    void Menu_strengthen(ke::Ref* sender);
    void Menu_mall(ke::Ref* sender);
    void Menu_card(ke::Ref* sender);
    void menu_kong(ke::Ref* sender);
    void menu_preferential(ke::Ref* sender);
    void menu_deblocking(ke::Ref* sender);
    void menu_foreverprop(ke::Ref* sender);
    void menu_pass(ke::Ref* sender);
    void menu_0(ke::Ref* sender);
    void Call_tips();
    void buildTipClip();

    // The tutorial's steps on the map and on the preparation pop-up over it, each a new overlay.
    // The pop-up's slots lead on to the stamina and stone banners, which give way by themselves
    // to the step on the start button.
    void toGuideTipsNotouch();
    void toGuideTipsSelect(float dt);
    void toGuideTipsMoreitem(float dt);
    void toGuideTipsSelectitem1(float dt);
    void toGuideTipsSelectitem2();
    void toGuideTipsSelectitem3();
    void toGuideTipsSelectitem4();
    void toGuideTipsPower();
    void toGuideTipsStone();
    void toGuideTipsToStrengthen(float dt);
    void toGuideTipsEnter();
    void guideTipsGateOver();
    void delayToGuideTipsSelectitem1();
    // The preparation pop-up has closed: the tip panel and its ticker go with it.
    void hideTips();

    // What tests and state dumps read.
    float getMapY() const { return m_scroll.getMapY(); }
    const MapScroll& getScroll() const { return m_scroll; }
    int getNodeIndex() const { return m_nodeIndex; }
    const char* getFocusName() const { return m_focusName; }
    int getLevelMode() const { return m_levelMode; }
    ke::Node* getMapContainer() const { return m_container; }
    // The button of node 1..50, nullptr outside.
    ke::MenuItemImage* getLevelButton(int node) const;
    // The way back to the title for a player without a Back key.
    ke::MenuItemImage* getHomeButton() const { return m_home; }
    ke::Node* getFocusItem(const char* name) const { return m_items.getItem(name); }
    ke::Node* getFocusFrame() const;
    ke::Sprite* getTipPanel() const { return m_tipPanel; }
    ke::Label* getTipLabel() const { return m_tipLabel; }
    // The node of a level of either set, as this map counts it.
    int nodeOfLevel(int level) const;

  private:
    explicit InGameLayer(const Entry& entry);
    bool init() override;

    void buildMap();
    void buildTopButtons();
    void buildBottomBar();
    void buildLevelNodes();
    void buildLevelNode(int node);
    void buildFrames();
    void buildParticles();
    ke::MenuItemImage* addButton(const char* normal, const char* selected, const ke::Vec2& at, int z,
                                 float scale, void (InGameLayer::*handler)(ke::Ref*), const char* focusName);
    ke::MenuItemImage* makeLevelButton(int level, int result);
    void replaceLevelButton(int level);
    void placeFrameOnNode();
    // The map's part of entering: focus, keys, the host's background and the data point.
    void onenter();
    bool gateTutorialRuns() const;

    void onKeyPressed(int keyCode, ke::Event* event);
    void onKeyReleased(int keyCode, ke::Event* event);
    void onBackKey();
    void nextButton();
    void focusOn(const char* name);

    bool onTouchBegan(ke::Touch* touch, ke::Event* event);
    void onTouchMoved(ke::Touch* touch, ke::Event* event);
    void onTouchEnded(ke::Touch* touch, ke::Event* event);

    void openUnlockPack();
    void onUnlockGranted(const PackGrantResult& result);
    void openPreparation(int level);
    void removeGuide();
    void showGuideStep(GuideLayer::Entry entry, bool removeOld);

    Entry m_entry;
    ke::Size m_visibleSize;
    MapScroll m_scroll;
    int m_levelMode = 1;
    int m_nodeIndex = 1;
    const char* m_focusName = nullptr;
    ke::Node* m_container = nullptr;
    ke::Menu* m_levelMenus[NODES + 1] = {};
    ke::MenuItemImage* m_levelButtons[NODES + 1] = {};
    ke::Sprite* m_tipPanel = nullptr;
    ke::MenuItemImage* m_home = nullptr;
    ke::Label* m_tipLabel = nullptr;
    ke::ClippingNode* m_tipClip = nullptr;
    std::unique_ptr<FocusFrame> m_focus;
    FocusItems m_items;
    bool m_reopenPreparation = false;
    bool m_openUnlockPack = false;
    bool m_listenersAdded = false;
    bool m_enteredAtGate = false;
};
