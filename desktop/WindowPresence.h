#pragma once

namespace kelvane {

// Whether the game is in front of the player: its window shown and holding the focus. A window
// that is minimised or has lost the focus sends the game to the background, as a phone does with
// an app the player left; it comes back only once it is both shown and focused again.
class WindowPresence {
  public:
    enum class Change { None, ToBackground, ToForeground };

    Change setMinimised(bool minimised);
    Change setFocused(bool focused);
    bool isAway() const { return _minimised || _unfocused; }

  private:
    Change changeFrom(bool wasAway) const;

    bool _minimised = false;
    bool _unfocused = false;
};

}  // namespace kelvane
