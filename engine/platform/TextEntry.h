#pragma once

#include <string>

namespace ke {

// What takes the keyboard's text: one field at a time.
class TextReceiver {
  public:
    virtual ~TextReceiver() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void eraseText() = 0;
    // Enter: the field is done with.
    virtual void submitText() = 0;
};

// The field that has the keyboard. While one has it, the window hands it typed text, Backspace and
// Enter instead of turning those keys into remote keys; with none, typing is not asked for at all
// (SDL's text input, and a phone's screen keyboard, stay off).
class TextEntry {
  public:
    static void focus(TextReceiver* receiver);
    // Lets go of the keyboard if `receiver` has it; a field that is going away calls this.
    static void release(TextReceiver* receiver);
    static TextReceiver* focused();
    static bool active() { return focused() != nullptr; }

    // Handed to the focused field; nothing happens without one.
    static void insert(const std::string& utf8);
    static void erase();
    static void submit();
};

}  // namespace ke
