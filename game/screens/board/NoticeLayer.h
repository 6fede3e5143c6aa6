#pragma once

#include <array>
#include <memory>

#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "game/navigation/FocusFrame.h"
#include "game/navigation/FocusGrid.h"
#include "game/navigation/FocusItems.h"

namespace ke {
class Event;
class Label;
class MenuItemImage;
class Sprite;
}  // namespace ke

struct PackGrantResult;

// The board of the five long-running gift packs over the level map. Each button opens its pack; a
// turning light marks every benefit that runs, and the three day-counted benefits show their days.
// A pack bought from here refreshes these marks at once.
class NoticeLayer : public ke::Layer {
  public:
    static constexpr int BUTTONS = 5;
    static constexpr int PACK_Z = 10;
    static constexpr float LIGHT_SECONDS = 2;

    static constexpr char LIBAO_1[] = "libao_1";
    static constexpr char LIBAO_2[] = "libao_2";
    static constexpr char LIBAO_3[] = "libao_3";
    static constexpr char LIBAO_4[] = "libao_4";
    static constexpr char LIBAO_5[] = "libao_5";
    static constexpr char GUANBI_ANNIU[] = "guanbi_anniu";

    static NoticeLayer* create();
    bool init() override;

    void NoticeLayer_package1_Button(ke::Ref* sender);
    void NoticeLayer_package2_Button(ke::Ref* sender);
    void NoticeLayer_package3_Button(ke::Ref* sender);
    void NoticeLayer_package4_Button(ke::Ref* sender);
    void NoticeLayer_package5_Button(ke::Ref* sender);
    void noButton(ke::Ref* sender);

    // Button 1..5.
    ke::MenuItemImage* getButton(int button) const { return m_parts[button - 1].button; }
    // The cross in the board's corner, which closes it as Back does.
    ke::MenuItemImage* getCloseButton() const { return m_close; }
    ke::Sprite* getLight(int button) const { return m_parts[button - 1].light; }
    bool isLightTurning(int button) const;
    // Null for buttons 3 and 5, which show no days.
    ke::Sprite* getDaysBackground(int button) const { return m_parts[button - 1].daysBackground; }
    ke::Label* getDaysLabel(int button) const { return m_parts[button - 1].daysLabel; }
    const char* getFocus() const { return m_grid.getFocus(); }
    ke::Node* getFocusFrame() const { return m_focus->getFrame(); }
    bool isClosing() const { return m_closing; }

  private:
    struct ButtonParts {
        ke::MenuItemImage* button = nullptr;
        ke::Sprite* light = nullptr;
        ke::Sprite* daysBackground = nullptr;
        ke::Label* daysLabel = nullptr;
    };

    NoticeLayer();
    void buildButton(int button);
    void showMarks();
    void showDays(int button, int days);
    void turnLight(int button);
    void openPack(int button);
    void packGranted(const PackGrantResult& result);
    void setListenerKeyBoard();
    void onKeyPressed(int keyCode, ke::Event* event);
    void onKeyReleased(int keyCode, ke::Event* event);
    void check_select_char_and_select();

    std::array<ButtonParts, BUTTONS> m_parts{};
    bool m_closing = false;
    ke::MenuItemImage* m_close = nullptr;
    FocusItems m_items;
    FocusGrid m_grid;
    std::unique_ptr<FocusFrame> m_focus;
};
