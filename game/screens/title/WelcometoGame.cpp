/*
 * Builds the title screen and answers its buttons, whether touched or worked by keys. Touches
 * reach the Menu_ handlers directly; keys go through onKeyReleased, which moves the focus or calls
 * press, and press calls the same handlers. m_focused and the highlight frame change together in
 * the two requestFocusView methods. The settings panel is a node that slides in from the left, and
 * its controls take touches only once it is out. A level-set press picks the level and replaces
 * the scene, after which m_leaving blocks further level-set presses.
 */
#include "game/screens/title/WelcometoGame.h"

#include <optional>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/data/DataInit.h"
#include "game/host/JavaCall.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/host/VolumeSettings.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/MorvikMenu.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/PackKinds.h"
#include "game/player/AccountPanel.h"
#include "game/player/Userdata.h"
#include "game/screens/title/TitleKeyMap.h"
#include "game/screens/title/VolumeSlider.h"
#include "game/tutorial/GuideLayer.h"
#include "game/units/AnimationUtil.h"

namespace {

constexpr float PANEL_SECONDS = 0.1f;
constexpr float MOVE_IN_SECONDS = 0.3f;
constexpr float GUIDE_DELAY = 0.5f;
constexpr float CRYSTAL_EXPLOSION_FRAME = 0.07f;
// How much wider and taller than its control the highlight is drawn.
constexpr float ITEM_MARGIN = 15;
constexpr float BUTTON_MARGIN = 60;
// The open panel's controls, where the highlight stands while one of them has the focus.
const ke::Vec2 SOUND_FOCUS_POINT(195, 890);
// These points are fixed, not measured. With the left edge at 0 the open panel stands at x = 300 -
// 60 = 240, and the music switch at 20 inside it gives 260. Moving the panel or a switch means
// changing its point too.
const ke::Vec2 MUSIC_FOCUS_POINT(260, 890);
const ke::Vec2 HELP_FOCUS_POINT(325, 890);

// Returns nullptr when the picture gives no sprite, and nothing is added then; callers that go on
// to use the result must check it.
ke::Sprite* addSprite(ke::Node* parent, const char* file, const ke::Vec2& position, int z) {
    ke::Sprite* sprite = ke::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

MorvikMenu* addButton(ke::Node* parent, const char* file, const ke::Vec2& position, int z) {
    MorvikMenu* button = MorvikMenu::create(file);
    if (!button) return nullptr;
    button->setPosition(position);
    parent->addChild(button, z);
    return button;
}

// The battle plays this when its crystal is hit; the title builds it once so every battle finds it.
void registerCrystalExplosion() {
    ke::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("crystal_explosion_one.plist");
    // The animation is stored under a fixed key, which a later lookup has to match exactly. If it
    // cannot be built, nothing is stored and the title carries on.
    if (ke::Animation* explosion = AnimationUtil::createAnimWithSingleFrameNFrom1(
            "crystal_explosion_one_", CRYSTAL_EXPLOSION_FRAME, 1)) {
        ke::AnimationCache::getInstance()->addAnimation(explosion, "crystal_explosion_one_anim");
    }
}

void playButtonCue() {
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON2);
}

// An empty result means the key is no arrow; onKeyReleased relies on that to tell arrows from the
// OK key and from keys it ignores.
std::optional<TitleKeyMap::Direction> directionOf(int keyCode) {
    if (KeyCodes::isLeft(keyCode)) return TitleKeyMap::Direction::Left;
    if (KeyCodes::isRight(keyCode)) return TitleKeyMap::Direction::Right;
    if (KeyCodes::isUp(keyCode)) return TitleKeyMap::Direction::Up;
    if (KeyCodes::isDown(keyCode)) return TitleKeyMap::Direction::Down;
    return std::nullopt;
}

}  // namespace

