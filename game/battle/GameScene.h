#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace ke {
class Sprite;
}
class EnemyManager;
class FraiseManager;
class DefensiveManager;
class ItemManager;
class BattleFieldController;

// The scene one level is played in. Building it starts the music, records the boosts, seeds the
// random generator, lays the background, registers every animation the battle plays, preloads the
// effects and creates the manager layers, which it publishes in its static pointers.
class GameScene : public ke::Scene {
  public:
    // Z-orders and tags of the background and the manager layers.
    static constexpr int BACKGROUND_Z = 0;
    static constexpr int LATTICE_Z = 1;
    static constexpr int FRAISE_Z = 2;
    static constexpr int ENEMY_Z = 3;
    static constexpr int ITEM_Z = 4;

    static GameScene* CreateScene(bool isAddtime, bool isAddenergy, bool isAddenergyup, bool isAddcrystal);
    static GameScene* CreateScene() { return CreateScene(false, false, false, false); }
    // The pictures a battle of this level reads first, the largest first: most of what opening one costs.
    static std::vector<std::string> firstPictures(int level);
    ~GameScene() override;

    ke::Sprite* getBackground() const { return background; }

    // The managers of the battle being played. They own nothing; the scene clears them when it goes,
    // unless a newer battle scene has already put its own in their place.
    static EnemyManager* m_enemyManager;
    static FraiseManager* m_fraiseManager;
    static DefensiveManager* m_defensiveManager;
    static ItemManager* m_itemManager;

    // Adds every atlas of the battle to the sprite-frame cache and builds its animations.
    static void registerAnimations();

  private:
    GameScene() = default;
    bool initWithBoosts(bool isAddtime, bool isAddenergy, bool isAddenergyup, bool isAddcrystal);
    void addBackground();
    bool addManagers();
    // Gives each unit layer the other layers and the controller, display and tutorial of this
    // battle, or takes them all away.
    void linkUnits(bool linked);

    ke::Sprite* background = nullptr;
    std::unique_ptr<BattleFieldController> m_controller;
};
