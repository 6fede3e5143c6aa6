/*
 * Builds the battle's display layer and keeps its clock, energy, crystal, stars and buttons in
 * step with the fight. Setup creates the nodes, fills the bars from the player's grades and starts
 * the timers; from then on the timers, the buttons and calls from the rest of the battle drive it.
 * A change of phase goes through changeState: m_state accepts or refuses the event, and applyState
 * then brings freezing, buttons, shade and time scale into line. m_applied remembers which parts
 * are already frozen, so applyState walks the node trees just where something differs. The energy
 * and crystal values are plain numbers kept here, and the bars and labels follow them, sometimes
 * after an animation.
 */
#include "game/battle/ItemManager.h"

#include <algorithm>
#include <string>

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleField.h"
#include "game/battle/BattleHud.h"
#include "game/battle/BattleResources.h"
#include "game/battle/GameScene.h"
#include "game/battle/OperatePanel.h"
#include "game/data/DataInit.h"
#include "game/data/ReadJson.h"
#include "game/host/JavaCall.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/ScreenFlow.h"
#include "game/player/Userdata.h"
#include "game/units/EnemyManager.h"
#include "game/units/HpProgress.h"
#include "game/units/ShakeAction.h"

namespace {

const ke::Color3B WHITE(255, 255, 255);
const ke::Color3B FINAL_SECONDS_RED(245, 11, 60);
// Where a button waits while another stands in its place.
const ke::Vec2 OUT_OF_SIGHT(1000, 1000);
constexpr int MENU_Z = 50;
constexpr int POTION_Z = 10;
// Over the pause list.
constexpr int RESULT_Z = 11;
// The same number as HudActions::PACK_ADD_TIME; the two must be changed together, since
// packAnswered matches an offer by its kind.
constexpr int PACK_ADD_TIME = 3;
constexpr int PACK_REVIVAL = 2;

ke::Scheduler* scheduler() {
    return ke::Director::getInstance()->getScheduler();
}

// Shows a node, then blinks it three times (0.2 s up, 0.2 s down) and hides it.
ke::Action* blinkThrice() {
    // FadeTo starts from the node's current opacity, so callers set it to 0 first or the first
    // rise would not be seen. The blinking lasts 3 x (0.2 + 0.2) = 1.2 s.
    auto* blink = ke::Sequence::create(ke::FadeTo::create(0.2f, 255), ke::FadeTo::create(0.2f, 0));
    return ke::Sequence::create(ke::Show::create(), ke::Repeat::create(blink, 3), ke::Hide::create());
}

// Accepts null because a button whose pictures could not be loaded stays null for the whole
// battle; placeAt does the same.
void setEnabled(ke::MenuItemImage* item, bool enabled) {
    if (item) item->setEnabled(enabled);
}

void placeAt(ke::Node* node, const ke::Vec2& at) {
    if (node) node->setPosition(at);
}

}  // namespace

ItemManager* ItemManager::create() {
    ItemManager* items = new ItemManager();
    return ke::autoreleased(items, items->init());
}

ItemManager::~ItemManager() {
    // Gives back the one reference held here, which came either from new or from retain in init.
    if (levelSetting) levelSetting->release();
}

bool ItemManager::init() {
    if (!Layer::init()) return false;
    DataInit* data = DataInit::sharedData();
    // The four boosts are read before anything else: the clock needs the first one at once, and
    // startResources passes all four on.
    isAddtime = data->getIsAddtime();
    isAddenergy = data->getIsAddenergy();
    isAddenergyup = data->getIsAddenergyup();
    isAddcrystal = data->getIsAddcrystal();
    m_state = BattleState();
    m_clock.restart(isAddtime ? BattleClock::MINUTES_WITH_BOOST : BattleClock::MINUTES);

    const int level = data->getGameLevel();
    levelSetting = data->getSetting(level);
    if (!levelSetting) {
        // A level the settings file forgot still plays: every element, half the energy to start with.
        ke::log("Level %d has no setting record; playing it with every element and half the energy", level);
        // The new record starts with a reference of its own, so it is not retained; the other
        // branch takes one, and the destructor releases in both cases.
        levelSetting = new LevelSetting(level, true, true, true, 0.5f, 0, 0, 0);
    } else {
        // The record belongs to DataInit; without this reference the release in the destructor
        // would take away one that is not ours.
        levelSetting->retain();
    }

    // The order matters: startResources writes into the bars and labels that buildEnergy and
    // buildCrystal create, and BattleHud further down takes the buttons that buildButtons creates.
    buildClock();
    buildWaveDisplay();
    buildStars();
    buildEnergy();
    buildCrystal();
    buildWarnings();
    buildButtons();
    startResources();
    showStartTip();

    scheduleOnce(&ItemManager::startSound, 1.0f);
    // The clock does not move at once: this waits 2 s and then starts a one-second timer, so the
    // first tick comes about 3 s into the battle, after the start tip has gone.
    scheduleOnce(&ItemManager::startTime, 2.0f);
    const auto crystalGrades = Userdata::sharedUserdata()->getCrystalArray();
    // The first crystal grade's attack speed is used directly as the number of seconds between
    // attacks; with no grades loaded the crystal attacks once a second.
    const float interval = crystalGrades.empty() ? 1.0f : crystalGrades.at(0)->getAttackSpeed();
    schedule(&ItemManager::crystalAttack, interval);
    scheduleUpdate();
    schedule(&ItemManager::updatePer3Second, 3.0f);

    // These are set after the timers are scheduled, which does no harm because scheduled calls run
    // in later frames, once init has returned.
    isSpeedUp = false;
    isCrystalDefend = false;
    brokenFraiseCount = 0;
    upspeedCount = 0;
    usebombCount = 0;
    isExistEnemy = false;
    isWingOpen = false;
    // Tasks 1 and 2 of the level are followed during play by completeTask; task 3 is kept apart
    // and judged by runWinStar.
    m_tasks.reset(ReadJson::parseTask(level, 1), ReadJson::parseTask(level, 2));
    m_winTaskId = ReadJson::parseTask(level, 3);

    startWeather();
    // Built late because it takes the finished buttons, some of which may be null. Until this line
    // m_hud is empty, which is why the methods that forward to it check it first.
    m_hud = std::make_unique<BattleHud>(
        *this,
        BattleHudButtons{m_menu, m_timeButton, m_speedButton1, m_speedButton2, m_bombButton, m_pauseButton,
                         m_resumeButton, m_menuButton},
        BuildButtons::Allowed{levelSetting->getIsWood(), levelSetting->getIsIce(), levelSetting->getIsFire()});
    JavaCall::changeBg(3);
    Userdata::UpGameData();
    return true;
}

