/*
 * Builds the scene of one level and ties its layers together. CreateScene runs initWithBoosts,
 * which records the boosts and seeds the random generator before it lays the background, loads the
 * animations and creates the managers. Each manager is added under its own tag and published in a
 * static pointer; linkUnits then hands the unit layers their references to one another. The
 * destructor undoes this in reverse: it takes the links away first, then clears the static
 * pointers that still name this scene's managers.
 */
#include "game/battle/GameScene.h"

#include <sys/time.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/host/Seed.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/battle/BattleField.h"
#include "game/battle/BattleFieldController.h"
#include "game/battle/BattleHud.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/layout/VisibleRect.h"
#include "game/tutorial/BattleGuide.h"
#include "game/units/AnimationUtil.h"
#include "game/units/DefensiveManager.h"
#include "game/units/EnemyLook.h"
#include "game/units/EnemyManager.h"
#include "game/units/FieldLinks.h"
#include "game/units/FraiseManager.h"

// One set of pointers serves all battle scenes. Two scenes can exist at once during a change, so
// whoever clears a pointer must first check that it is still its own.
EnemyManager* GameScene::m_enemyManager = nullptr;
FraiseManager* GameScene::m_fraiseManager = nullptr;
DefensiveManager* GameScene::m_defensiveManager = nullptr;
ItemManager* GameScene::m_itemManager = nullptr;

namespace {

// Converting -1 to unsigned gives the largest value, used as the loop count of animations that
// repeat until stopped.
constexpr unsigned FOREVER = static_cast<unsigned>(-1);
constexpr unsigned ONCE = 1;

// An atlas, and the animation made of its frames.
struct AtlasAnimation {
    std::string plist;
    std::string prefix;
    float delay;
    unsigned loops;
    std::string name;
};

// Every atlas is read first, so that their pictures decode side by side.
void registerAtlases(const std::vector<AtlasAnimation>& atlases) {
    std::vector<std::string> plists;
    for (const AtlasAnimation& atlas : atlases) plists.push_back(atlas.plist);
    ke::SpriteFrameCache::getInstance()->addSpriteFramesWithFiles(plists);
    for (const AtlasAnimation& atlas : atlases) {
        ke::Animation* animation =
            AnimationUtil::createAnimWithSingleFrameNFrom1(atlas.prefix.c_str(), atlas.delay, atlas.loops);
        // An animation that could not be built is left out, and its name stays unregistered.
        if (animation) ke::AnimationCache::getInstance()->addAnimation(animation, atlas.name);
    }
}

// The battle's atlases: every type of enemy in every look, whatever the level brings, so that no
// enemy loads anything mid-battle.
std::vector<std::string> pages() {
    // firstPictures() relies on this order: it puts the background right after the first page.
    return {"battle_units.plist", "battle_hud.plist"};
}

std::string backgroundFile(int ground) {
    return "game_bg" + std::to_string(ground) + ".jpg";
}

// Lists 64 entries: 3 fire grades, 54 enemy looks (6 types, 3 motions, 3 abilities) and 7 single
// effects. The names given here are the keys under which the animations are later found in the
// cache.
std::vector<AtlasAnimation> battleAtlases() {
    std::vector<AtlasAnimation> atlases;
    for (int grade = 1; grade <= 3; ++grade) {
        // Grade 2 gives the atlas defensive_fire_2.plist, the frame prefix defensive_fire_2_ and
        // the animation fireline_anim2.
        const std::string stem = "defensive_fire_" + std::to_string(grade);
        atlases.push_back({stem + ".plist", stem + "_", 0.1f, FOREVER, "fireline_anim" + std::to_string(grade)});
    }
    const EnemyLook::Motion motions[] = {EnemyLook::Motion::FORWARD, EnemyLook::Motion::LEFT,
                                         EnemyLook::Motion::ATTACK};
    for (int type = 1; type <= 6; ++type) {
        for (EnemyLook::Motion motion : motions) {
            for (int ability = 1; ability <= 3; ++ability) {
                atlases.push_back({EnemyLook::atlasFile(type, ability, motion),
                                   EnemyLook::framePrefix(type, ability, motion), 0.3f, FOREVER,
                                   EnemyLook::animationName(type, ability, motion)});
            }
        }
    }
    atlases.push_back({"enemy_freezed.plist", "enemy_freezed_", 0.35f, ONCE, "enemy_freezed_anim"});
    atlases.push_back({"enemy_fired.plist", "enemy_fired_", 0.5f, ONCE, "enemy_fired_anim"});
    atlases.push_back(
        {"crystal_explosion_one.plist", "crystal_explosion_one_", 0.07f, ONCE, "crystal_explosion_one_anim"});
    atlases.push_back({"bomb_explision_small.plist", "bomb_explision_small_", 0.1f, ONCE, "bombsmall_anim"});
    atlases.push_back({"upgrade.plist", "upgrade_", 0.1f, ONCE, "upgrade_anim"});
    atlases.push_back({"crystal_anim.plist", "crystal_anim_", 0.042f, FOREVER, "crystal_anim"});
    atlases.push_back({"wing_anim.plist", "wing_anim_", 0.042f, ONCE, "wing_anim"});
    return atlases;
}

long millisecondsNow() {
    timeval now{};
    gettimeofday(&now, nullptr);
    // 5 seconds and 250000 microseconds give 5250.
    return now.tv_sec * 1000L + now.tv_usec / 1000L;
}

}  // namespace