std::vector<std::string> WelcometoGame::firstPictures() {
    // Keep this list in step with the loading order: initWithMusic asks for the first,
    // registerCrystalExplosion for the second and buildBackground for the third.
    return {"tx.plist", "crystal_explosion_one.plist", "bg_main.jpg"};
}

WelcometoGame* WelcometoGame::CreateScene(bool withMusic) {
    auto* scene = new WelcometoGame();
    return ke::autoreleased(scene, scene->initWithMusic(withMusic));
}

bool WelcometoGame::initWithMusic(bool withMusic) {
    if (!ke::Scene::init()) return false;
    ke::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tx.plist");
    if (withMusic) PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BACKGROUND);
    Userdata* save = Userdata::sharedUserdata();
    registerCrystalExplosion();
    // The day pass runs before anything is built, but its result is kept until the end, because
    // the daily pack has to open over a finished screen.
    const bool dailyPackRuns = save->dayPass();
    // buildBackground cuts and places its corner strip from this size, so it has to be set first.
    m_visibleSize = ke::Director::getInstance()->getVisibleSize();
    save->levelMode = 1;

    buildBackground();
    buildLevelSets();
    buildCorner();
    buildPanel();
    // The panel starts folded, so its controls start disabled. This needs buildPanel to have run,
    // because the two sliders are used without a null check.
    setSwitchesEnabled(false);
    m_soundOn = save->soundOn;
    m_musicOn = save->musicOn;
    // requestFocusView uses the frame without a check, so the frame must exist before the first
    // focus is given.
    m_frame = std::make_unique<TitleFocusFrame>(this);
    requestFocusView(m_levelSet1);

    DataInit* data = DataInit::sharedData();
    // The marks follow the DataInit flags, whereas m_soundOn and m_musicOn were read from the
    // save. The switch handlers write the new value to both.
    setOffMark(m_sound, !data->getIsSoundEffect());
    setOffMark(m_music, !data->getIsSoundBackground());
    if (dailyPackRuns) openPack(PackKinds::DAILY, nullptr);
    startTutorialOnFirstVisit();

    setListenerKeyBoard();
    JavaCall::changeBg(1);
    return true;
}

void WelcometoGame::buildBackground() {
    addSprite(this, "bg_main.jpg", VisibleRect::center(), 0);
    if (ke::Sprite* hidden = addSprite(this, "telephone.png", VisibleRect::bottom() + ke::Vec2(0, 50), 0))
        hidden->setVisible(false);
    const ke::Vec2 c = VisibleRect::center();
    addSprite(this, "main_sp1.png", c + ke::Vec2(0, -251), 5);
    if (ke::Sprite* left = addSprite(this, "main_sp2.png", c + ke::Vec2(-251, -260), 5))
        left->setRotation(180);
    addSprite(this, "main_sp2.png", c + ke::Vec2(251, -260), 5);

    // A piece of the background over the top-left corner hides the folded settings panel.
    const float top = (960 - m_visibleSize.height) / 2;
    // The strip must show the part of the picture that lies behind it, or its edge would be seen.
    // At a visible height of 800 the cut starts at (960 - 800) / 2 = 80. It lies at z 1, above the
    // panel at z 0.
    if (ke::Sprite* strip = ke::Sprite::create("bg_main.jpg", ke::Rect(0, top, 50, 200))) {
        strip->setAnchorPoint(ke::Vec2(0, 1));
        strip->setPosition(0, m_visibleSize.height);
        addChild(strip, 1);
    }
}

