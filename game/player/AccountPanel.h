#pragma once

#include <memory>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "game/navigation/FocusFrame.h"
#include "game/navigation/FocusGrid.h"
#include "game/navigation/FocusItems.h"

namespace ke {
class Event;
class Label;
class MenuItemSprite;
}  // namespace ke

// The player's cloud account, opened from the title's account button: who is logged in, and
// log in, register, change the password, log out and delete, each carried out by the host. Deleting asks for a second
// press. Modal: the screen below takes no touch and no key while it is up.
class AccountPanel : public ke::Layer {
  public:
    static constexpr int Z_ORDER = 10;
    static constexpr const char* LOGIN = "login";
    static constexpr const char* REGISTER = "register";
    static constexpr const char* PASSWORD = "password";
    static constexpr const char* LOGOUT = "logout";
    static constexpr const char* DELETE = "delete";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* NOT_LOGGED_IN = "Not logged in";
    static constexpr const char* CONFIRM_DELETE = "Press again to delete";

    static AccountPanel* create();

    // The focused button's name (one of the constants above).
    const char* getFocus() const { return m_grid.getFocus(); }
    ke::Node* getFocusFrame() const { return m_focus->getFrame(); }
    ke::MenuItemSprite* getButton(const char* name) const;
    std::string getStatus() const;
    std::string getButtonText(const char* name) const;
    bool isClosing() const { return m_closing; }

  private:
    AccountPanel() = default;
    bool init() override;
    void buildBackground();
    // Where a button goes: its row, its column, and how many buttons share that row.
    struct Slot {
        int row;
        int column = 0;
        int ofRow = 1;
    };
    void addButton(Slot slot, const char* name, const std::string& text);
    void press(const char* name);
    void close();
    void onKeyPressed(int keyCode, ke::Event* event);
    void onKeyReleased(int keyCode, ke::Event* event);

    std::unique_ptr<FocusFrame> m_focus;
    FocusItems m_items;
    FocusGrid m_grid;
    ke::Label* m_status = nullptr;
    bool m_deleteArmed = false;
    bool m_closing = false;
};