// The result is not null, and callers rely on that: they set scale, opacity or name on it without
// a check. Keep the fallback if this changes.
ke::Sprite* ItemManager::addSprite(const std::string& file, const ke::Vec2& at, int z) {
    // The engine has said which picture is missing; an empty sprite keeps the HUD whole.
    ke::Sprite* sprite = ke::Sprite::create(file);
    if (!sprite) sprite = ke::Sprite::create();
    sprite->setPosition(at);
    addChild(sprite, z);
    return sprite;
}

// Unlike addSprite this returns null when the font is missing, so each use of a number label has
// to be guarded. The character map must begin with the digit 0.
ke::Label* ItemManager::addNumber(const std::string& font, int width, int height, const ke::Vec2& at,
                                  const ke::Vec2& anchor, int z) {
    ke::Label* label = ke::Label::createWithCharMap(font, width, height, '0');
    if (!label) {
        ke::log("Battle: no number font %s", font.c_str());
        return nullptr;
    }
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    addChild(label, z);
    return label;
}

void ItemManager::buildClock() {
    const ke::Vec2 left = VisibleRect::left();
    const float y = VisibleRect::top().y - 40;
    // The clock's labels stand in front of the time button, which is their background.
    m_minutesLabel =
        addNumber("num_top.png", 18, 28, ke::Vec2(left.x + 88, y), ke::Vec2(1, 0.5f), MENU_Z + 1);
    m_secondsLabel =
        addNumber("num_top.png", 18, 28, ke::Vec2(left.x + 102, y), ke::Vec2(0, 0.5f), MENU_Z + 1);
    addSprite("time_sign.png", ke::Vec2(left.x + 95, y), MENU_Z + 1);
    if (m_secondsLabel) m_secondsLabel->setName("seconds");
    showClock();
}

void ItemManager::showClock() {
    if (m_minutesLabel) m_minutesLabel->setString(BattleClock::twoDigits(m_clock.getMinutes()));
    if (m_secondsLabel) m_secondsLabel->setString(BattleClock::twoDigits(m_clock.getSeconds()));
}

void ItemManager::buildWaveDisplay() {
    const float x = VisibleRect::center().x;
    const float y = VisibleRect::top().y - 40;
    addSprite("wave_bg.png", ke::Vec2(x + 140, y), 0);
    addSprite("wave_sign.png", ke::Vec2(x + 140, y), 1);
    m_waveLabel = addNumber("num_top.png", 18, 28, ke::Vec2(x + 121, y), ke::Vec2(0.5f, 0.5f), 1);
    m_wavesLabel = addNumber("num_top.png", 18, 28, ke::Vec2(x + 148, y), ke::Vec2(0, 0.5f), 1);
    if (m_waveLabel) m_waveLabel->setString("1");
    // The total is read once, here, so the enemy manager must already know its count. Without a
    // manager the total stays blank.
    if (m_wavesLabel && GameScene::m_enemyManager) {
        m_wavesLabel->setString(std::to_string(GameScene::m_enemyManager->getPcCount()));
    }
}

void ItemManager::buildStars() {
    const float x = VisibleRect::center().x;
    const float top = VisibleRect::top().y;
    addSprite("star_bg.png", ke::Vec2(x, top - 40), 0);
    const ke::Vec2 slots[3] = {{x - 45, top - 35}, {x, top - 30}, {x + 45, top - 35}};
    const float turns[3] = {60, 0, -60};
    for (int i = 0; i < 3; ++i) {
        // The faded star stays in place as the empty slot; the bright one lies over it at opacity
        // 0 until flyStar fades it in.
        ke::Sprite* back = addSprite("star_fade.png", slots[i], 1);
        back->setRotation(turns[i]);
        back->setScale(0.9f);
        m_stars[i] = addSprite("game_star.png", slots[i], 2);
        m_stars[i]->setRotation(turns[i]);
        m_stars[i]->setScale(0.9f);
        m_stars[i]->setOpacity(0);
    }
}

void ItemManager::buildEnergy() {
    const float x = VisibleRect::center().x;
    const float top = VisibleRect::top().y;
    m_energyBar = HpProgress::create();
    m_energyBar->setStartProgress(0.145f);
    m_energyBar->setEndProgress(0.935f);
    m_energyBar->setBackgroundTexture("energyline_bg.png");
    m_energyBar->setForegroundTexture("energyline_fg.png");
    m_energyBar->setPosition(x, top - 100);
    m_energyBar->setName("energy_bar");
    addChild(m_energyBar, 1);
    m_energyIcon = addSprite("energy_levin.png", ke::Vec2(VisibleRect::left().x + 55, top - 98), 2);
    // The numbers sit on the bar's middle line: five points higher they ran over its top edge.
    m_energyLabel = addNumber("num_energy.png", 11, 16, ke::Vec2(x + 10, top - 100), ke::Vec2(1, 0.5f), 2);
    m_maxEnergyLabel = addNumber("num_energy.png", 11, 16, ke::Vec2(x + 30, top - 100), ke::Vec2(0, 0.5f), 2);
    addSprite("energy_sign.png", ke::Vec2(x + 20, top - 100), 2);
    // Hidden until energyShortWarning blinks it; blinkThrice does the showing and the hiding.
    m_energyWarning = addSprite("energy_warning.png", ke::Vec2(x, top - 100), 3);
    m_energyWarning->setVisible(false);
}

