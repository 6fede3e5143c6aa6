/*
 * Forwards window input along two paths: touches, keys and sizes go to the view, text goes to
 * TextEntry. The view path does nothing until a view is set, while the text path doesn't depend on
 * it.
 */
#include "engine/host/ViewInput.h"

#include "engine/core/GLView.h"
#include "engine/platform/TextEntry.h"

namespace ke {

void ViewInput::onTouch(TouchPhase phase, int id, float x, float y) {
    if (!_view) return;
    switch (phase) {
        case TouchPhase::Began:
            _view->handleTouchBegin(id, x, y);
            break;
        case TouchPhase::Moved:
            _view->handleTouchMove(id, x, y);
            break;
        case TouchPhase::Ended:
            _view->handleTouchEnd(id, x, y);
            break;
        case TouchPhase::Cancelled:
            _view->handleTouchCancel(id, x, y);
            break;
    }
}

void ViewInput::onKey(int remoteKey, bool pressed) {
    if (!_view) return;
    if (pressed) {
        _view->handleKeyPressed(remoteKey);
    } else {
        _view->handleKeyReleased(remoteKey);
    }
}

// A size that arrives before the view exists is dropped, not stored for later.
void ViewInput::onResize(int width, int height) {
    if (_view) _view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

// Asked afresh for each text or key press event, so a field opening or closing takes effect with
// the next one.
bool ViewInput::wantsText() const {
    return TextEntry::active();
}

void ViewInput::onText(const std::string& utf8) {
    TextEntry::insert(utf8);
}

void ViewInput::onTextErase() {
    TextEntry::erase();
}

void ViewInput::onTextSubmit() {
    TextEntry::submit();
}

}  // namespace ke