GameScene* GameScene::CreateScene(bool isAddtime, bool isAddenergy, bool isAddenergyup, bool isAddcrystal) {
    GameScene* scene = new GameScene();
    return ke::autoreleased(scene,
                            scene->initWithBoosts(isAddtime, isAddenergy, isAddenergyup, isAddcrystal));
}

// m_controller is destroyed as soon as this body ends, before the base class lets go of the child
// layers.
GameScene::~GameScene() {
    // The units may outlive the scene for a moment; they must not reach a controller that goes now.
    linkUnits(false);
    // If a newer battle has already published its managers, the pointer no longer equals this
    // scene's child and is left alone. Clearing it without the comparison would cut the running
    // battle off from its managers.
    if (m_enemyManager == getChildByTag(ENEMY_Z)) m_enemyManager = nullptr;
    if (m_fraiseManager == getChildByTag(FRAISE_Z)) m_fraiseManager = nullptr;
    if (m_defensiveManager == getChildByTag(LATTICE_Z)) m_defensiveManager = nullptr;
    if (m_itemManager == getChildByTag(ITEM_Z)) m_itemManager = nullptr;
}

bool GameScene::initWithBoosts(bool isAddtime, bool isAddenergy, bool isAddenergyup, bool isAddcrystal) {
    if (!Scene::init()) return false;
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BACKGROUND2);
    DataInit* data = DataInit::sharedData();
    // The boosts are stored before addManagers(), so they are in place while the managers are
    // being created. All four are written on each start, so a battle without boosts resets those
    // of the one before.
    data->setIsAddtime(isAddtime);
    data->setIsAddenergy(isAddenergy);
    data->setIsAddenergyup(isAddenergyup);
    data->setIsAddcrystal(isAddcrystal);
    // Seeds the drand48 family before the managers exist, so whatever they draw from it while
    // being created already depends on this seed.
    srand48(ke::seedFor(millisecondsNow()));
    addBackground();
    registerAnimations();
    PersonalAudioEngine::sharedEngine()->preload4();
    return addManagers();
}

void GameScene::addBackground() {
    const std::string file = backgroundFile(DataInit::sharedData()->getGameGround());
    // A missing picture is replaced by an empty sprite, so the scene still opens and
    // getBackground() has a node to return.
    background = ke::Sprite::create(file);
    if (!background) {
        ke::log("Battle: no background %s", file.c_str());
        background = ke::Sprite::create();
    }
    background->setPosition(VisibleRect::center());
    addChild(background, BACKGROUND_Z, 0);
}

