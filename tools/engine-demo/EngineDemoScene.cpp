/*
 * Builds a demo page that shows many of the engine's drawing features at once and leads on to
 * another page through a transition. Buttons, keys and a timer in the frame update all go through
 * turnTo, which creates the next page, hands it the running clock and replaces the scene. Two
 * flags guard that step: a page cannot be left before its own entry has finished, nor a second
 * time once a replacement has begun. The page number selects the background, the particle seeds
 * and the transition the timer uses, while the pictures stay in shared caches from page to page.
 */
#include "tools/engine-demo/EngineDemoScene.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/TransitionFade.h"
#include "engine/core/TransitionMoveInL.h"
#include "engine/core/TransitionMoveInR.h"
#include "engine/core/TransitionPageTurn.h"
#include "engine/host/KeyMapping.h"
#include "engine/host/SceneRegistry.h"
#include "engine/host/StateDumpRegistry.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace kelvane {

namespace {

constexpr float kWidth = 540;
constexpr float kHeight = 960;
constexpr float kPi = 3.14159265f;

// One background per page, so a transition visibly leads somewhere else.
const ke::Color4B kPageColours[] = {
    {24, 38, 64, 255}, {52, 30, 58, 255}, {22, 56, 44, 255}, {60, 44, 24, 255}};

// The timer's transitions, indexed by page modulo 4: page 0 leaves with a fade, page 3 with a page
// turn, and page 4 fades again. The length must match the 4 used in update.
const EngineDemoScene::Way kTour[] = {EngineDemoScene::Way::Fade, EngineDemoScene::Way::MoveInL,
                                      EngineDemoScene::Way::MoveInR, EngineDemoScene::Way::PageTurn};

// Has a case for each way and no default, so compilers that warn about unhandled enumerators will
// point here when one is added. A value outside the cases gives null, which turnTo takes as a
// reason to stay on the page.
ke::Scene* makeTransition(EngineDemoScene::Way way, ke::Scene* next) {
    const float t = EngineDemoScene::kTransitionSeconds;
    switch (way) {
        case EngineDemoScene::Way::Fade:
            return ke::TransitionFade::create(t, next);
        case EngineDemoScene::Way::MoveInL:
            return ke::TransitionMoveInL::create(t, next);
        case EngineDemoScene::Way::MoveInR:
            return ke::TransitionMoveInR::create(t, next);
        case EngineDemoScene::Way::PageTurn:
            return ke::TransitionPageTurn::create(t, next);
    }
    return nullptr;
}

// Corners run anticlockwise from the angle in turn, given in radians. With centre (200, 470),
// radius 44 and 6 corners the first is (244, 470) and the others follow at steps of 60 degrees.
// The first corner is not repeated at the end.
std::vector<ke::Vec2> regularPolygon(const ke::Vec2& centre, float radius, int corners, float turn = 0) {
    std::vector<ke::Vec2> points;
    for (int i = 0; i < corners; ++i) {
        const float angle = turn + 2 * kPi * i / corners;
        points.emplace_back(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
    }
    return points;
}

// Drops the fraction and wraps the minutes at 100 to keep two digits: 125.9 gives 02:05, and 6000
// gives 00:00. The result holds only digits and a colon, which the clock's character map relies
// on.
std::string clockText(float seconds) {
    const int whole = static_cast<int>(seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", (whole / 60) % 100, whole % 60);
    return text;
}

// The caches outlive a page, so the files are read only if an earlier page has not already loaded
// them. The presence of gem_turn stands for the whole animation file. A false result makes
// initWithPage fail.
bool loadDemoPictures() {
    ke::SpriteFrameCache* frames = ke::SpriteFrameCache::getInstance();
    if (!frames->isSpriteFramesWithFileLoaded("engine-demo/demo_atlas.plist") &&
        !frames->addSpriteFramesWithFile("engine-demo/demo_atlas.plist")) {
        return false;
    }
    ke::AnimationCache* animations = ke::AnimationCache::getInstance();
    return animations->getAnimation("gem_turn") ||
           animations->addAnimationsWithFile("engine-demo/demo_animations.plist");
}

}  // namespace

const char* wayName(EngineDemoScene::Way way) {
    switch (way) {
        case EngineDemoScene::Way::Fade:
            return "fade";
        case EngineDemoScene::Way::MoveInL:
            return "move-in-left";
        case EngineDemoScene::Way::MoveInR:
            return "move-in-right";
        case EngineDemoScene::Way::PageTurn:
            return "page-turn";
    }
    return "";
}

// The page must not be negative, as it indexes the colour and tour tables through a modulo.
// Callers have to allow for a null result, as turnTo does.
EngineDemoScene* EngineDemoScene::create(int page, float clockStart) {
    auto* scene = new EngineDemoScene();
    return ke::autoreleased(scene, scene->initWithPage(page, clockStart));
}

void EngineDemoScene::registerWith(ke::SceneRegistry& scenes) {
    scenes.add(kRegisteredName, [](const std::string& argument) -> ke::Scene* {
        if (argument.empty()) return create(0);
        char* end = nullptr;
        const long page = std::strtol(argument.c_str(), &end, 10);
        // The whole argument must be a number from 0 to 1000: "7" opens page 7, while "7x", "-1"
        // and "1001" give null. Letters alone fail too, since strtol then leaves end at the start
        // of the text.
        if (*end != '\0' || page < 0 || page > 1000) return nullptr;
        return create(static_cast<int>(page));
    });
}

void EngineDemoScene::registerDumper(ke::StateDumpRegistry& dumpers) {
    // The cast is unchecked, so this function must be handed nothing but an EngineDemoScene.
    dumpers.add("EngineDemoScene",
                [](ke::Scene* scene) { return static_cast<EngineDemoScene*>(scene)->stateJson(); });
}

bool EngineDemoScene::initWithPage(int page, float clockStart) {
    if (!Scene::init() || !loadDemoPictures()) return false;
    // Both values are set before the add methods run, because those read them for the background,
    // the title, the clock text and the particle seeds.
    _page = page;
    _clock = clockStart;
    addBackground();
    addTexts();
    addSprites();
    addShapes();
    addClipping();
    addParticles();
    addMenu();
    addKeys();
    // Comes after addTexts, because update writes to _clockLabel without testing it for null.
    scheduleUpdate();
    return true;
}

void EngineDemoScene::addBackground() {
    // The negative orders put the background under the band at -5, and both under the children
    // added with the default order of 0.
    addChild(ke::LayerColor::create(kPageColours[_page % 4]), -10);
    // A translucent band across the bottom: colour layers blend over what lies below.
    auto* band = ke::LayerColor::create(ke::Color4B(255, 255, 255, 255), kWidth, 220);
    band->setOpacity(40);
    addChild(band, -5);
}

void EngineDemoScene::addTexts() {
    auto* title = ke::Label::createWithSystemFont("Engine demo · page " + std::to_string(_page + 1),
                                                  ke::Label::kDefaultFont, 32);
    title->setPosition(kWidth / 2, 910);
    addChild(title);

    // The map starts at '0', and the colon comes straight after '9' in ASCII, so the clock needs
    // eleven consecutive cells of 24 by 32.
    _clockLabel = ke::Label::createWithCharMap("engine-demo/digits.png", 24, 32, '0');
    // Anchored at its right edge, the clock keeps its right end at x = 516 whatever the width of
    // its text.
    _clockLabel->setAnchorPoint(ke::Vec2(1, 0.5f));
    _clockLabel->setPosition(kWidth - 24, 856);
    _clockLabel->setString(clockText(_clock));
    addChild(_clockLabel);

    auto* panel = ke::Scale9Sprite::create("engine-demo/panel9.png", ke::Rect(16, 16, 16, 16));
    panel->setPreferredSize(ke::Size(496, 150));
    panel->setPosition(kWidth / 2, 740);
    addChild(panel);
    // The text box shares the panel's centre and is smaller than it, 456 by 120 inside 496 by 150,
    // which leaves margins of 20 at the sides and 15 above and below. Change the two sizes
    // together.
    auto* text = ke::Label::createWithSystemFont(
        "Sprites from an atlas, a nine-slice panel, colour layers, a draw node, an inverted clipping node, "
        "character-map and system-font labels, a menu, an animation and two particle systems. A button "
        "or a key starts a transition; every three seconds the next one starts by itself.",
        ke::Label::kDefaultFont, 17, ke::Size(456, 120), ke::TextHAlignment::Left,
        ke::TextVAlignment::Center);
    text->setColor(ke::Color3B(40, 34, 28));
    text->setPosition(kWidth / 2, 740);
    addChild(text);
}

void EngineDemoScene::addSprites() {
    auto* blue = ke::Sprite::createWithSpriteFrameName("ship_blue.png");
    blue->setPosition(80, 580);
    blue->setRotation(-20);
    addChild(blue);

    auto* red = ke::Sprite::createWithSpriteFrameName("ship_red.png");
    red->setPosition(190, 580);
    red->setFlippedX(true);
    red->setScale(0.8f);
    red->setColor(ke::Color3B(255, 200, 160));
    addChild(red);

    auto* arrow = ke::Sprite::createWithSpriteFrameName("arrow.png");
    // The anchor is also the pivot, so the arrow swings about a point near its lower end, one full
    // turn every two seconds.
    arrow->setAnchorPoint(ke::Vec2(0.5f, 0.1f));
    arrow->setPosition(300, 560);
    arrow->runAction(ke::RepeatForever::create(ke::RotateBy::create(2, 360)));
    addChild(arrow);

    auto* gem = ke::Sprite::createWithSpriteFrameName("gem_0.png");
    gem->setPosition(80, 470);
    gem->setScale(1.2f);
    // Without the animation the gem simply stays on its first frame.
    if (ke::Animation* turn = ke::AnimationCache::getInstance()->getAnimation("gem_turn")) {
        gem->runAction(ke::RepeatForever::create(ke::Animate::create(turn)));
    }
    addChild(gem);
}

void EngineDemoScene::addShapes() {
    auto* shapes = ke::DrawNode::create();
    std::vector<ke::Vec2> star;
    for (int i = 0; i < 10; ++i) {
        // Even points lie on the outer radius and odd ones on the inner, 36 degrees apart. Point 0
        // is at 90 degrees, the top tip at (430, 640).
        const float radius = i % 2 ? 26.0f : 60.0f;
        const float angle = kPi / 2 + kPi * i / 5;
        star.emplace_back(430 + radius * std::cos(angle), 580 + radius * std::sin(angle));
    }
    // The star is drawn as triangles about its centre: filled polygons must be convex.
    for (int i = 0; i < 10; ++i) {
        // The modulo closes the star: the last wedge joins point 9 to point 0.
        const ke::Vec2 wedge[3] = {ke::Vec2(430, 580), star[i], star[(i + 1) % 10]};
        shapes->drawPolygon(wedge, 3, ke::Color4F(1, 0.8f, 0.2f, 1), 0, ke::Color4F(0, 0, 0, 0));
    }
    shapes->drawPolygon(regularPolygon(ke::Vec2(200, 470), 44, 6), ke::Color4F(0.3f, 0.7f, 1, 0.9f), 3,
                        ke::Color4F(1, 1, 1, 1));
    shapes->drawSegment(ke::Vec2(270, 440), ke::Vec2(500, 500), 4, ke::Color4F(0.9f, 0.3f, 0.4f, 1));
    shapes->drawSolidCircle(ke::Vec2(330, 470), 20, 48, ke::Color4F(0.5f, 1, 0.5f, 1));
    addChild(shapes);
}

void EngineDemoScene::addClipping() {
    // A dark veil with a round hole in it: the inverted stencil keeps everything outside the circle.
    auto* hole = ke::DrawNode::create();
    // With 200 corners each side is about 2.2 units long, so the polygon passes for a circle.
    hole->drawPolygon(regularPolygon(ke::Vec2(130, 320), 70, 200), ke::Color4F(1, 1, 1, 1), 0,
                      ke::Color4F(0, 0, 0, 0));
    auto* veil = ke::ClippingNode::create(hole);
    veil->setInverted(true);
    auto* shade = ke::LayerColor::create(ke::Color4B(0, 0, 0, 170), 240, 200);
    // The shade covers x from 10 to 250 and y from 220 to 420, which centres it on the hole at
    // (130, 320).
    shade->setPosition(10, 220);
    veil->addChild(shade);
    // Order 2 lays the veil over the particles at order 1. The fire's position, 50 below the
    // centre of a hole of radius 70, shows through it.
    addChild(veil, 2);
}

void EngineDemoScene::addParticles() {
    if (auto* fire = ke::ParticleSystem::create("engine-demo/fire.plist")) {
        // Seeding from the page number gives a page the same seed whenever it is shown: 17 on page
        // 0, 18 on page 1. A particle file that fails to load is left out and the page still
        // opens.
        fire->setRandomSeed(static_cast<unsigned>(17 + _page));
        fire->setPosition(130, 270);
        addChild(fire, 1);
    }
    if (auto* ring = ke::ParticleSystem::create("engine-demo/ring.plist")) {
        ring->setRandomSeed(static_cast<unsigned>(29 + _page));
        ring->setPosition(400, 320);
        // The batch is made from the ring's own texture, since a batch draws its systems with one
        // shared texture. If no batch can be made, the ring is added directly at the same order.
        if (auto* batch = ke::ParticleBatchNode::createWithTexture(ring->getTexture())) {
            batch->addChild(ring);
            addChild(batch, 1);
        } else {
            addChild(ring, 1);
        }
    }
}

void EngineDemoScene::addMenu() {
    struct Button {
        const char* text;
        Way way;
        ke::Vec2 position;
    };
    const Button buttons[] = {{"Fade", Way::Fade, {150, 164}},
                              {"Move in from the left", Way::MoveInL, {390, 164}},
                              {"Move in from the right", Way::MoveInR, {150, 58}},
                              {"Page turn", Way::PageTurn, {390, 58}}};
    ke::SpriteFrameCache* frames = ke::SpriteFrameCache::getInstance();
    ke::Vector<ke::MenuItem*> items;
    for (const Button& b : buttons) {
        auto* item = ke::MenuItemImage::create();
        item->setNormalSpriteFrame(frames->getSpriteFrameByName("button_normal.png"));
        item->setSelectedSpriteFrame(frames->getSpriteFrameByName("button_selected.png"));
        item->setDisabledSpriteFrame(frames->getSpriteFrameByName("button_disabled.png"));
        // Copied by value because the callback runs long after the local button table is gone.
        const Way way = b.way;
        item->setCallback([this, way](ke::Ref*) { turnTo(way); });
        item->setPosition(b.position);
        // The button pictures carry their own word, so what each one does is written above it.
        auto* caption = ke::Label::createWithSystemFont(b.text, ke::Label::kDefaultFont, 17);
        // Needs the item's height, so the pictures must be set first. The caption sits 14 above
        // the top edge of the button.
        caption->setPosition(b.position.x, b.position.y + item->getContentSize().height / 2 + 14);
        addChild(caption, 5);
        items.pushBack(item);
    }
    auto* menu = ke::Menu::createWithArray(items);
    // With the menu at the origin, item positions equal scene positions, so the captions, which
    // are children of the scene, line up with their buttons.
    menu->setPosition(0, 0);
    addChild(menu, 5);
}

void EngineDemoScene::addKeys() {
    auto* keys = ke::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](int code, ke::Event*) {
        switch (code) {
            case ke::KeyCode::kLeft:
            case ke::KeyCode::kDpadLeft:
                turnTo(Way::MoveInL);
                break;
            case ke::KeyCode::kRight:
            case ke::KeyCode::kDpadRight:
                turnTo(Way::MoveInR);
                break;
            case ke::KeyCode::kEnter:
            case ke::KeyCode::kKeypadEnter:
            case ke::KeyCode::kDpadCenter:
                turnTo(Way::Fade);
                break;
            case ke::KeyCode::kTab:
                turnTo(Way::PageTurn);
                break;
            case ke::KeyCode::kBack:
                // Ends the program directly and does not pass through turnTo, so its two flags do
                // not hold this key back.
                ke::Director::getInstance()->end();
                break;
            default:
                break;
        }
    };
    // The handler captures this scene, so the listener is tied to the scene as its node.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void EngineDemoScene::onEnterTransitionDidFinish() {
    Scene::onEnterTransitionDidFinish();
    // Opens the gate in turnTo; until then buttons, keys and the timer have no effect.
    _settled = true;
}

void EngineDemoScene::update(float dt) {
    _clock += dt;
    _shown += dt;
    _clockLabel->setString(clockText(_clock));
    // The timer can run out before the page has settled, in which case the turn starts on the
    // first update after that. If turnTo fails, the next frame tries again.
    if (_settled && _shown >= kPageSeconds) turnTo(kTour[_page % 4]);
}

bool EngineDemoScene::turnTo(Way way) {
    if (!_settled || _leaving) return false;
    // Passing the clock on lets it continue across pages: leaving page 0 at 3.2 seconds starts
    // page 1 at 3.2, while _shown belongs to the single page.
    EngineDemoScene* next = create(_page + 1, _clock);
    ke::Scene* transition = next ? makeTransition(way, next) : nullptr;
    if (!transition) return false;
    // Set only once a transition exists, so a failed attempt leaves the page usable. It is never
    // cleared, as the page is then on its way out.
    _leaving = true;
    ke::Director::getInstance()->replaceScene(transition);
    return true;
}

// Only numbers are inserted, so nothing needs escaping. The count covers direct children: the ring
// inside its batch is not included, and a clock of 6.5 is written as 6.500.
std::string EngineDemoScene::stateJson() const {
    char text[160];
    std::snprintf(text, sizeof text,
                  "{\"scene\": \"EngineDemoScene\", \"page\": %d, \"clock\": %.3f, \"children\": %d}", _page,
                  _clock, static_cast<int>(getChildrenCount()));
    return text;
}

}  // namespace kelvane