void ItemManager::buildCrystal() {
    const float x = VisibleRect::center().x;
    const float bottom = VisibleRect::bottom().y;
    m_crystal = ke::Sprite::createWithSpriteFrameName("crystal_anim_1.png");
    // An empty sprite stands in for a missing frame, because damage, revival and the explosion use
    // m_crystal without a check. The wings below do the same.
    if (!m_crystal) m_crystal = ke::Sprite::create();
    m_crystal->setPosition(x, bottom + 118);
    m_crystal->setScale(1.5f);
    m_crystal->setName("crystal");
    addChild(m_crystal, 3);
    // Without the cached animation the crystal just stays on its first picture.
    if (ke::Animation* shine = ke::AnimationCache::getInstance()->getAnimation("crystal_anim")) {
        m_crystal->runAction(ke::Animate::create(shine));
    }
    addSprite("crystal_dizuo1.png", ke::Vec2(x, bottom + 88), 1);
    addSprite("crystal_dizuo2.png", ke::Vec2(x, bottom + 88), 1);
    addSprite("badge.png", ke::Vec2(x + 3, bottom + 108), 4)->setScale(0.8f);

    for (int i = 0; i < 2; ++i) {
        ke::Sprite* wing = ke::Sprite::createWithSpriteFrameName("wing_anim_58.png");
        if (!wing) wing = ke::Sprite::create();
        // Wing 0 is the left one, 105 points left of centre and mirrored; wing 1 is the right one
        // as drawn. Both stay at opacity 0 until playWings.
        wing->setPosition(x + (i == 0 ? -105 : 105), bottom + 103);
        wing->setScale(1.5f);
        wing->setOpacity(0);
        wing->setFlippedX(i == 0);
        addChild(wing, 3);
        m_wings[i] = wing;
    }

    m_crystalBar = HpProgress::create();
    m_crystalBar->setStartProgress(0.056f);
    m_crystalBar->setEndProgress(0.944f);
    m_crystalBar->setBackgroundTexture("crystalline_bg.png");
    m_crystalBar->setForegroundTexture("crystalline_fg.png");
    m_crystalBar->setPosition(x, bottom + 240);
    addChild(m_crystalBar, 7);

    m_crystalShield = addSprite("crystal_shield.png", ke::Vec2(x, bottom + 160), 5);
    m_crystalShield->setVisible(false);

    m_potionGlow = ke::ParticleSystem::create("yaoshui.plist");
    // The effect may be null, so updatePotionGlow checks it too. It is stopped here and starts
    // when the crystal is first found below full strength.
    if (m_potionGlow) {
        m_potionGlow->setPosition(x, bottom + 45);
        m_potionGlow->setRotation(-45);
        m_potionGlow->stopSystem();
        addChild(m_potionGlow, POTION_Z);
    }
}

void ItemManager::buildWarnings() {
    const ke::Vec2 centre = VisibleRect::center();
    for (int i = 0; i < 2; ++i) {
        m_hurtWarnings[i] = addSprite("hurt_warning.png", centre, 2);
        // One rises from the centre line, its mirror image hangs below it.
        m_hurtWarnings[i]->setAnchorPoint(ke::Vec2(0.5f, i == 0 ? 0.0f : 1.0f));
        m_hurtWarnings[i]->setFlippedY(i == 1);
        m_hurtWarnings[i]->setVisible(false);
        m_hurtWarnings[i]->setName("hurt_warning");
    }
    m_timeEndTip = addSprite("tips_timeend.png", ke::Vec2(centre.x, centre.y + 100), 1);
    // Scale 0 keeps the tip unseen; updatePerSecond grows it when the time is up.
    m_timeEndTip->setScale(0);
    m_lattice = addSprite("lattice_bg.png", ke::Vec2(centre.x, centre.y - 32), 0);
    m_lattice->setVisible(false);
    m_lattice->setOpacity(180);
}

void ItemManager::buildButtons() {
    const ke::Vec2 rightBottom = VisibleRect::rightBottom();
    // Buttons share one callback and are told apart by their pointer in menuCallback. A button
    // that fails to load returns null and is not added to the menu, so later uses must check for
    // it.
    auto button = [this](const char* normal, const char* pressed, const ke::Vec2& at) {
        ke::MenuItemImage* item =
            ke::MenuItemImage::create(normal, pressed, [this](ke::Ref* sender) { menuCallback(sender); });
        if (!item) {
            ke::log("Battle: no button %s", normal);
            return item;
        }
        item->setScale(0.9f);
        item->setPosition(at);
        m_menu->addChild(item);
        return item;
    };
    // The menu has to exist before the first call of the lambda above, which adds each button to
    // m_menu.
    m_menu = ke::Menu::create();
    m_menu->setPosition(ke::Vec2(0, 0));
    addChild(m_menu, MENU_Z);
    m_timeButton =
        button("time_bg.png", "time_bg.png", ke::Vec2(VisibleRect::left().x + 88, VisibleRect::top().y - 40));
    m_menuButton = button("menuitem_list.png", "menuitem_list_press.png", rightBottom + ke::Vec2(-45, 43));
    m_pauseButton =
        button("menuitem_pause.png", "menuitem_pause_press.png", rightBottom + ke::Vec2(-125, 43));
    // The resume button starts 1000 points off in both directions; showPauseButton swaps it with
    // the pause button by moving the two rather than by hiding them.
    m_resumeButton = button("menuitem_resume.png", "menuitem_resume_press.png", rightBottom + OUT_OF_SIGHT);
    m_bombButton = button("menuitem_bomb.png", "menuitem_bomb_press.png", rightBottom + ke::Vec2(-45, 124));
    const ke::Vec2 speedAt(VisibleRect::right().x - 45, VisibleRect::top().y - 40);
    m_speedButton1 = button("btn_x1.png", "btn_x1.png", speedAt);
    // Both speed buttons stand on the same spot, and toGameSpeed keeps one of them visible.
    m_speedButton2 = button("btn_x2.png", "btn_x2.png", speedAt);
    if (m_speedButton2) m_speedButton2->setVisible(false);
    if (m_menuButton) {
        m_redPoint = ke::Sprite::create("red_point.png");
        if (m_redPoint) {
            m_redPoint->setPosition(75, 75);
            m_menuButton->addChild(m_redPoint);
            // The dot counts the tasks the menu's list still shows open, so it says why to look.
            m_openTasksLabel = ke::Label::createWithCharMap("font12.png", 11, 17, '0');
            if (m_openTasksLabel) {
                m_openTasksLabel->setPosition(m_redPoint->getContentSize().width / 2,
                                              m_redPoint->getContentSize().height / 2);
                // The number is a child of the dot, so hiding the dot in showOpenTasks hides it as
                // well.
                m_redPoint->addChild(m_openTasksLabel);
            }
            showOpenTasks();
        }
    }
}