void WelcometoGame::buildLevelSets() {
    auto pressed = [this](ke::Ref* sender) { Menu_intothegame(sender); };
    m_levelSet1 =
        ke::MenuItemImage::create("intothegame1_difficulty1.png", "intothegame2_difficulty1.png", pressed);
    m_levelSet2 =
        ke::MenuItemImage::create("intothegame1_difficulty2.png", "intothegame2_difficulty2.png", pressed);
    ke::Menu* menu = ke::Menu::create();
    menu->setPosition(ke::Vec2::ZERO);
    addChild(menu, 4);
    const ke::Vec2 c = VisibleRect::center();
    if (m_levelSet1) {
        // The tag is the set number that Menu_intothegame reads back from its sender, so it must
        // stay 1 here and 2 on the other item.
        m_levelSet1->setTag(1);
        m_levelSet1->setPosition(c + ke::Vec2(-146, -270));
        menu->addChild(m_levelSet1);
    }
    if (m_levelSet2) {
        m_levelSet2->setTag(2);
        m_levelSet2->setPosition(c + ke::Vec2(146, -270));
        menu->addChild(m_levelSet2);
    }
}

void WelcometoGame::buildCorner() {
    m_exit = addButton(this, "exit1.png", VisibleRect::rightTop() + ke::Vec2(-50, -70), 1);
    // Each corner button may be missing if its picture fails, and the screen still works without
    // it; getControl then returns nullptr and focus leaves the highlight alone.
    if (m_exit) m_exit->setCallbackFunc(this, &WelcometoGame::Menu_exit);
    m_setUp = addButton(this, "set_up1.png", VisibleRect::leftTop() + ke::Vec2(120, -70), 1);
    if (m_setUp) m_setUp->setCallbackFunc(this, &WelcometoGame::Menu_set_up);
    m_account = addButton(this, "account1.png", VisibleRect::leftTop() + ke::Vec2(50, -70), 1);
    if (m_account) m_account->setCallbackFunc(this, &WelcometoGame::Menu_account1);
}

void WelcometoGame::buildPanel() {
    m_panel = ke::Node::create();
    m_panel->setPosition(panelPosition(false));
    // At z 0 the panel is drawn over the background, which was added earlier, and under the corner
    // strip and buttons at z 1.
    addChild(m_panel, 0);
    ke::Menu* switches = ke::Menu::create();
    switches->setPosition(ke::Vec2::ZERO);
    m_panel->addChild(switches);
    m_sound =
        ke::MenuItemImage::create("sound_on.png", "sound_on.png", [this](ke::Ref* s) { Menu_sound(s); });
    if (m_sound) {
        m_sound->setPosition(-45, -6.75f);
        switches->addChild(m_sound);
    }
    m_music =
        ke::MenuItemImage::create("music_on.png", "music_on.png", [this](ke::Ref* s) { Menu_music(s); });
    if (m_music) {
        m_music->setPosition(20, -6.75f);
        switches->addChild(m_music);
    }
    m_help = addButton(m_panel, "wenhao.png", ke::Vec2(82, -6.75f), 0);
    if (m_help) m_help->setCallbackFunc(this, &WelcometoGame::Menu_wenhao);
    buildVolumeSliders();
}

// Under each switch its volume; a finished move is stored and, for the sounds, heard at the new level.
void WelcometoGame::buildVolumeSliders() {
    // The sliders sit 46 below the switch row, at -52.75, and each shares the x of its switch.
    const float under = -6.75f - 46;
    m_soundVolume = VolumeSlider::create(VolumeSettings::sound(), [](int percent, bool finished) {
        if (!finished) return;
        // The new level is stored before the cue plays; the other way round the player would hear
        // the old one.
        VolumeSettings::setSound(percent);
        playButtonCue();
    });
    m_soundVolume->setPosition(-45, under);
    m_panel->addChild(m_soundVolume);
    m_musicVolume = VolumeSlider::create(VolumeSettings::music(), [](int percent, bool finished) {
        // While the knob is dragged the music only follows it by ear; the value is stored once,
        // when the move ends.
        if (finished) {
            VolumeSettings::setMusic(percent);
        } else {
            VolumeSettings::hearMusic(percent);
        }
    });
    m_musicVolume->setPosition(20, under);
    m_panel->addChild(m_musicVolume);
}

