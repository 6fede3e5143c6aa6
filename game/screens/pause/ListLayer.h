#pragma once

#include <memory>

#include "engine/base/Vec2.h"
#include "engine/scene/LayerColor.h"
#include "game/navigation/FocusFrame.h"
#include "game/navigation/FocusItems.h"

namespace ke {
class Event;
class Ref;
class Sprite;
}  // namespace ke
class MorvikMenu;

// The pause list of a battle: laid over the frozen battle scene, it shows the level's three tasks
// and how far the battle got with them, and leads back into the battle, to a restart of the level
// through its preparation pop-up, or out to the level map.
class ListLayer : public ke::LayerColor {
  public:
    // The tutorial overlay's tag.
    static constexpr int TAG_GUIDE = 99;

    // Focus names of the buttons, left to right.
    static constexpr const char* LIST_CONTINE = "list_contine";
    static constexpr const char* LIST_RESTART = "list_restart";
    static constexpr const char* LIST_OUT = "list_out";

    static ListLayer* create();
    bool init() override;

    void listCallback(ke::Ref* button);
    // How far the battle got towards task `taskId`, shown at `at` in the panel.
    void taskProgram(int taskId, const ke::Vec2& at);
    // The two tutorial steps about tasks that the list carries.
    void toGuideTipesTaskList(float dt);
    void toGuideTipesTaskContinue(float dt);

    const char* getFocusName() const { return m_focusName; }
    // Null until the panel has landed.
    ke::Node* getFocusFrame() const;
    MorvikMenu* getButton(const char* name) const;
    ke::Sprite* getPanel() const { return m_panel; }

  private:
    ListLayer() = default;

    void buildPanel();
    void addButton(const char* name, const char* file, const ke::Vec2& at);
    void showTasks();
    void addTask(int which, int textOffset, float y, bool done);
    void scheduleTaskTutorial();

    void enterWork();
    void onKeyPressed(int keyCode, ke::Event* event);
    void onKeyReleased(int keyCode, ke::Event* event);
    void moveFocus(int step);

    void continueBattle();
    bool leaveFor(bool restart);
    void close();

    std::unique_ptr<FocusFrame> m_focus;
    FocusItems m_buttons;
    const char* m_focusName = LIST_CONTINE;
    ke::Sprite* m_panel = nullptr;
    int m_level = 0;
};