void ItemManager::menuCallback(ke::Ref* sender) {
    // A null sender makes both flags false. Without that test it would equal a button that failed
    // to load, which is null too; the checks on the branches below guard against the same match.
    const bool pauseOrResume = sender && (sender == m_pauseButton || sender == m_resumeButton);
    const bool speed = sender && (sender == m_speedButton1 || sender == m_speedButton2);
    // The phase is asked before the sound plays, so a refused press is silent and changes nothing.
    if ((pauseOrResume && !takes(BattleInput::PAUSE)) || (speed && !takes(BattleInput::SPEED))) return;
    if (sender == m_pauseButton && m_pauseButton) {
        playCue(MUSIC_BUTTON2);
        changeState(BattleEvent::PAUSE_PRESSED);
    } else if (sender == m_resumeButton && m_resumeButton) {
        playCue(MUSIC_BUTTON2);
        changeState(BattleEvent::RESUME_PRESSED);
    } else if (sender == m_speedButton1 && m_speedButton1) {
        playCue(MUSIC_BUTTON2);
        toGameSpeed(true);
        // Counts switches to double speed, not time spent at it; update hands the number to the
        // task check.
        ++upspeedCount;
        const ke::Vec2 centre = VisibleRect::center();
        ke::Sprite* banner = addSprite("game_x2.png", ke::Vec2(centre.x + 300, centre.y + 100), 1);
        // The banner slides in from 300 points right of centre, waits 1.5 s, slides out to 300
        // points left and removes itself, 2.2 s of action time in all.
        banner->runAction(
            ke::Sequence::create(ke::DelayTime::create(0.1f), ke::MoveBy::create(0.3f, ke::Vec2(-300, 0)),
                                 ke::DelayTime::create(1.5f), ke::MoveBy::create(0.3f, ke::Vec2(-300, 0)),
                                 ke::RemoveSelf::create()));
    } else if (sender == m_speedButton2 && m_speedButton2) {
        playCue(MUSIC_BUTTON2);
        toGameSpeed(false);
    } else if (m_hud) {
        // Whatever is not pause or speed, such as the time, bomb and list buttons, is handled by
        // the display's own callback.
        m_hud->menuCallback(sender);
    }
}

void ItemManager::showPauseButton(bool paused) {
    // The same offset as in buildButtons; change both together, or the button will jump the first
    // time a phase is applied.
    const ke::Vec2 place = VisibleRect::rightBottom() + ke::Vec2(-125, 43);
    const ke::Vec2 away = VisibleRect::rightBottom() + OUT_OF_SIGHT;
    placeAt(m_resumeButton, paused ? place : away);
    placeAt(m_pauseButton, paused ? away : place);
}

// The button's look follows the phase: the pause button shows whenever the pause button's freeze
// does not hold.
void ItemManager::changePauseButton() {
    showPauseButton(m_state.rules().resumeShown);
}

void ItemManager::startResources() {
    Userdata* save = Userdata::sharedUserdata();
    // The saved grades are clamped because they index the value tables directly: a grade below 0
    // reads entry 0, one above MAX_GRADE reads entry MAX_GRADE. strengthenLv[2] picks the energy
    // and strengthenLv[1] the crystal.
    const int energyGrade = std::clamp(save->strengthenLv[2], 0, Userdata::MAX_GRADE);
    const int crystalGrade = std::clamp(save->strengthenLv[1], 0, Userdata::MAX_GRADE);
    const BattleBoosts boosts{isAddtime, isAddenergy, isAddenergyup, isAddcrystal};
    const BattleResources start = BattleResources::compute(
        save->energyValue[energyGrade], levelSetting->getEnergy(), save->crystalHp[crystalGrade], boosts);
    // One data point with a count of 1 is sent for each item the computation reports as used.
    for (int item : start.itemsUsed)
        JavaCall::send_datapoint(BattleResources::itemDataPoint(save->levelMode), item, 1);
    maxEnergyHp = start.maxEnergyHp;
    energyHp = start.energyHp;
    maxCrystalHp = start.maxCrystalHp;
    crystalHp = start.crystalHp;
    m_energyBar->setTotalProgress(static_cast<float>(maxEnergyHp));
    m_energyBar->setCurrentProgress(static_cast<float>(energyHp));
    if (m_energyLabel) m_energyLabel->setString(std::to_string(energyHp));
    if (m_maxEnergyLabel) m_maxEnergyLabel->setString(std::to_string(maxEnergyHp));
    m_crystalBar->setTotalProgress(static_cast<float>(maxCrystalHp));
    m_crystalBar->setCurrentProgress(static_cast<float>(crystalHp));
}

void ItemManager::showStartTip() {
    const ke::Vec2 centre = VisibleRect::center();
    ke::Sprite* tip = addSprite("tips_start.png", ke::Vec2(centre.x, centre.y + 100), 1);
    tip->setScale(0);
    // Waits 0.8 s, grows for 0.3 s, stays 1 s and shrinks for 0.3 s, so the tip is gone after 2.4
    // s, before the first tick of the clock.
    tip->runAction(ke::Sequence::create(ke::DelayTime::create(0.8f), ke::ScaleTo::create(0.3f, 1.0f),
                                        ke::DelayTime::create(1.0f), ke::ScaleTo::create(0.3f, 0.0f),
                                        ke::Hide::create(), ke::RemoveSelf::create()));
}

void ItemManager::startWeather() {
    // Ground 2 gets snow at once and ground 3 gets sand a second later; other grounds have no
    // weather.
    const int ground = DataInit::sharedData()->getGameGround();
    if (ground == 2) {
        if (ke::ParticleSystem* snow = ke::ParticleSystem::create("snow.plist")) {
            snow->setDuration(-1);
            snow->setPosition(VisibleRect::center());
            addChild(snow, 10);
        }
    } else if (ground == 3) {
        scheduleOnce(&ItemManager::startSand, 1.0f);
    }
}

void ItemManager::startSand(float) {
    if (ke::ParticleSystem* sand = ke::ParticleSystem::create("sand.plist")) {
        sand->setPosition(VisibleRect::center());
        addChild(sand, 10);
    }
}

void ItemManager::startSound(float) {
    playCue(MUSIC_START);
}

void ItemManager::startTime(float) {
    schedule(&ItemManager::updatePerSecond, 1.0f);
}