ke::Vec2 WelcometoGame::panelPosition(bool open) const {
    // Folded, the panel stands at x = -60 from the left edge, which puts the sound switch at -105,
    // music at -40 and help at 22. Open, it stands at 240, which puts them at 195, 260 and 322.
    return VisibleRect::leftTop() + ke::Vec2(open ? PANEL_SLIDE - 60 : -60, -70);
}

void WelcometoGame::startTutorialOnFirstVisit() {
    Userdata* save = Userdata::sharedUserdata();
    if (!save->firstGame) return;
    // The flag is cleared and stored before the tutorial starts, so a later visit returns early
    // even if this one is cut short.
    save->firstGame = false;
    save->storeField(save->firstGame);
    DataInit* data = DataInit::sharedData();
    data->updateGuide(true);
    if (data->getIsGuideEnterSelect()) scheduleOnce(&WelcometoGame::toGuideTipsEnterSelect, GUIDE_DELAY);
}

// The folded panel's controls stay where the background strip hides them, and the help button
// lies right under the account button there: none of them may answer a touch until the panel is out.
void WelcometoGame::setSwitchesEnabled(bool enabled) {
    // The switches and the help button may be missing and are checked; the sliders are not, so
    // this must not be called before buildVolumeSliders.
    if (m_sound) m_sound->setEnabled(enabled);
    if (m_music) m_music->setEnabled(enabled);
    if (m_help) m_help->setEnable(enabled);
    m_soundVolume->setEnabled(enabled);
    m_musicVolume->setEnabled(enabled);
}

void WelcometoGame::setOffMark(ke::Node* control, bool shown) {
    if (!control) return;
    // The mark is found by name, which makes the call repeatable: showing it twice adds no second
    // slash, and hiding an absent one does nothing.
    ke::Node* mark = control->getChildByName(OFF_MARK_NAME);
    if (!shown) {
        if (mark) mark->removeFromParent();
        return;
    }
    if (mark) return;
    ke::Sprite* slash = ke::Sprite::create("close_slash.png");
    if (!slash) return;
    const ke::Size& size = control->getContentSize();
    slash->setPosition(size.width / 2, size.height / 2);
    control->addChild(slash, 1, OFF_MARK_NAME);
}

void WelcometoGame::openPack(int kind, Package_pop::GrantedCallback onGranted) {
    Package_pop::open(this, kind, 0, std::move(onGranted), nullptr, Package_pop::Z_ORDER);
}

// Two of these flags matter on this screen: while the guide and its enter-select step are both on,
// the next press on the first level set opens level 1.
void WelcometoGame::switchOnEveryGuide() {
    DataInit* data = DataInit::sharedData();
    data->updateGuide(true);
    data->updateGuideBomb(true);
    data->updateGuideTask(true);
    data->updateGuideEnterSelect(true);
    data->updateGuideGate(true);
    data->updateGuideStartgame(true);
    data->updateGuideYaoshui(true);
}

void WelcometoGame::Menu_intothegame(ke::Ref* sender) {
    if (m_leaving) return;
    auto* button = dynamic_cast<ke::Node*>(sender);
    // Anything but a node tagged 2 counts as the first set, including nullptr, which Menu_exit can
    // pass when the first picture is missing.
    const int set = button && button->getTag() == 2 ? 2 : 1;
    Userdata::sharedUserdata()->levelMode = set;
    playButtonCue();
    DataInit* data = DataInit::sharedData();
    int level = 0;
    // The tutorial's step is used up here: its flag is cleared, so the next press on the first set
    // takes the last level played instead.
    if (set == 1 && data->getIsGuide() && data->getIsGuideEnterSelect()) {
        removeChildByTag(GUIDE_TAG);
        data->updateGuideEnterSelect(false);
        level = 1;
    } else {
        level = set == 1 ? data->getLastLevel() : data->getLastUpLevel();
    }
    m_levelOpened = level;
    // m_leaving takes the answer of replace, so the level sets stay usable if the change of screen
    // is turned down.
    m_leaving = ScreenFlow::replace(LevelMapRequest{.level = level}, ScreenFlow::Transition::MoveInFromLeft,
                                    MOVE_IN_SECONDS);
}

