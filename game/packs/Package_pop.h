#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Layer.h"
#include "game/navigation/FocusFrame.h"
#include "game/navigation/FocusGrid.h"
#include "game/packs/PackGrantResult.h"
#include "game/packs/PackOpenerMark.h"

namespace ke {
class Event;
class LayerColor;
class Menu;
class MenuItemImage;
}  // namespace ke

// The modal pop-up that offers one gift pack. The opener creates it, sets the kind and its marks,
// calls conten() and adds it above its own content. Confirming grants the pack, uploads the save and
// slides the pop-up out; declining (the Back key or the cross in the corner) slides it out. The opener hears
// of both through its callbacks, which is where the screen under the pack refreshes itself or goes on.
class Package_pop : public ke::Layer {
  public:
    static constexpr int Z_ORDER = 10;
    static constexpr float SLIDE_DISTANCE = 1000;
    static constexpr float BOUNCE = 10;
    static constexpr int DIMMER_OPACITY = 170;
    // The item the add-time pack sells when the player has no time item, and its price.
    static constexpr int TIME_ITEM = 4;
    static constexpr int TIME_ITEM_PRICE = 2000;
    static constexpr char LINGQU_ANNIU[] = "lingqu_anniu";
    static constexpr char GUANBI_ANNIU[] = "guanbi_anniu";

    using GrantedCallback = std::function<void(const PackGrantResult&)>;
    using DeclinedCallback = std::function<void(int kind)>;
    static Package_pop* create();
    // A pack of `kind` with the opener's marks and callbacks, not yet added anywhere.
    static Package_pop* create(int kind, unsigned marks, GrantedCallback onGranted,
                               DeclinedCallback onDeclined);
    bool init() override;
    // The whole opening in one call: a pack of `kind` with the opener's marks and callbacks, added to
    // `opener` at `z` (and `tag` unless −1). Either callback may be empty.
    static Package_pop* open(ke::Node* opener, int kind, unsigned marks, GrantedCallback onGranted,
                             DeclinedCallback onDeclined, int z = Z_ORDER, int tag = -1);

    void setKind(int kind) { m_kind = kind; }
    int getKind() const { return m_kind; }
    void setOpenerMark(PackOpenerMark mark) { m_marks |= mark; }
    bool hasOpenerMark(PackOpenerMark mark) const { return (m_marks & mark) != 0; }
    void setGrantedCallback(GrantedCallback callback) { m_onGranted = std::move(callback); }
    void setDeclinedCallback(DeclinedCallback callback) { m_onDeclined = std::move(callback); }

    // Builds the kind's title, contents, texts and confirm button.
    void conten();
    void yesButton(ke::Ref* sender);
    void noButton(ke::Ref* sender);
    // After a grant: uploads the save, then slides out and removes itself.
    void doActionRemove();

    ke::Node* getContentLayer() const { return m_content; }
    ke::LayerColor* getDimmer() const { return m_dimmer; }
    // The button that confirms, or nullptr when the pack offers none.
    ke::MenuItemImage* getConfirmButton() const;
    // The cross in the panel's corner, which declines as Back does.
    ke::MenuItemImage* getCloseButton() const { return m_close; }
    // The button the OK key presses: the confirm button, or the cross once Right has moved there
    // (or when there is nothing to confirm).
    ke::MenuItemImage* getFocusedButton() const;
    ke::Node* getFocusFrame() const;
    bool isClosing() const { return m_closing; }

  private:
    Package_pop();

    void replaceConfirmButton(const char* picture);
    void buildActivation();
    void buildDialog();
    void setListenerKeyBoard();
    void onKeyPressed(int keyCode, ke::Event* event);
    void onKeyReleased(int keyCode, ke::Event* event);
    void check_select_char_and_select();
    // One row: the confirm button, when there is one, then the cross.
    void buildFocusRow();
    void slideOut();
    void offerTimeItem();

    int m_kind = 0;
    unsigned m_marks = 0;
    bool m_closing = false;
    GrantedCallback m_onGranted;
    DeclinedCallback m_onDeclined;
    ke::LayerColor* m_dimmer = nullptr;
    ke::Node* m_content = nullptr;
    ke::Node* m_panel = nullptr;
    ke::Node* m_line = nullptr;
    ke::Menu* m_menu = nullptr;
    ke::MenuItemImage* m_confirm = nullptr;
    ke::MenuItemImage* m_close = nullptr;
    FocusGrid m_grid;
    std::unique_ptr<FocusFrame> m_focus;
};