void ItemManager::updatePerSecond(float) {
    // The timer keeps firing while the phase holds the clock; those seconds are dropped, not made
    // up later.
    if (!m_state.clockRuns()) return;
    if (m_clock.tick() == BattleClock::Tick::TIME_UP) {
        // The ticking ends here for good unless gameRevival schedules it again.
        unschedule(&ItemManager::updatePerSecond);
        changeState(BattleEvent::TIME_UP);
        // The tip takes 0.3 + 1.2 + 0.3 = 1.8 s, and its last step makes the revival offer, so the
        // offer waits for the tip to leave.
        m_timeEndTip->runAction(ke::Sequence::create(
            ke::ScaleTo::create(0.3f, 1.0f), ke::DelayTime::create(1.2f), ke::ScaleTo::create(0.3f, 0.0f),
            ke::CallFunc::create([this] { timeEndToGameover(); })));
        playCue(MUSIC_TIMEUP);
        return;
    }
    showClock();
    if (m_clock.isFinalCountdown()) {
        playCue(MUSIC_TIME);
        // This runs every second of the countdown; looking the pulse up by its tag keeps a second
        // one from being stacked on the first.
        if (m_timeButton && !m_timeButton->getActionByTag(TAG_TIME_PULSE)) {
            ke::Action* pulse = m_timeButton->runAction(ke::RepeatForever::create(
                ke::Sequence::create(ke::ScaleTo::create(0.8f, 0.9f), ke::ScaleTo::create(0.8f, 1.0f))));
            pulse->setTag(TAG_TIME_PULSE);
        }
        DataInit* data = DataInit::sharedData();
        // The order of the two tests matters: the event is not raised once the pack has been
        // shown, and if the phase refuses it, the shown mark stays unset and the next second tries
        // again.
        if (!data->getIsShowTimePop() && changeState(BattleEvent::OFFER_OPENED, PACK_ADD_TIME)) {
            openPack(PACK_ADD_TIME, 10, -1);
            data->updateIsShowTimePop(true);
        }
        if (m_secondsLabel) m_secondsLabel->setColor(FINAL_SECONDS_RED);
    } else {
        // Also reached when time has been added during the countdown: the pulse stops and the
        // seconds turn white again.
        if (m_timeButton) m_timeButton->stopActionByTag(TAG_TIME_PULSE);
        if (m_secondsLabel) m_secondsLabel->setColor(WHITE);
    }
    // Below 30 percent the bomb button dips once per tick: with a maximum of 100 that means 29 or
    // less, and 30 does not count. The dip lasts one second and ends at 0.9, the scale
    // buildButtons gave it.
    if (crystalHp > 0 && maxCrystalHp * 0.3 > crystalHp && m_bombButton) {
        m_bombButton->runAction(
            ke::Sequence::create(ke::ScaleTo::create(0.5f, 0.8f), ke::ScaleTo::create(0.5f, 0.9f)));
    }
}

void ItemManager::timeEndToGameover() {
    // The time-out and the lost crystal share one offer: whichever comes second finds it open.
    if (!changeState(BattleEvent::DEFEAT_OFFERED, PACK_REVIVAL)) return;
    DataInit::sharedData()->setOfferOrigin(OFFER_FROM_BATTLE);
    openPack(PACK_REVIVAL, 10, TAG_POP);
}

// The delayed form for the scheduler, used by destroyCrystal so that the explosion can play before
// the offer opens.
void ItemManager::gameOver(float) {
    timeEndToGameover();
}

void ItemManager::openPack(int kind, int z, int tag) {
    const PackRequest pack{kind};
    // Noted before the screen opens, so an answer given from inside the call would already find
    // its match in packAnswered.
    m_awaitedScreen = textOf(pack);
    ScreenFlow::open(pack, this, z, tag);
}

void ItemManager::packAnswered(int kind) {
    // The phase moves on just for the offer it is holding; an answer from a pack of another kind
    // must not end it.
    if (m_state.phase() == BattleState::Phase::ITEM_OFFER && m_state.offerKind() == kind)
        changeState(BattleEvent::OFFER_ANSWERED);
    // Cleared only while it still names this pack; if another screen has been awaited since, that
    // one stays noted.
    if (m_awaitedScreen == textOf(PackRequest{kind})) m_awaitedScreen.clear();
}

void ItemManager::reduceCrystalHp(int damage) {
    // Only a battle in play can lose its crystal: not during the time-out, nor after a win.
    if (isCrystalDefend || crystalHp == 0 || m_state.phase() != BattleState::Phase::PLAYING) return;
    // Cut off at 0, so 30 points hit for 50 leave 0 and not -20; the test for destruction below
    // relies on exact 0.
    crystalHp = std::max(0, crystalHp - damage);
    m_crystalBar->setCurrentProgress(static_cast<float>(crystalHp));
    // Uses the same 30 percent limit as the bomb button, and leaves out a crystal that this hit
    // has destroyed.
    if (crystalHp >= 1 && maxCrystalHp * 0.3 > crystalHp) showShortCrystalWarning();
    if (crystalHp == 0) destroyCrystal();
}

void ItemManager::showShortCrystalWarning() {
    for (ke::Sprite* warning : m_hurtWarnings) {
        // Hits can come faster than the 1.2 s of blinking. The running blink is dropped and begun
        // afresh from opacity 0, so two never pull at the same opacity.
        warning->stopAllActions();
        warning->setOpacity(0);
        warning->runAction(blinkThrice());
    }
}

void ItemManager::destroyCrystal() {
    m_crystalBar->setVisible(false);
    m_crystal->setVisible(false);
    for (ke::Sprite* wing : m_wings) wing->runAction(ke::FadeOut::create(2.0f));
    // The phase changes at once, although the offer is 4 s away, so further damage is refused and
    // the inputs follow the new phase meanwhile.
    changeState(BattleEvent::CRYSTAL_DESTROYED);
    const float x = VisibleRect::center().x;
    ke::Sprite* explosion = ke::Sprite::createWithSpriteFrameName("crystal_explosion_one_1.png");
    if (!explosion) explosion = ke::Sprite::create();
    explosion->setPosition(x + 6, VisibleRect::bottom().y + 128);
    explosion->setScale(1.5f);
    addChild(explosion, 3);
    // The explosion is already a child of this layer by now, so it has to be named as spared or it
    // would shake with the rest.
    if (auto* scene = getParent()) operateAllShark(scene, explosion);
    if (ke::Animation* blast =
            ke::AnimationCache::getInstance()->getAnimation("crystal_explosion_one_anim")) {
        explosion->runAction(ke::Sequence::create(ke::Animate::create(blast), ke::RemoveSelf::create()));
    } else {
        // With no animation to end in RemoveSelf, the still picture has to be taken away here.
        explosion->removeFromParent();
    }
    playCue(MUSIC_EXPLOSION);
    scheduleOnce(&ItemManager::gameOver, 4.0f);
}