// The sender is not used, so keys and Menu_wenhao may pass nullptr. This is a toggle: callers that
// want the panel folded must know that it is open.
void WelcometoGame::Menu_set_up(ke::Ref*) {
    playButtonCue();
    // A press while the panel still slides turns it round at once.
    m_panel->stopAllActions();
    if (m_panelOpen) {
        m_panel->runAction(ke::MoveTo::create(PANEL_SECONDS, panelPosition(false)));
        setSwitchesEnabled(false);
        m_panelOpen = false;
        // The focus goes to the set-up button because the controls it may have stood on are being
        // hidden.
        requestFocusView2(m_setUp);
        return;
    }
    // m_panelOpen turns true at once, but touches are let through only when the slide has
    // finished, 0.1 seconds later.
    m_panel->runAction(ke::Sequence::create(ke::MoveTo::create(PANEL_SECONDS, panelPosition(true)),
                                            ke::CallFunc::create([this] { setSwitchesEnabled(true); })));
    m_panelOpen = true;
}

void WelcometoGame::Menu_sound(ke::Ref*) {
    playButtonCue();
    DataInit* data = DataInit::sharedData();
    // The DataInit flag is the one that is flipped. The off mark, m_soundOn and the save field are
    // then set from the same value, so they agree after each press.
    const bool on = !data->getIsSoundEffect();
    data->updateSoundEffect(on);
    setOffMark(m_sound, !on);
    m_soundOn = on;
    Userdata* save = Userdata::sharedUserdata();
    save->soundOn = on;
    save->storeField(save->soundOn);
    Userdata::UpGameData();
}

void WelcometoGame::Menu_music(ke::Ref*) {
    playButtonCue();
    DataInit* data = DataInit::sharedData();
    const bool on = !data->getIsSoundBackground();
    data->updateSoundBackground(on);
    setOffMark(m_music, !on);
    // The flag alone does not touch a track that is already playing, so the music is started or
    // stopped here as well.
    if (on) {
        PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BACKGROUND);
    } else {
        ke::AudioEngine::getInstance()->stopBackgroundMusic();
    }
    m_musicOn = on;
    Userdata* save = Userdata::sharedUserdata();
    save->musicOn = on;
    save->storeField(save->musicOn);
    Userdata::UpGameData();
}

void WelcometoGame::Menu_wenhao(ke::Ref*) {
    Menu_set_up(nullptr);
    // The enter-select flag is looked at when the pack is granted, not when it opens, and only
    // then is the tutorial step scheduled.
    openPack(PackKinds::GUIDE_OFFER, [this](const PackGrantResult&) {
        if (DataInit::sharedData()->getIsGuideEnterSelect()) delayToGuideTipsModeSelect1();
    });
    switchOnEveryGuide();
    DataInit* data = DataInit::sharedData();
    data->setGuideStep(GUIDE_ENTER);
    // With the last level set to 1, the ordinary branch of Menu_intothegame also opens level 1 for
    // the first set.
    data->setLastLevel(1);
}

void WelcometoGame::Menu_account1(ke::Ref*) {
    playButtonCue();
    // The name keeps the account panel single: a second press still sounds but adds nothing.
    if (getChildByName(ACCOUNT_PANEL)) return;
    if (AccountPanel* panel = AccountPanel::create()) {
        panel->setName(ACCOUNT_PANEL);
        addChild(panel, AccountPanel::Z_ORDER);
    }
}

void WelcometoGame::Menu_exit(ke::Ref*) {
    playButtonCue();
    // With praise set, the save is passed on and the exit pack opens; otherwise the gift is
    // offered first.
    if (Userdata::sharedUserdata()->praise) {
        Userdata::UpGameData();
        on_exit();
        return;
    }
    // Taking the parting gift plays on instead of leaving.
    openPack(PackKinds::PRAISE, [this](const PackGrantResult&) { Menu_intothegame(m_levelSet1); });
}

