#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/platform/TextEntry.h"
#include "engine/scene/EditableText.h"
#include "engine/scene/Node.h"

namespace ke {

class Label;
class LayerColor;

// A one-line box to type into. It shows its text (or, empty, a grey placeholder), a password as
// dots, and a caret while it has the keyboard; text too long for the box shows its end. Typing
// follows EditableText's rules. The node's position is its centre.
class TextField : public Node, public TextReceiver {
  public:
    struct Style {
        std::string font = "Arial";
        float fontSize = 22;
        Color4B box{255, 255, 255, 255};
        Color3B rim{150, 150, 150};
        Color3B focusedRim{40, 120, 220};
        Color3B text{0, 0, 0};
        Color3B placeholder{150, 150, 150};
    };
    static constexpr const char* kMask = "\u2022";

    static TextField* create(const Size& size, std::size_t maxLength, const Style& style);
    static TextField* create(const Size& size, std::size_t maxLength) { return create(size, maxLength, Style()); }
    ~TextField() override;

    void setMasked(bool masked);
    bool isMasked() const { return _masked; }
    void setPlaceholder(const std::string& text);
    // Called when Enter (or the on-screen keyboard's done) ends the typing.
    void setOnSubmit(std::function<void()> onSubmit) { _onSubmit = std::move(onSubmit); }

    const std::string& getText() const { return _text.text(); }
    void setText(const std::string& utf8);
    // Overwrites the text before emptying it (a password after use).
    void wipe();
    // What the box shows: the text, its mask, or the placeholder.
    const std::string& getShownText() const;

    // Takes or lets go of the keyboard.
    void setFocused(bool focused);
    bool isFocused() const { return TextEntry::focused() == this; }

    void insertText(const std::string& utf8) override;
    void eraseText() override;
    void submitText() override;

    void onExit() override;

  private:
    TextField(std::size_t maxLength, const Style& style) : _text(maxLength), _style(style) {}
    bool initWithSize(const Size& size);
    void refresh();
    std::string shown() const;

    EditableText _text;
    Style _style;
    std::string _placeholder;
    bool _masked = false;
    std::function<void()> _onSubmit;
    LayerColor* _rim = nullptr;
    Label* _label = nullptr;
    LayerColor* _caret = nullptr;
};

}  // namespace ke