// Shakes a node and everything below it, except where it returns early. Returning skips the whole
// subtree, so the enemies, the fraise layer, the lattice layer and the spared node keep still
// together with their children.
void ItemManager::operateAllShark(ke::Node* node, ke::Node* spared) {
    if (!node->isRunning() || node == spared) return;
    const BattleField field;
    if (node == GameScene::m_enemyManager || node == field.fraiseLayer() || node == field.latticeLayer())
        return;
    // A new action is made for each node because a running action belongs to one target.
    if (auto* shake = ShakeAction::create(2.0f, 5.0f)) node->runAction(shake);
    for (ke::Node* child : node->getChildren()) operateAllShark(child, spared);
}

void ItemManager::plusEnergyHp(int amount, const ke::Vec2& from) {
    const int before = energyHp;
    // The energy can be spent at once; bar and number catch up when the spark lands. With 80 of
    // 100, a gain of 50 gives 100.
    energyHp = std::min(energyHp + amount, maxEnergyHp);
    // Already full, or nothing gained: no spark flies and no sound plays.
    if (energyHp <= before) return;
    const ke::Vec2 to(VisibleRect::left().x + 56, VisibleRect::top().y - 120);
    // The spark flies at 800 points per second, so 400 points take 0.5 s. The particles last 0.2 s
    // longer so that they do not die before they arrive.
    const float flight = from.distance(to) / 800.0f;
    // The bar follows the flying spark; without the spark's picture an empty node flies instead.
    ke::Node* spark = nullptr;
    if (ke::ParticleSystem* particle = ke::ParticleSystem::create("energyplus.plist")) {
        particle->setAutoRemoveOnFinish(true);
        particle->setDuration(flight + 0.2f);
        spark = particle;
    } else {
        spark = ke::Node::create();
    }
    spark->setPosition(from);
    addChild(spark, 10);
    spark->runAction(ke::Sequence::create(ke::MoveTo::create(flight, to),
                                          ke::CallFunc::create([this] { showEnergyAnim(); })));
}

void ItemManager::showEnergyAnim() {
    // Shows the energy as it is now, not as it was when the spark set off, so sparks in flight
    // together and energy spent meanwhile still end in the right number.
    m_energyBar->setCurrentProgress(static_cast<float>(energyHp));
    if (m_energyLabel) m_energyLabel->setString(std::to_string(energyHp));
    m_energyIcon->runAction(
        ke::Sequence::create(ke::ScaleTo::create(0.2f, 1.5f), ke::ScaleTo::create(0.2f, 1.0f)));
    playCue(MUSIC_GET_ENERGY);
}

void ItemManager::reduceEnergyHp(int amount) {
    // A cost above what is left is cut to 0 without a word, so whether it can be paid has to be
    // asked before the call.
    energyHp = std::max(0, energyHp - amount);
    m_energyBar->setCurrentProgress(static_cast<float>(energyHp));
    if (m_energyLabel) m_energyLabel->setString(std::to_string(energyHp));
}

void ItemManager::showLattice(bool show) {
    m_lattice->setVisible(show);
}

void ItemManager::setEnergyProgress(int value) {
    // Moves the bar alone: energyHp and the number keep their values, and the next gain or cost
    // draws the bar from energyHp again.
    m_energyBar->setCurrentProgress(static_cast<float>(value));
}

void ItemManager::energyShortWarning() {
    playCue(MUSIC_WARNING);
    m_energyWarning->stopAllActions();
    m_energyWarning->setOpacity(0);
    m_energyWarning->runAction(blinkThrice());
}

void ItemManager::updatePC(int wave, int) {
    // The wave is kept even when its label could not be made. The second argument is not used.
    m_wave = wave;
    if (!m_waveLabel) return;
    m_waveLabel->setString(std::to_string(wave));
    m_waveLabel->runAction(
        ke::Sequence::create(ke::ScaleTo::create(0.3f, 1.5f), ke::ScaleTo::create(0.3f, 1.0f)));
}

void ItemManager::update(float) {
    BattleField field;
    BattleDeeds deeds;
    deeds.brokenFraiseCount = brokenFraiseCount;
    deeds.fraiseCount = field.fraiseCount();
    deeds.lattice = field.latticeCounters();
    deeds.upspeedCount = upspeedCount;
    deeds.usebombCount = usebombCount;
    // A deed can stay met frame after frame, so the same id may be reported again and again;
    // completeTask lets it through once, when m_tasks accepts it.
    for (int id : BattleTasks::metNow(deeds)) completeTask(id);
    updatePotionGlow();
}

void ItemManager::updatePotionGlow() {
    if (!m_potionGlow) return;
    // isPotionGlow limits the calls to the moment the crystal becomes hurt or whole again.
    // Resetting the particles every frame would keep restarting the effect.
    if (crystalHp < maxCrystalHp && !isPotionGlow) {
        isPotionGlow = true;
        m_potionGlow->resetSystem();
    } else if (crystalHp >= maxCrystalHp && isPotionGlow) {
        isPotionGlow = false;
        m_potionGlow->stopSystem();
    }
}

void ItemManager::completeTask(int id) {
    if (!m_tasks.completeTask(id)) return;
    // The task is already counted here, so the new star's slot is the count minus one: after the
    // first task the count is 1 and slot 0 lights up.
    upStarAnim();
    showOpenTasks();
}

void ItemManager::showOpenTasks() {
    if (!m_redPoint) return;
    // The win task is not part of this number. A count above TRACKED_TASKS gives 0, which hides
    // the dot.
    const int open = std::max(0, TRACKED_TASKS - m_tasks.getTaskCount());
    m_redPoint->setVisible(open > 0);
    if (m_openTasksLabel) m_openTasksLabel->setString(std::to_string(open));
}

void ItemManager::runWinStar() {
    // The slot is read before judging, because judging may raise the count. With two tasks done it
    // is slot 2, the third star.
    const int slot = m_tasks.getTaskCount();
    if (m_tasks.judgeWinStar(m_winTaskId, crystalHp, maxCrystalHp)) flyStar(slot);
}

void ItemManager::upStarAnim() {
    flyStar(m_tasks.getTaskCount() - 1);
}

void ItemManager::endStarAnim() {
    // Flies the next free slot, for a star that has not been counted yet; compare upStarAnim,
    // which runs after the counting.
    flyStar(m_tasks.getTaskCount());
}

