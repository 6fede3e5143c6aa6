#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "game/battle/BattleClock.h"
#include "game/battle/BattleState.h"
#include "game/battle/BattleTasks.h"
#include "game/battle/GameFlags.h"
#include "game/data/LevelSetting.h"

namespace ke {
class Label;
class Menu;
class MenuItemImage;
class ParticleSystem;
class Ref;
class Sprite;
}  // namespace ke
class BattleHud;
class HpProgress;

// The battle's controller and its heads-up display: the clock, the crystal's hit points, the energy
// that pays for bars, the three tasks and their stars, freezing, double speed and the end of the level.
// Created last by the battle scene; every other battle class reaches it through GameScene.
class ItemManager : public ke::Layer {
  public:
    // Tags of the nodes other code looks for.
    static constexpr int TAG_PAUSE_SHADE = 31;
    static constexpr int TAG_POP = 18;
    // Action tags of the HUD's pulses.
    static constexpr int TAG_TIME_PULSE = 100;

    static ItemManager* create();
    ~ItemManager() override;
    bool init() override;

    virtual int getCrystalHp() const { return crystalHp; }
    virtual int getMaxCrystalHp() const { return maxCrystalHp; }
    virtual int getEnergyHp() const { return energyHp; }
    virtual int getMaxEnergyHp() const { return maxEnergyHp; }
    virtual bool getIsSpeedUp() const { return isSpeedUp; }
    virtual int getBrokenFraiseCount() const { return brokenFraiseCount; }
    virtual void setBrokenFraiseCount(int count) { brokenFraiseCount = count; }
    virtual int getUpspeedCount() const { return upspeedCount; }
    virtual void setUpspeedCount(int count) { upspeedCount = count; }
    virtual int getUsebombCount() const { return usebombCount; }
    virtual void setUsebombCount(int count) { usebombCount = count; }
    virtual bool getIsExistEnemy() const { return isExistEnemy; }
    virtual void setIsExistEnemy(bool exist) { isExistEnemy = exist; }
    virtual bool getIsWingOpen() const { return isWingOpen; }
    virtual void setIsWingOpen(bool open) { isWingOpen = open; }
    // Enemies and obstacles stand: the pause button, the end of the crystal or the time, a tutorial step.
    bool getIsEnemyPaused() const { return m_state.enemiesFrozen(); }
    // The tutorial freezes the enemies without the pause shade, and lets them go again.
    void setIsEnemyPaused(bool paused);
    bool getIsLevelWon() const { return m_state.won(); }
    // The wave spawner found the last wave gone; a win is never taken back.
    void setIsLevelWon(bool won);
    // The battle's phase; every control asks it whether it takes an input.
    const BattleState& getState() const { return m_state; }
    bool takes(BattleInput input) const { return m_state.takes(input); }
    // Moves the battle on by `event` and brings the freeze, the pause button, the bomb button and the
    // time scale in line with the new phase; false, changing nothing, when the phase refuses it.
    bool changeState(BattleEvent event, int offerKind = 0);
    bool getIsCrystalDefend() const { return isCrystalDefend; }
    LevelSetting* getLevelSetting() const { return levelSetting; }
    const BattleClock& getClock() const { return m_clock; }
    const BattleTasks& getTasks() const { return m_tasks; }
    int getWinTaskId() const { return m_winTaskId; }
    int getTaskCount() const { return m_tasks.getTaskCount(); }
    int getWaveShown() const { return m_wave; }
    // The screen the battle is waiting for ("" while it plays): "pack:KIND" or "result:TYPE".
    const std::string& getAwaitedScreen() const { return m_awaitedScreen; }

    void reduceCrystalHp(int damage);
    void plusEnergyHp(int amount, const ke::Vec2& from);
    void showEnergyAnim();
    void reduceEnergyHp(int amount);
    void setEnergyProgress(int value);
    void energyShortWarning();
    // The lattice picture, shown while a bar is dragged over the field.
    void showLattice(bool show);
    void updatePC(int wave, int unused = 0);
    void completeTask(int id);
    void runWinStar();
    void upStarAnim();
    void endStarAnim();

    void operateAllSchedulerAndActions(ke::Node* node, GAME_FLAG flag);
    void gamePause();
    void gameResume();
    void pauseEnemy();
    void removePauseEnemy(bool resume);
    void changePauseButton();
    void toEndLyaer(GAME_END_TYPE type);
    void gameRevival();
    void plusTime();
    void toGameSpeed(bool on);

    void startSound(float dt);
    void startTime(float dt);
    void updatePerSecond(float dt);
    void updatePer3Second(float dt);
    void crystalAttack(float dt);
    void gameOver(float dt);
    void removeCrystalDefend(float dt);
    void timeEndToGameover();
    void startSand(float dt);
    void openWing(bool open);
    void runOpenWing();
    void update(float dt) override;

