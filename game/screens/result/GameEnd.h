#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/LayerColor.h"
#include "game/battle/GameFlags.h"
#include "game/navigation/FocusFrame.h"
#include "game/navigation/FocusItems.h"
#include "game/navigation/ScreenFlow.h"
#include "game/screens/result/WinRecord.h"

namespace ke {
class Event;
class Label;
class Sprite;
}  // namespace ke
class MorvikMenu;

// The layer laid over the battle when a level ends. A won level shows its stars, tasks and reward and
// stores them in the save; a lost one offers a revival, the shop and the strengthen screen. Its buttons
// lead to the level map, a retry, the next level, the shop or the strengthen screen, or back into the
// battle after a revival. The battle under it stays frozen meanwhile.
class GameEnd : public ke::LayerColor {
  public:
    static constexpr int Z_ORDER = 11;
    // The tutorial overlay's tag: while one is shown, the last level of the first set stays here.
    static constexpr int TAG_GUIDE = 99;
    static constexpr int PACK_Z = 10;

    // Focus names of the buttons.
    static constexpr const char* END_BACK = "end_back";
    static constexpr const char* END_RESTART = "end_restart";
    static constexpr const char* END_NEXT = "end_next";
    static constexpr const char* BTN_REVIVAL = "btn_revival";
    static constexpr const char* BTN_SHOP = "btn_shop";
    static constexpr const char* BTN_STRENGEN = "btn_strengen";

    static GameEnd* create(GAME_END_TYPE type);
    bool initWithType(GAME_END_TYPE type);

    void buttonCallback(ke::Ref* sender);
    // Shows how far the battle got towards task `taskId`, at `at` in the reward panel.
    void taskProgram(int taskId, const ke::Vec2& at);
    void onenter_send_levelnum(GAME_END_TYPE type, int stars);
    void starSound();

    GAME_END_TYPE getType() const { return m_type; }
    int getLevel() const { return m_level; }
    // What the won level came to; all zero for a lost one.
    const WinResult& getWinResult() const { return m_win; }
    // The focused button's name; null until the screen has arrived.
    const char* getFocusName() const { return m_focusName; }
    ke::Node* getFocusFrame() const;
    // The button of a focus name, or null when this screen has none.
    MorvikMenu* getButton(const char* name) const;
    ke::Node* getRewardPanel() const { return m_rewardPanel; }
    ke::Label* getStoneLabel() const { return m_stoneLabel; }

  private:
    GameEnd() = default;

    void buildLost();
    void buildWon();
    void showWinStars(int stars);
    void showGold();
    void showChips();
    void showTasks();
    void addTask(int which, int textOffset, const ke::Vec2& at, bool done, float markGap);

    MorvikMenu* addButton(const char* name, const char* file, ke::Node* parent, const ke::Vec2& at);
    ke::Sprite* addPicture(const char* file, ke::Node* parent, const ke::Vec2& at, int z = 0);
    ke::Label* addNumber(const char* font, int width, int height, int value, ke::Node* parent,
                         const ke::Vec2& at, int z = 0);
    static void popIn(ke::Node* node, float scale);

    void enterWork();
    void setListenerKeyBoard();
    void check_select_char_and_select();
    void select_item(ke::Node* container, ke::Node* item);
    void onKeyPressed(int keyCode, ke::Event* event);
    void onKeyReleased(int keyCode, ke::Event* event);
    // The buttons in the order the direction keys walk them.
    std::vector<const char*> focusOrder() const;
    void moveFocus(int step);

    void back();
    void retry();
    void next();
    void revive();
    void openRevivalPack();
    template <class Request>
    void leaveFor(const Request& request, ScreenFlow::Transition transition, float seconds) {
        if (ScreenFlow::replace(request, transition, seconds)) m_leaving = true;
    }

    GAME_END_TYPE m_type = GAME_END_WON;
    int m_level = 0;
    WinResult m_win;
    bool m_leaving = false;
    std::unique_ptr<FocusFrame> m_focus;
    FocusItems m_buttons;
    const char* m_focusName = nullptr;
    ke::Node* m_rewardPanel = nullptr;
    ke::Label* m_stoneLabel = nullptr;
};
