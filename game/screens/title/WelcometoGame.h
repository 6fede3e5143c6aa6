#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Scene.h"
#include "game/packs/Package_pop.h"
#include "game/screens/title/TitleControl.h"
#include "game/screens/title/TitleFocusFrame.h"

namespace ke {
class Event;
class MenuItem;
class MenuItemImage;
}  // namespace ke
class MorvikMenu;
class VolumeSlider;

// The title screen: the two level sets, the folding settings panel (sound, music, help), the
// host's account page and the way out. Building it also runs the save's day pass and, on the very
// first visit, starts the tutorial.
class WelcometoGame : public ke::Scene {
  public:
    static constexpr int GUIDE_TAG = 99;
    static constexpr int GUIDE_Z = 99;
    // The child name of the "off" mark on a sound or music switch (a menu item's tags name its pictures).
    static constexpr const char* OFF_MARK_NAME = "off";
    static constexpr float PANEL_SLIDE = 300;
    // The child name of the account panel the account button opens.
    static constexpr const char* ACCOUNT_PANEL = "account";

    static WelcometoGame* CreateScene() { return CreateScene(false); }
    // With `withMusic` the title music starts as the screen is built.
    static WelcometoGame* CreateScene(bool withMusic);
    // The pictures the title decodes first, in the order it asks for them.
    static std::vector<std::string> firstPictures();
    // The second flag changes nothing; start-up passes it.
    static WelcometoGame* CreateScene(bool withMusic, bool) { return CreateScene(withMusic); }

    void Menu_intothegame(ke::Ref* sender);
    void Menu_set_up(ke::Ref* sender);
    void Menu_sound(ke::Ref* sender);
    void Menu_music(ke::Ref* sender);
    void Menu_wenhao(ke::Ref* sender);
    void Menu_account1(ke::Ref* sender);
    void Menu_exit(ke::Ref* sender);
    void on_exit();

    // Focus on a menu item (a level set or a panel switch) or on a focus button; nullptr clears the
    // focus and hides the frame.
    void requestFocusView(ke::MenuItem* item);
    void requestFocusView2(MorvikMenu* button);
    void setListenerKeyBoard();

    // The tutorial's level-set step, half a second after the tutorial offer was taken.
    void toGuideTipsEnterSelect(float delay);
    void delayToGuideTipsModeSelect1();

    TitleControl getFocus() const { return m_focused; }
    bool isPanelOpen() const { return m_panelOpen; }
    bool getSoundOn() const { return m_soundOn; }
    bool getMusicOn() const { return m_musicOn; }
    ke::Node* getPanel() const { return m_panel; }
    ke::Node* getFocusFrame() const;
    // The node of a control, nullptr for None or a missing picture.
    ke::Node* getControl(TitleControl control) const;
    // Whether the switch of `control` (Sound or Music) carries its "off" mark.
    bool hasOffMark(TitleControl control) const;
    // The volume slider under the Sound or Music switch, nullptr for any other control.
    VolumeSlider* getVolumeSlider(TitleControl control) const;
    // The level of the map the last level-set press opened, 0 before any.
    int getLevelOpened() const { return m_levelOpened; }

  private:
    WelcometoGame() = default;
    bool initWithMusic(bool withMusic);
    void buildBackground();
    void buildLevelSets();
    void buildCorner();
    void buildPanel();
    void buildVolumeSliders();
    void startTutorialOnFirstVisit();
    void setSwitchesEnabled(bool enabled);
    static void setOffMark(ke::Node* control, bool shown);
    ke::Vec2 panelPosition(bool open) const;
    void openPack(int kind, Package_pop::GrantedCallback onGranted);
    static void switchOnEveryGuide();
    void focus(TitleControl control);
    void press(TitleControl control);
    void onKeyPressed(int keyCode, ke::Event* event);
    void onKeyReleased(int keyCode, ke::Event* event);

    ke::Size m_visibleSize;
    ke::MenuItemImage* m_levelSet1 = nullptr;
    ke::MenuItemImage* m_levelSet2 = nullptr;
    ke::MenuItemImage* m_sound = nullptr;
    ke::MenuItemImage* m_music = nullptr;
    MorvikMenu* m_exit = nullptr;
    MorvikMenu* m_setUp = nullptr;
    MorvikMenu* m_account = nullptr;
    MorvikMenu* m_help = nullptr;
    VolumeSlider* m_soundVolume = nullptr;
    VolumeSlider* m_musicVolume = nullptr;
    ke::Node* m_panel = nullptr;
    std::unique_ptr<TitleFocusFrame> m_frame;
    TitleControl m_focused = TitleControl::None;
    bool m_panelOpen = false;
    bool m_soundOn = false;
    bool m_musicOn = false;
    bool m_leaving = false;
    int m_levelOpened = 0;
};
