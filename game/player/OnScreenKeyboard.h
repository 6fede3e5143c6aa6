#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace ke {
class LayerColor;
}  // namespace ke

// The keyboard on the screen, for a player with a remote or a game controller: digits, letters,
// a few symbols (- . _ @), space, a shift key, erase and done, moved over with the arrows and pressed with OK (or
// tapped). It types into whichever field has the keyboard (TextEntry), as a real keyboard would;
// done is that field's Enter. Its position is its bottom-left corner.
class OnScreenKeyboard : public ke::Layer {
  public:
    static constexpr const char* SHIFT = "Aa";
    static constexpr const char* SPACE = "Space";
    static constexpr const char* ERASE = "Erase";
    static constexpr const char* DONE = "Done";

    static OnScreenKeyboard* create();
    static ke::Size size();

    // Arrows move the highlight (without wrapping), OK presses the highlighted key; false for any
    // other key.
    bool onKeyReleased(int keyCode);
    void pressFocused();
    // The highlighted key's caption ("a", "A" when shifted, SHIFT, SPACE, ERASE, DONE).
    std::string getFocusedKey() const;
    // Highlights the key with that caption; false when there is none.
    bool focusKey(const std::string& caption);
    // The key with that caption, for a tap.
    ke::Node* getKey(const std::string& caption) const;
    bool isShifted() const { return m_shifted; }

  private:
    enum class Kind { Character, Space, Shift, Erase, Done };
    struct Key {
        Kind kind;
        std::string caption;  // unshifted
        int row;
        float left;  // in key units from the row's start
        float units;
        ke::Node* item = nullptr;
        ke::LayerColor* face = nullptr;
    };

    OnScreenKeyboard() = default;
    bool init() override;
    void addRow(int row, const std::string& characters);
    void addKey(Key key);
    void press(std::size_t index);
    std::string captionOf(const Key& key) const;
    void relabel();
    void highlight(std::size_t index);
    bool move(int rows, int columns);

    std::vector<Key> m_keys;
    std::size_t m_focused = 0;
    bool m_shifted = false;
};