// This does not close the game itself; it lays the exit pack over the title.
void WelcometoGame::on_exit() {
    openPack(PackKinds::EXIT, nullptr);
    switchOnEveryGuide();
}

void WelcometoGame::toGuideTipsEnterSelect(float) {
    // Whatever carries the guide tag is removed first, so a second call does not stack one guide
    // on another.
    removeChildByTag(GUIDE_TAG);
    GuideLayer::showOn(this, &GuideLayer::toGuideTipesEnterSelect);
}

void WelcometoGame::delayToGuideTipsModeSelect1() {
    scheduleOnce(&WelcometoGame::toGuideTipsEnterSelect, GUIDE_DELAY);
}

void WelcometoGame::requestFocusView(ke::MenuItem* item) {
    // The null test has to come first: a switch whose picture failed is nullptr too, and a null
    // item would otherwise match it and be focused.
    if (!item) {
        m_focused = TitleControl::None;
        m_frame->hide();
        return;
    }
    if (item == m_sound) {
        m_focused = TitleControl::Sound;
        // The panel's controls use fixed points, so the frame lands at their final place even
        // while the panel is still sliding.
        m_frame->showAt(SOUND_FOCUS_POINT);
    } else if (item == m_music) {
        m_focused = TitleControl::Music;
        m_frame->showAt(MUSIC_FOCUS_POINT);
    } else {
        m_focused = item == m_levelSet2 ? TitleControl::LevelSet2 : TitleControl::LevelSet1;
        m_frame->showOn(item, ITEM_MARGIN);
    }
}

void WelcometoGame::requestFocusView2(MorvikMenu* button) {
    if (!button) {
        m_focused = TitleControl::None;
        m_frame->hide();
        return;
    }
    if (button == m_help) {
        m_focused = TitleControl::Help;
        m_frame->showAt(HELP_FOCUS_POINT);
        return;
    }
    // A button that is none of the known ones is taken for Exit, so a new button needs its own
    // case here.
    m_focused = button == m_setUp     ? TitleControl::SetUp
                : button == m_account ? TitleControl::Account
                                      : TitleControl::Exit;
    m_frame->showOn(button, BUTTON_MARGIN);
}

void WelcometoGame::focus(TitleControl control) {
    switch (control) {
        case TitleControl::None:
            requestFocusView(nullptr);
            break;
        case TitleControl::LevelSet1:
        case TitleControl::LevelSet2:
        case TitleControl::Sound:
        case TitleControl::Music:
            // If the control is missing the cast gives nullptr, and both the focus and the frame
            // stay where they were.
            if (auto* item = dynamic_cast<ke::MenuItem*>(getControl(control))) requestFocusView(item);
            break;
        case TitleControl::SetUp:
        case TitleControl::Account:
        case TitleControl::Help:
        case TitleControl::Exit:
            if (auto* button = dynamic_cast<MorvikMenu*>(getControl(control))) requestFocusView2(button);
            break;
    }
}

void WelcometoGame::press(TitleControl control) {
    switch (control) {
        case TitleControl::None:
            break;
        case TitleControl::LevelSet1:
            Menu_intothegame(m_levelSet1);
            break;
        case TitleControl::LevelSet2:
            Menu_intothegame(m_levelSet2);
            break;
        case TitleControl::SetUp:
            Menu_set_up(m_setUp);
            break;
        case TitleControl::Account:
            Menu_account1(m_account);
            // The account panel now lies over the title, so the highlight is cleared; the next
            // arrow or OK key brings it back to the first level set.
            requestFocusView(nullptr);
            break;
        case TitleControl::Sound:
            Menu_sound(m_sound);
            break;
        case TitleControl::Music:
            Menu_music(m_music);
            break;
        case TitleControl::Help:
            Menu_wenhao(m_help);
            focus(TitleControl::SetUp);
            break;
        case TitleControl::Exit:
            Menu_exit(m_exit);
            break;
    }
}

