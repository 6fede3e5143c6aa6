#pragma once

#include <string>
#include <vector>

namespace ke {

class GLView;

// One timed event of an input script. Times are seconds of game time since the start.
struct ScriptEvent {
    enum class Kind { KeyDown, KeyUp, Key, TouchDown, TouchMove, TouchUp, Screenshot, Dump, Quit };
    double time = 0;
    Kind kind = Kind::Quit;
    int code = 0;        // keys
    float x = 0, y = 0;  // touches, design points with y up
    std::string file;    // screenshot and dump
    int line = 0;
};

// Scripted input: one event a line, "SECONDS EVENT ARGS", '#' starts a comment. Events:
// key-down CODE, key-up CODE, key CODE, touch-down X Y, touch-move X Y, touch-up X Y,
// screenshot FILE, dump FILE, quit. Events are handed out in time order, equal times in file order.
class InputScript {
  public:
    // False with "line N: ..." in `error` on the first malformed line.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& path, std::string& error);

    // The events due at `now` that were not taken before.
    std::vector<ScriptEvent> takeDue(double now);
    bool finished() const { return _next >= _events.size(); }
    const std::vector<ScriptEvent>& events() const { return _events; }

    // Hands a key or touch event to the view the way the keyboard and the mouse reach it: touches as
    // touch 0, at the window pixel of their design point. False for the events a host acts on itself
    // (screenshot, dump, quit).
    static bool deliverInput(const ScriptEvent& event, GLView& view);

  private:
    std::vector<ScriptEvent> _events;
    std::size_t _next = 0;
};

}  // namespace ke
