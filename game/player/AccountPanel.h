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
class TextField;
class Touch;
}  // namespace ke

class OnScreenKeyboard;

// The player's cloud account, opened from the title's account button: who is logged in, the
// account name, its password and a new password typed in, and log in, register, change the
// password, log out and delete, each carried out by the host with what was typed. Deleting asks for
// a second press. The fields start from what the host was started with; the keyboard types into
// the focused field, and OK on a field opens the on-screen keyboard for the remote. The passwords
// are shown as dots and wiped once handed over. Modal: the screen below takes no touch and no key
// while it is up.
class AccountPanel : public ke::Layer {
  public:
    static constexpr int Z_ORDER = 10;
    static constexpr const char* NAME_FIELD = "name-field";
    static constexpr const char* PASSWORD_FIELD = "password-field";
    static constexpr const char* NEW_PASSWORD_FIELD = "new-password-field";
    static constexpr const char* LOGIN = "login";
    static constexpr const char* REGISTER = "register";
    static constexpr const char* PASSWORD = "password";
    static constexpr const char* LOGOUT = "logout";
    static constexpr const char* DELETE = "delete";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* NOT_LOGGED_IN = "Not logged in";
    static constexpr const char* CONFIRM_DELETE = "Press again to delete";
    // What the service takes: names of 3 to 64 characters, passwords of 8 or more.
    static constexpr std::size_t MAX_NAME = 64;
    static constexpr std::size_t MAX_PASSWORD = 64;

    static AccountPanel* create();

    // The focused field's or button's name (one of the constants above).
    const char* getFocus() const { return m_grid.getFocus(); }
    ke::Node* getFocusFrame() const { return m_focus->getFrame(); }
    ke::MenuItemSprite* getButton(const char* name) const;
    ke::TextField* getField(const char* name) const;
    // Null while the on-screen keyboard is closed.
    OnScreenKeyboard* getKeyboard() const { return m_keyboard; }
    std::string getStatus() const;
    std::string getButtonText(const char* name) const;
    bool isClosing() const { return m_closing; }

  private:
    AccountPanel() = default;
    bool init() override;
    void buildBackground();
    ke::TextField* addField(int row, const char* name, const std::string& caption, float width, bool masked,
                            const std::string& text);
    void addButton(int row, int column, float left, float width, const char* name, const std::string& text);
    void focus(const char* name);
    void fieldDone(const char* name);
    void openKeyboard();
    void closeKeyboard();
    void press(const char* name);
    void close();
    void wipeFields();
    void onTouchEnded(ke::Touch* touch);
    void onKeyPressed(int keyCode, ke::Event* event);
    void onKeyReleased(int keyCode, ke::Event* event);

    std::unique_ptr<FocusFrame> m_focus;
    FocusItems m_items;
    FocusGrid m_grid;
    ke::Label* m_status = nullptr;
    ke::Label* m_hint = nullptr;
    OnScreenKeyboard* m_keyboard = nullptr;
    bool m_deleteArmed = false;
    bool m_closing = false;
};