    // The player's buttons and key navigation (BattleHud); the lattice, the obstacles and the packs
    // reach the operate panel, the crystal and the bomb count through these.
    BattleHud* getHud() const { return m_hud.get(); }
    void showOperateButton(ke::Node* unit, const ke::Vec2& at);
    void hideOperateButton();
    void hideOperateButtonIfDead(ke::Node* unit);
    void bombUpdate2();
    // A potion: the crystal back to full.
    void fillCrystalHp();
    // Adds a pack of `kind` to the layer and records it as the screen the battle waits for.
    void openPack(int kind, int z, int tag);
    // The pack of `kind` has been confirmed or declined: unless that opened another screen, the battle
    // waits for nothing any more.
    void packAnswered(int kind);

  private:
    ItemManager() = default;

    void buildClock();
    void buildWaveDisplay();
    void buildStars();
    void buildEnergy();
    void buildCrystal();
    void buildWarnings();
    void buildButtons();
    void startResources();
    void showStartTip();
    void startWeather();
    void showClock();
    void showShortCrystalWarning();
    void destroyCrystal();
    void operateAllShark(ke::Node* node, ke::Node* spared);
    void applyState();
    static void walkFreeze(ke::Node* node, GAME_FLAG flag);
    void freezeField(bool enemies, bool lattice);
    void reassertField();
    void showShade(bool shown);
    void flyStar(int slot);
    // The menu button's dot and the count of the two tracked tasks still open.
    void showOpenTasks();
    static constexpr int TRACKED_TASKS = 2;
    void showPauseButton(bool paused);
    void setButtonsEnabled(bool enabled);
    void updatePotionGlow();
    void playWings(bool stayOpen);
    void menuCallback(ke::Ref* sender);
    ke::Sprite* addSprite(const std::string& file, const ke::Vec2& at, int z);
    ke::Label* addNumber(const std::string& font, int width, int height, const ke::Vec2& at,
                         const ke::Vec2& anchor, int z);

    int crystalHp = 0;
    int maxCrystalHp = 0;
    int energyHp = 0;
    int maxEnergyHp = 0;
    BattleClock m_clock;
    bool isAddtime = false;
    bool isAddenergy = false;
    bool isAddenergyup = false;
    bool isAddcrystal = false;
    LevelSetting* levelSetting = nullptr;
    bool isSpeedUp = false;
    BattleState m_state;
    // What applyState last did to the nodes, so that it only changes what the new phase changes.
    struct Applied {
        bool scene = false;
        bool enemies = false;
        bool lattice = false;
    } m_applied;
    bool isCrystalDefend = false;
    int brokenFraiseCount = 0;
    int upspeedCount = 0;
    int usebombCount = 0;
    bool isExistEnemy = false;
    bool isWingOpen = false;
    BattleTasks m_tasks;
    int m_winTaskId = 0;  // the level's third task, judged at the win
    bool isPotionGlow = false;
    int m_wave = 1;
    std::string m_awaitedScreen;
    std::unique_ptr<BattleHud> m_hud;

    ke::Label* m_minutesLabel = nullptr;
    ke::Label* m_secondsLabel = nullptr;
    ke::Label* m_waveLabel = nullptr;
    ke::Label* m_wavesLabel = nullptr;
    std::array<ke::Sprite*, 3> m_stars{};
    HpProgress* m_energyBar = nullptr;
    ke::Sprite* m_energyIcon = nullptr;
    ke::Label* m_energyLabel = nullptr;
    ke::Label* m_maxEnergyLabel = nullptr;
    ke::Sprite* m_energyWarning = nullptr;
    ke::Sprite* m_crystal = nullptr;
    std::array<ke::Sprite*, 2> m_wings{};
    HpProgress* m_crystalBar = nullptr;
    ke::Sprite* m_crystalShield = nullptr;
    std::array<ke::Sprite*, 2> m_hurtWarnings{};
    ke::ParticleSystem* m_potionGlow = nullptr;
    ke::Sprite* m_timeEndTip = nullptr;
    ke::Sprite* m_lattice = nullptr;
    ke::Sprite* m_redPoint = nullptr;
    ke::Label* m_openTasksLabel = nullptr;

    ke::Menu* m_menu = nullptr;
    ke::MenuItemImage* m_timeButton = nullptr;
    ke::MenuItemImage* m_pauseButton = nullptr;
    ke::MenuItemImage* m_resumeButton = nullptr;
    ke::MenuItemImage* m_bombButton = nullptr;
    ke::MenuItemImage* m_menuButton = nullptr;
    ke::MenuItemImage* m_speedButton1 = nullptr;
    ke::MenuItemImage* m_speedButton2 = nullptr;
};
