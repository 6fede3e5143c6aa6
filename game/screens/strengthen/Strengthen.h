#pragma once

#include <memory>

#include "engine/scene/Layer.h"
#include "game/data/GuideSteps.h"
#include "game/tutorial/GuideLayer.h"
#include "game/screens/strengthen/StrengthenFocus.h"
#include "game/screens/strengthen/StrengthenGrades.h"
#include "game/screens/strengthen/StrengthenStatusRows.h"

namespace ke {
class Event;
class EventListenerTouchOneByOne;
class MenuItem;
class Scene;
}  // namespace ke

struct PackGrantResult;
class GoldCounterLayer;
class StrengthenPanel;

// The screen on which the player raises the crystal and the energy supply of the battle, a grade
// at a time, with gold and chips. One object is shown at a time; two tabs switch between them.
// When gold or chips run short the matching gift pack opens instead of the upgrade.
class Strengthen : public ke::Layer {
  public:
    static constexpr int CRYSTAL = StrengthenGrades::CRYSTAL;
    static constexpr int ENERGY = StrengthenGrades::ENERGY;

    // The tab items: each tab has a selected and a not-selected look at the same place.
    static constexpr int TAG_CRYSTAL_ON = 11;
    static constexpr int TAG_CRYSTAL_OFF = 12;
    static constexpr int TAG_ENERGY_ON = 13;
    static constexpr int TAG_ENERGY_OFF = 14;
    // The chip "+" carries the object it buys chips for.
    static constexpr int TAG_ADD_CRYSTAL = 2;
    static constexpr int TAG_ADD_ENERGY = 3;
    // A pack opened by the upgrade button, which the tutorial may take away.
    static constexpr int TAG_UPGRADE_PACK = 98;
    static constexpr int TAG_GUIDE = 99;
    static constexpr int Z_PACK = 10;
    static constexpr int Z_GUIDE = 99;

    // The gift packs this screen opens.
    static constexpr int PACK_GOLD = 8;
    static constexpr int PACK_CRYSTAL_CHIPS = 12;
    static constexpr int PACK_ENERGY_CHIPS = 18;

    static constexpr float ENTER_FADE_SECONDS = 1.0f;
    static constexpr float CLOSE_SECONDS = 0.3f;

    // Focus names.
    static constexpr const char* FOCUS_CRYSTAL_TAB = "shuijing_anniu";
    static constexpr const char* FOCUS_ADD = "shuipian_anniu";
    static constexpr const char* FOCUS_ENERGY_TAB = "nengliang_anniu";
    static constexpr const char* FOCUS_UPGRADE = "qianghua_anniu";

    // From the level map: closing goes back to the last level played.
    static ke::Scene* CreateScene();
    // From the preparation pop-up of `level`: closing goes back to the map with that pop-up open.
    static ke::Scene* CreateScene(int level);
    // From the result screen; starts the screens' background music.
    static ke::Scene* CreateScene(bool fromResult);

    static Strengthen* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void Menu_obj_change(ke::Ref* sender);
    void Menu_add(ke::Ref* sender);
    void Menu_str_button(ke::Ref* sender);
    void Menu_Close_button(ke::Ref* sender);

    void toGuideTipsStrengthCrystal();
    void toGuideTipsStrengthEnergy();
    void toGuideTipsSelectEnergy();
    void toGuideTipsStrengthClose();

    void setListenerKeyBoard();
    void check_select_char_and_select();
    void select_item(ke::Node* container, ke::Node* item);

    int getShownObject() const { return m_shownObject; }
    int getGrade(int object) const { return object == ENERGY ? m_energyGrade : m_crystalGrade; }
    int getReturnLevel() const { return m_returnLevel; }
    void setReturnLevel(int level) { m_returnLevel = level; }
    bool isGoldEnough(int object) const { return m_status->isEnough(object, StrengthenStatusRows::GOLD); }
    bool isChipEnough(int object) const { return m_status->isEnough(object, StrengthenStatusRows::CHIP); }

    StrengthenPanel* getPanel(int object) const { return object == ENERGY ? m_energyPanel : m_crystalPanel; }
    const StrengthenStatusRows& getStatusRows() const { return *m_status; }
    ke::MenuItem* getTabItem(int tag) const;
    ke::MenuItem* getAddItem() const { return m_addItem; }
    ke::MenuItem* getUpgradeItem() const { return m_upgradeItem; }
    ke::MenuItem* getCloseItem() const { return m_closeItem; }
    GoldCounterLayer* getGoldCounter() const { return m_goldCounter; }
    const StrengthenFocus& getFocus() const { return *m_focus; }

  private:
    Strengthen() = default;

    static ke::Scene* sceneWith(int returnLevel);

    void loadAtlases();
    void addBackground();
    void addTabs();
    ke::MenuItem* addTab(const char* picture, float y, int tag, int menuZ, bool visible);
    void addChipButton();
    void addUpgradeButton();
    void buildFocus();

    void show(int object);
    void refreshShown();
    void addGoldTotal();
    void showGold();
    void openPack(int kind, int tag);
    void onPackGranted(const PackGrantResult& result);
    void upgrade(StrengthenGrades& grades, int grade);
    void showGuideStep(GuideLayer::Entry entry, bool removesPack, bool removesGuide);
    bool isGateTutorialAt(GUIDE_STEPS step) const;

    void onKeyPressed(int keyCode, ke::Event* event);
    void onKeyReleased(int keyCode, ke::Event* event);

    int m_shownObject = CRYSTAL;
    int m_crystalGrade = StrengthenGrades::FIRST_GRADE;
    int m_energyGrade = StrengthenGrades::FIRST_GRADE;
    int m_returnLevel = 0;
    bool m_closing = false;

    StrengthenPanel* m_crystalPanel = nullptr;
    StrengthenPanel* m_energyPanel = nullptr;
    std::unique_ptr<StrengthenStatusRows> m_status;
    ke::MenuItem* m_tabs[4] = {};
    ke::MenuItem* m_addItem = nullptr;
    ke::MenuItem* m_upgradeItem = nullptr;
    ke::MenuItem* m_closeItem = nullptr;
    GoldCounterLayer* m_goldCounter = nullptr;
    ke::EventListenerTouchOneByOne* m_touches = nullptr;
    std::unique_ptr<StrengthenFocus> m_focus;
};