// The pages hold every atlas the battle animates; with the full-screen pictures they are what a
// start-up has to decode. A prefetch decodes them in this order while the scene, asking in its own,
// decodes those it has not reached: the large page goes first, and the background, asked for first, next.
std::vector<std::string> GameScene::firstPictures(int level) {
    std::vector<std::string> pictures = pages();
    // The result is the units page, the background, the display page, then the two full-screen
    // pictures. The ground is worked out from the level passed in, so the list can be asked for
    // without making that level the current one.
    pictures.insert(pictures.begin() + 1, backgroundFile(DataInit::groundOf(level)));
    pictures.insert(pictures.end(), {"lattice_bg.png", "hurt_warning.png"});
    return pictures;
}

void GameScene::registerAnimations() {
    // The battle's atlases and pictures packed into pages, so that the field and its display draw in a
    // few batches; loaded first, so that what is loaded below and made from files comes from them.
    ke::SpriteFrameCache::getInstance()->addSpriteFramesWithFiles(pages());
    registerAtlases(battleAtlases());
    // Needs the frames of wing_anim.plist, which registerAtlases() has just loaded. It makes a
    // second animation from the same frames, one that loops, whereas wing_anim plays once.
    if (ke::Animation* flap =
            AnimationUtil::createAnimWithFrameNameAndNumStart("wing_anim_", 10, 48, 0.1f, FOREVER)) {
        ke::AnimationCache::getInstance()->addAnimation(flap, "wing_anim2");
    }
    ke::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("defensive.plist", "defensive.png");
    ke::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("defensive_ice_wood.plist",
                                                                 "defensive_ice_wood.png");
}

// Each manager is published as soon as it is created, so the earlier ones can be reached through
// the static pointers while a later one is being set up. When a step fails, those already
// published stay so until the destructor clears them.
bool GameScene::addManagers() {
    EnemyManager* enemies = EnemyManager::create();
    if (!enemies) return false;
    m_enemyManager = enemies;
    addChild(enemies, ENEMY_Z, ENEMY_Z);
    FraiseManager* fraises = FraiseManager::create();
    if (!fraises) return false;
    m_fraiseManager = fraises;
    addChild(fraises, FRAISE_Z, FRAISE_Z);
    DefensiveManager* lattice = DefensiveManager::create();
    if (!lattice) return false;
    m_defensiveManager = lattice;
    addChild(lattice, LATTICE_Z, LATTICE_Z);
    ItemManager* items = ItemManager::create();
    if (!items) return false;
    m_itemManager = items;
    addChild(items, ITEM_Z, ITEM_Z);
    // These steps depend on their order: the controller needs the item manager, linkUnits() hands
    // out the controller's address, and the starting defences are set once the layers know one
    // another.
    m_controller = std::make_unique<BattleFieldController>(*items);
    linkUnits(true);
    BattleField().setOriginalDefensive();
    return true;
}

void GameScene::linkUnits(bool linked) {
    // Looks the layers up by tag instead of through the static pointers, which may belong to a
    // newer scene by the time the destructor calls this. A layer that was not created comes back
    // null and is skipped, so a half-built scene can be unlinked too.
    auto* enemies = dynamic_cast<EnemyManager*>(getChildByTag(ENEMY_Z));
    auto* fraises = dynamic_cast<FraiseManager*>(getChildByTag(FRAISE_Z));
    auto* lattice = dynamic_cast<DefensiveManager*>(getChildByTag(LATTICE_Z));
    auto* items = dynamic_cast<ItemManager*>(getChildByTag(ITEM_Z));
    // When unlinking, this stays as constructed and replaces the links the layers held.
    FieldLinks links;
    if (linked) {
        links.enemies = enemies;
        links.fraises = fraises;
        links.lattice = lattice;
        links.controller = m_controller.get();
        links.hud = items ? items->getHud() : nullptr;
        // The tutorial belongs to the display, so without a display there is no receiver for
        // events either.
        links.events = links.hud ? &items->getHud()->guide() : nullptr;
    }
    if (enemies) enemies->setLinks(links);
    if (fraises) fraises->setLinks(links);
    if (lattice) lattice->setLinks(links);
}
