/*
 * Forwards keyboard edits through one shared, unowned pointer to the focused receiver.
 */
#include "engine/platform/TextEntry.h"

namespace ke {

namespace {

TextReceiver* gFocused = nullptr;

}  // namespace

void TextEntry::focus(TextReceiver* receiver) {
    gFocused = receiver;
}

void TextEntry::release(TextReceiver* receiver) {
    // A receiver that has already lost the keyboard must not take it from its successor.
    if (gFocused == receiver) gFocused = nullptr;
}

TextReceiver* TextEntry::focused() {
    return gFocused;
}

void TextEntry::insert(const std::string& utf8) {
    if (gFocused) gFocused->insertText(utf8);
}

void TextEntry::erase() {
    if (gFocused) gFocused->eraseText();
}

void TextEntry::submit() {
    if (gFocused) gFocused->submitText();
}

}  // namespace ke