void ItemManager::flyStar(int slot) {
    // There are three stars. A count of 0 reaches this as -1 through upStarAnim, and a full count
    // reaches it as 3 through endStarAnim.
    if (slot < 0 || slot > 2) return;
    ke::Sprite* star = m_stars[slot];
    // Home is wherever the star stands now, so it must be read before the jump to the centre, and
    // the star must be at rest when this is called.
    const ke::Vec2 home = star->getPosition();
    const float homeScale = slot == 1 ? 1.0f : 0.9f;
    star->stopAllActions();
    star->setPosition(VisibleRect::center());
    // The star fades in while growing to double size, beats once, waits, and spins back to its
    // slot, 2.3 s in all. The middle star settles at full size, the outer two at 0.9.
    star->runAction(ke::Sequence::create(
        ke::Spawn::create(ke::FadeIn::create(0.6f), ke::ScaleTo::create(0.6f, 2.0f)),
        ke::ScaleTo::create(0.2f, 1.8f), ke::ScaleTo::create(0.2f, 2.0f), ke::DelayTime::create(0.5f),
        ke::Spawn::create(ke::MoveTo::create(0.8f, home), ke::ScaleTo::create(0.8f, homeScale),
                          ke::RotateBy::create(0.8f, 360.0f))));
}

void ItemManager::operateAllSchedulerAndActions(ke::Node* node, GAME_FLAG flag) {
    walkFreeze(node, flag);
    // Whoever wakes a part of the battle (a pack, the tutorial) cannot wake what the phase keeps frozen.
    if (flag == GAME_FLAG_RESUME) reassertField();
}

void ItemManager::gamePause() {
    // Freezes the scene without telling m_state or m_applied, so the phase and the buttons stay as
    // they were; gameResume is its counterpart.
    walkFreeze(getParent(), GAME_FLAG_PAUSE);
}

void ItemManager::gameResume() {
    operateAllSchedulerAndActions(getParent(), GAME_FLAG_RESUME);
}

// The pause and resume buttons' one action: the battle's own calls go through the phase as well, so
// a time-out or a win is never turned into a pause, nor a pause lifted under them.
void ItemManager::pauseEnemy() {
    changeState(m_state.phase() == BattleState::Phase::PAUSED ? BattleEvent::RESUME_PRESSED
                                                              : BattleEvent::PAUSE_PRESSED);
}

void ItemManager::removePauseEnemy(bool resume) {
    // The phase may refuse either event, and the answer is dropped: a call at the wrong time
    // simply does nothing.
    changeState(resume ? BattleEvent::RESUME_PRESSED : BattleEvent::PAUSE_PRESSED);
}

void ItemManager::setIsEnemyPaused(bool paused) {
    // The guide's freeze is a flag beside the phase, not an event, so changeState is not involved
    // and applyState has to be called by hand.
    m_state.setGuideFrozen(paused);
    applyState();
}

void ItemManager::setIsLevelWon(bool won) {
    // A false value is ignored; a win is not taken back this way.
    if (won) changeState(BattleEvent::LEVEL_WON);
}

bool ItemManager::changeState(BattleEvent event, int offerKind) {
    // A refused event leaves everything untouched. Callers use the result as permission, opening a
    // pack or a result screen only after true.
    if (!m_state.change(event, offerKind)) return false;
    applyState();
    return true;
}

void ItemManager::walkFreeze(ke::Node* node, GAME_FLAG flag) {
    // Null is allowed, since a field layer or the parent may be missing. A node that is not
    // running ends the walk for its children too.
    if (!node || !node->isRunning()) return;
    if (flag == GAME_FLAG_PAUSE) {
        node->pause();
    } else {
        node->resume();
    }
    for (ke::Node* child : node->getChildren()) walkFreeze(child, flag);
}

void ItemManager::freezeField(bool enemies, bool lattice) {
    const BattleField field;
    // Walks just on a change. The enemies and the fraise layer share one flag and freeze together;
    // the lattice has its own, as a phase may hold one and not the other.
    if (enemies != m_applied.enemies) {
        const GAME_FLAG flag = enemies ? GAME_FLAG_PAUSE : GAME_FLAG_RESUME;
        walkFreeze(GameScene::m_enemyManager, flag);
        walkFreeze(field.fraiseLayer(), flag);
        m_applied.enemies = enemies;
    }
    if (lattice != m_applied.lattice) {
        // A paused lattice hears no touch, and a finger already on it is cancelled when it lifts.
        walkFreeze(field.latticeLayer(), lattice ? GAME_FLAG_PAUSE : GAME_FLAG_RESUME);
        m_applied.lattice = lattice;
    }
}

void ItemManager::reassertField() {
    if (m_state.sceneFrozen()) return;
    // Someone else has just woken nodes, so the notes may say frozen where nothing is. Forgetting
    // them makes freezeField walk again the parts the phase wants frozen.
    m_applied = Applied{};
    freezeField(m_state.enemiesFrozen(), m_state.latticeFrozen());
}

void ItemManager::applyState() {
    const bool scene = m_state.sceneFrozen();
    if (scene != m_applied.scene) {
        // The scene comes first: the walk covers the field as well, so freezing the field before
        // waking the scene would undo it.
        walkFreeze(getParent(), scene ? GAME_FLAG_PAUSE : GAME_FLAG_RESUME);
        m_applied.scene = scene;
        // Waking the scene woke the field with it; it is frozen again below where the phase says so.
        if (!scene) m_applied.enemies = m_applied.lattice = false;
    }
    // While the whole scene is frozen the field is frozen with it, and its own flags wait until
    // the scene wakes.
    if (!scene) freezeField(m_state.enemiesFrozen(), m_state.latticeFrozen());
    showShade(m_state.rules().shade);
    showPauseButton(m_state.rules().resumeShown);
    const bool canPause = m_state.takes(BattleInput::PAUSE);
    // Disabling gives the look and blocks the press; menuCallback asks the phase again for pause
    // and speed.
    setEnabled(m_pauseButton, canPause);
    setEnabled(m_resumeButton, canPause);
    setEnabled(m_bombButton, m_state.takes(BattleInput::BOMB));
    // A panel left open over a bar would offer what the phase no longer takes.
    if (m_hud && !m_state.takes(BattleInput::PANEL) && m_hud->panel().isOperateShown())
        m_hud->hideOperateButton();
    // The speed flag outlives the phases that run at normal speed, so double speed comes back after them.
    scheduler()->setTimeScale(m_state.timeScale(isSpeedUp));
}

void ItemManager::showShade(bool shown) {
    if (!shown) {
        removeChildByTag(TAG_PAUSE_SHADE);
    } else if (!getChildByTag(TAG_PAUSE_SHADE)) {
        ke::Sprite* shade = addSprite("game_bg_fade.png", VisibleRect::center(), 1);
        shade->setTag(TAG_PAUSE_SHADE);
    }
}

