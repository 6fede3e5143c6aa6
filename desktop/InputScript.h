#pragma once

#include <string>
#include <vector>

namespace ke {

class GLView;

// One timed event of an input script. Times are seconds of game time since the start.
struct ScriptEvent {
    enum class Kind { KeyDown, KeyUp, Key, TouchDown, TouchMove, TouchUp, Text, Screenshot, Dump, Until, Quit };
    double time = 0;
    Kind kind = Kind::Quit;
    int code = 0;        // keys
    float x = 0, y = 0;  // touches, design points with y up
    std::string file;    // screenshot and dump; the state member an `until` waits on
    std::string value;   // the value an `until` waits for; the text a `text` types
    int line = 0;
};

// Scripted input: one event a line, "SECONDS EVENT ARGS", '#' starts a comment. Events:
// key-down CODE, key-up CODE, key CODE, touch-down X Y, touch-move X Y, touch-up X Y,
// text "TEXT" (typed into the field that has the keyboard; a '#' inside the quotes is text),
// screenshot FILE, dump FILE, until NAME VALUE, quit. Events are handed out in time order, equal
// times in file order. `until` holds the rest of the script until the host releases it (when the
// running scene's state member NAME reads VALUE), so a script can wait for a moment of the game that
// no fixed time can promise; the events after it keep their distance from it.
class InputScript {
  public:
    // False with "line N: ..." in `error` on the first malformed line.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& path, std::string& error);

    // The events due at `now` that were not taken before; nothing while an `until` holds the script.
    std::vector<ScriptEvent> takeDue(double now);
    // The `until` last handed out, while it holds the script.
    const ScriptEvent* holding() const { return _holding ? &_events[_next - 1] : nullptr; }
    // Lets the script go on from `now`: every later event moves by the time spent waiting.
    void release(double now);
    bool finished() const { return _next >= _events.size(); }
    const std::vector<ScriptEvent>& events() const { return _events; }

    // Hands a key or touch event to the view the way the keyboard and the mouse reach it: touches as
    // touch 0, at the window pixel of their design point. False for the events a host acts on itself
    // (screenshot, dump, quit).
    static bool deliverInput(const ScriptEvent& event, GLView& view);

  private:
    std::vector<ScriptEvent> _events;
    std::size_t _next = 0;
    bool _holding = false;
};

}  // namespace ke