void WelcometoGame::setListenerKeyBoard() {
    auto* keys = ke::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](int code, ke::Event* event) { onKeyPressed(code, event); };
    keys->onKeyReleased = [this](int code, ke::Event* event) { onKeyReleased(code, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void WelcometoGame::onKeyPressed(int keyCode, ke::Event*) {
    ke::log("Key with keycode %d pressed", keyCode);
}

void WelcometoGame::onKeyReleased(int keyCode, ke::Event* event) {
    ke::log("Key with keycode %d released", keyCode);
    // Keys act on release, and the event ends here, so listeners after this one do not see it.
    event->stopPropagation();
    // Back closes one layer at a time: an open panel is folded first, and only the next press asks
    // to leave.
    if (KeyCodes::isBack(keyCode)) {
        if (m_panelOpen) {
            Menu_set_up(nullptr);
        } else {
            Menu_exit(nullptr);
        }
        return;
    }
    const std::optional<TitleKeyMap::Direction> direction = directionOf(keyCode);
    if (!direction && !KeyCodes::isOk(keyCode)) return;
    // With no highlight showing, the first arrow or OK only brings it back, so nothing is pressed
    // that the player could not see.
    if (m_focused == TitleControl::None) {
        focus(TitleControl::LevelSet1);
        return;
    }
    if (KeyCodes::isOk(keyCode)) {
        press(m_focused);
        return;
    }
    // Up and down lead nowhere from a switch, so on one they turn its volume up and down.
    const bool vertical =
        *direction == TitleKeyMap::Direction::Up || *direction == TitleKeyMap::Direction::Down;
    // Each step counts as a finished move, so it is stored at once; at 100 another Up stays at 100
    // but still reports. Left and Right fall through and move the focus.
    if (VolumeSlider* volume = getVolumeSlider(m_focused); volume && vertical) {
        volume->step(*direction == TitleKeyMap::Direction::Up ? 1 : -1);
        return;
    }
    // The direction has a value here, since other keys and OK have already returned. Getting the
    // same control back means that way leads nowhere, and the frame is left untouched.
    const TitleControl target = TitleKeyMap::next(m_focused, *direction, m_panelOpen);
    if (target != m_focused) focus(target);
}

ke::Node* WelcometoGame::getFocusFrame() const {
    // The frame object is made partway through initWithMusic, so before that there is no node to
    // return.
    return m_frame ? m_frame->getFrame() : nullptr;
}

ke::Node* WelcometoGame::getControl(TitleControl control) const {
    switch (control) {
        case TitleControl::None:
            return nullptr;
        case TitleControl::LevelSet1:
            return m_levelSet1;
        case TitleControl::LevelSet2:
            return m_levelSet2;
        case TitleControl::SetUp:
            return m_setUp;
        case TitleControl::Account:
            return m_account;
        case TitleControl::Sound:
            return m_sound;
        case TitleControl::Music:
            return m_music;
        case TitleControl::Help:
            return m_help;
        case TitleControl::Exit:
            return m_exit;
    }
    // Reached only by a value outside the listed controls; a new control needs a case above, or it
    // can be neither focused nor found.
    return nullptr;
}

VolumeSlider* WelcometoGame::getVolumeSlider(TitleControl control) const {
    if (control == TitleControl::Sound) return m_soundVolume;
    if (control == TitleControl::Music) return m_musicVolume;
    // The nullptr is how onKeyReleased learns that Up and Down should move the focus here.
    return nullptr;
}

bool WelcometoGame::hasOffMark(TitleControl control) const {
    const ke::Node* node = getControl(control);
    // A missing control counts as unmarked, so false does not prove that the switch exists or is
    // on.
    return node && node->getChildByName(OFF_MARK_NAME) != nullptr;
}