void ItemManager::toEndLyaer(GAME_END_TYPE type) {
    // The phase admits the result, so a battle in a phase that refuses it gets a log entry and no
    // screen.
    if (!changeState(BattleEvent::RESULT_SHOWN)) {
        ke::log("Battle: no result screen in the %s phase", BattleState::nameOf(m_state.phase()));
        return;
    }
    const ResultRequest result{type};
    m_awaitedScreen = textOf(result);
    ScreenFlow::open(result, getParent(), RESULT_Z);
}

void ItemManager::gameRevival() {
    if (!changeState(BattleEvent::REVIVED)) return;
    // Revival starts at normal speed. This also swaps the buttons back, which clearing the flag
    // alone would not do.
    if (isSpeedUp) toGameSpeed(false);
    m_awaitedScreen.clear();
    // The standard time is given here even if the battle began with the time boost.
    m_clock.restart(BattleClock::MINUTES);
    showClock();
    // For 8 s reduceCrystalHp turns hits away; removeCrystalDefend ends this and hides the shield.
    isCrystalDefend = true;
    m_crystalShield->setVisible(true);
    scheduleOnce(&ItemManager::removeCrystalDefend, 8.0f);
    // Running out of time removed this timer, so without this line the new clock would stand
    // still.
    schedule(&ItemManager::updatePerSecond, 1.0f);
    // Grants the level's starting share again, with fractions dropped: 0.5 of 125 gives 62.
    // plusEnergyHp caps the sum at the maximum.
    plusEnergyHp(static_cast<int>(levelSetting->getEnergy() * maxEnergyHp), VisibleRect::center());
    // Must rise above 0, or the crystal would neither take damage nor attack.
    crystalHp = maxCrystalHp;
    m_crystalBar->setVisible(true);
    m_crystalBar->setCurrentProgress(static_cast<float>(crystalHp));
    m_crystal->setVisible(true);
    // destroyCrystal faded the wings out, so they are played again to match isWingOpen.
    runOpenWing();
    playCue(MUSIC_BACKGROUND2);
    if (m_timeButton) m_timeButton->stopActionByTag(TAG_TIME_PULSE);
}

void ItemManager::removeCrystalDefend(float) {
    isCrystalDefend = false;
    m_crystalShield->setVisible(false);
}

void ItemManager::plusTime() {
    // Only the clock and its labels change here; the red colour and the pulse go at the next tick,
    // once the countdown no longer holds.
    m_clock.addMinute();
    showClock();
}

void ItemManager::toGameSpeed(bool on) {
    if (m_speedButton2) m_speedButton2->setVisible(on);
    if (m_speedButton1) m_speedButton1->setVisible(!on);
    isSpeedUp = on;
    // The wish for double speed is stored, but the phase decides the scale in force, so a phase
    // that runs at normal speed is not hurried by this.
    scheduler()->setTimeScale(m_state.timeScale(isSpeedUp));
}

void ItemManager::updatePer3Second(float) {
    // The flag is polled every 3 s, so the wings may lag that far behind the enemies, and a short
    // gap between enemies can pass without closing them.
    openWing(isExistEnemy);
}

void ItemManager::playWings(bool stayOpen) {
    ke::AnimationCache* cache = ke::AnimationCache::getInstance();
    ke::Animation* unfold = cache->getAnimation("wing_anim");
    ke::Animation* flap = cache->getAnimation("wing_anim2");
    for (ke::Sprite* wing : m_wings) {
        wing->stopAllActions();
        wing->setOpacity(255);
        // With either animation missing the wings stay still at full opacity.
        if (!unfold || !flap) continue;
        if (stayOpen) {
            // The flapping repeats for ever, so it starts on its own once the wing has unfolded.
            wing->runAction(ke::Sequence::create(
                ke::Animate::create(unfold), ke::CallFunc::create([wing] {
                    if (ke::Animation* flapping =
                            ke::AnimationCache::getInstance()->getAnimation("wing_anim2")) {
                        wing->runAction(ke::Animate::create(flapping));
                    }
                })));
        } else {
            wing->runAction(ke::Sequence::create(ke::Animate::create(unfold), ke::FadeOut::create(0.3f)));
        }
    }
}

void ItemManager::openWing(bool open) {
    // Acts on a change alone: calls with the same answer every 3 s neither restart the wings nor
    // release more feathers.
    if (open && !isWingOpen) {
        const float x = VisibleRect::center().x;
        const float y = VisibleRect::bottom().y + 113;
        const std::pair<const char*, float> feathers[] = {{"yumao_right.plist", x + 165},
                                                          {"yumao_left.plist", x - 165}};
        for (const auto& [file, at] : feathers) {
            if (ke::ParticleSystem* feather = ke::ParticleSystem::create(file)) {
                feather->setAutoRemoveOnFinish(true);
                feather->setPosition(at, y);
                addChild(feather, 10);
            }
        }
        playWings(true);
        isWingOpen = true;
    } else if (!open && isWingOpen) {
        for (ke::Sprite* wing : m_wings) wing->runAction(ke::FadeOut::create(1.0f));
        isWingOpen = false;
    }
}

void ItemManager::runOpenWing() {
    // Open wings unfold and go on flapping; closed ones unfold once and fade out in 0.3 s.
    playWings(isWingOpen);
}

void ItemManager::crystalAttack(float) {
    // The timer goes on during a freeze of the enemies or after the crystal is lost, and such
    // attacks are skipped, not saved up.
    if (!getIsEnemyPaused() && crystalHp > 0 && GameScene::m_enemyManager)
        GameScene::m_enemyManager->crystalAttack();
}

void ItemManager::showOperateButton(ke::Node* unit, const ke::Vec2& at) {
    if (m_hud) m_hud->showOperateButton(unit, at);
}

void ItemManager::hideOperateButton() {
    if (m_hud) m_hud->hideOperateButton();
}

void ItemManager::hideOperateButtonIfDead(ke::Node* unit) {
    if (m_hud) m_hud->hideOperateButtonIfDead(unit);
}

void ItemManager::bombUpdate2() {
    if (m_hud) m_hud->bombUpdate2();
}

void ItemManager::fillCrystalHp() {
    // Just the value and the bar change: the potion glow goes out at the next update, and a
    // crystal hidden by destroyCrystal is not shown again from here, as gameRevival does that.
    crystalHp = maxCrystalHp;
    m_crystalBar->setCurrentProgress(static_cast<float>(crystalHp));
}
