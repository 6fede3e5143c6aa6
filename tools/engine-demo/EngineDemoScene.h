#pragma once

#include <string>

#include "engine/scene/Scene.h"

namespace ke {
class Label;
class SceneRegistry;
class StateDumpRegistry;
}  // namespace ke

namespace kelvane {

// A tour of the engine for anyone who wants to see it draw: every kind of node on one page, and
// the four transitions taking turns to lead to the next page. Not part of the game.
// Buttons and keys start a transition at once: Left and Right slide, Enter fades, Tab turns the
// page; Back ends the program.
class EngineDemoScene : public ke::Scene {
  public:
    static constexpr const char* kRegisteredName = "engine-demo";
    // How long a page stays before the next transition starts by itself, and how long that takes.
    static constexpr float kPageSeconds = 3;
    static constexpr float kTransitionSeconds = 1;

    enum class Way { Fade, MoveInL, MoveInR, PageTurn };

    // `clockStart`: the demo time the page begins at, so the clock runs on across pages.
    static EngineDemoScene* create(int page, float clockStart = 0);
    // "engine-demo" (or "engine-demo:PAGE") for the host, and the page's state for dumps.
    static void registerWith(ke::SceneRegistry& scenes);
    static void registerDumper(ke::StateDumpRegistry& dumpers);

    bool initWithPage(int page, float clockStart);
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    // Replaces this page by the next one; ignored while a transition is still under way.
    bool turnTo(Way way);
    std::string stateJson() const;

  private:
    EngineDemoScene() = default;

    void addBackground();
    void addTexts();
    void addSprites();
    void addShapes();
    void addClipping();
    void addParticles();
    void addMenu();
    void addKeys();

    int _page = 0;
    float _clock = 0;
    float _shown = 0;
    bool _settled = false;
    bool _leaving = false;
    ke::Label* _clockLabel = nullptr;
};

const char* wayName(EngineDemoScene::Way way);

}  // namespace kelvane
