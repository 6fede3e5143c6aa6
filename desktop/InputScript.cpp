/*
 * Turns script text into a list of timed events and hands them out as game time passes. parse()
 * builds the whole list, sorts it by time and only then replaces the stored one; load() reads a
 * file and passes its content on to parse(). takeDue() moves a cursor through the sorted list and
 * stops behind an `until`, and release() lifts that hold and shifts the rest. deliverInput() keeps
 * no state: it passes a single event on to the view or to text entry.
 */
#include "desktop/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/GLView.h"
#include "engine/platform/TextEntry.h"

namespace ke {

namespace {

// The argument patterns an event can have. Kinds that take the same arguments share one pattern,
// so readArgs() needs a case for each pattern, not for each event.
enum class Args { Code, Point, Text, File, Condition, None };

struct EventShape {
    ScriptEvent::Kind kind;
    Args args;
};

// Built on the first call and shared from then on. A new event needs a row here, and a case in
// deliverInput() if it is input rather than something the host acts on.
const std::map<std::string, EventShape>& eventShapes() {
    static const std::map<std::string, EventShape> table = {
        {"key-down", {ScriptEvent::Kind::KeyDown, Args::Code}},
        {"key-up", {ScriptEvent::Kind::KeyUp, Args::Code}},
        {"key", {ScriptEvent::Kind::Key, Args::Code}},
        {"touch-down", {ScriptEvent::Kind::TouchDown, Args::Point}},
        {"touch-move", {ScriptEvent::Kind::TouchMove, Args::Point}},
        {"touch-up", {ScriptEvent::Kind::TouchUp, Args::Point}},
        {"text", {ScriptEvent::Kind::Text, Args::Text}},
        {"screenshot", {ScriptEvent::Kind::Screenshot, Args::File}},
        {"dump", {ScriptEvent::Kind::Dump, Args::File}},
        {"until", {ScriptEvent::Kind::Until, Args::Condition}},
        {"quit", {ScriptEvent::Kind::Quit, Args::None}},
    };
    return table;
}

// Reads the arguments an event kind takes; "" when they are all there and nothing follows.
std::string readArgs(std::istringstream& in, Args args, ScriptEvent& event) {
    switch (args) {
        case Args::Code:
            if (!(in >> event.code)) return "expects a key code";
            break;
        case Args::Point:
            // Coordinates must be finite as well as readable, since they go on to the
            // point-to-pixel conversion.
            if (!(in >> event.x >> event.y) || !std::isfinite(event.x) || !std::isfinite(event.y))
                return "expects X Y in design points";
            break;
        case Args::Text: {
            in >> std::ws;
            if (in.get() != '"') return "expects \"TEXT\"";
            // getline reaches the end of the line only when it finds no second quote, so eof tells
            // an unclosed text from a closed one. An empty text, "", is accepted.
            if (!std::getline(in, event.value, '"') || in.eof()) return "expects the closing quote";
            break;
        }
        case Args::File:
            // Reading stops at white space, so a file name cannot contain a space; the same holds
            // for both words of an `until`.
            if (!(in >> event.file)) return "expects a file name";
            break;
        case Args::Condition:
            if (!(in >> event.file >> event.value)) return "expects a state member and its value";
            break;
        case Args::None:
            break;
    }
    // Anything left over is an error: `key 5 6` reads 5 as the code and then fails with unexpected
    // "6".
    std::string extra;
    if (in >> extra) return "unexpected \"" + extra + "\"";
    return "";
}

// The first '#' outside double quotes.
std::size_t commentStart(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Each quote flips the state, so in `text "a#b" # note` the first '#' is skipped and the
        // second one is returned.
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return i;
    }
    return std::string::npos;
}

}  // namespace

bool InputScript::parse(const std::string& text, std::string& error) {
    std::vector<ScriptEvent> events;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const auto hash = commentStart(line); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string timeText;
        // Blank lines and lines holding only a comment end here, but they still count towards the
        // line number in error messages.
        if (!(in >> timeText)) continue;
        ScriptEvent event;
        event.line = number;
        char* end = nullptr;
        event.time = std::strtod(timeText.c_str(), &end);
        const std::string prefix = "line " + std::to_string(number) + ": ";
        // strtod leaves `end` on the first character it could not use, so "1.5x" is refused
        // because `end` stands on the x. Infinity, NaN and negative times are refused too.
        if (*end != '\0' || !std::isfinite(event.time) || event.time < 0) {
            error = prefix + "\"" + timeText + "\" is not a time in seconds";
            return false;
        }
        std::string name;
        if (!(in >> name)) {
            error = prefix + "missing event after the time";
            return false;
        }
        auto shape = eventShapes().find(name);
        if (shape == eventShapes().end()) {
            error = prefix + "unknown event \"" + name + "\"";
            return false;
        }
        event.kind = shape->second.kind;
        if (std::string reason = readArgs(in, shape->second.args, event); !reason.empty()) {
            error = prefix + name + " " + reason;
            return false;
        }
        events.push_back(event);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    // The members change only after every line has been accepted, so a failed parse leaves the
    // earlier script and its position as they were.
    _events = std::move(events);
    _next = 0;
    _holding = false;
    return true;
}

bool InputScript::load(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream content;
    content << file.rdbuf();
    if (!parse(content.str(), error)) {
        // Puts the path before the parser's message, giving "PATH: line N: ...".
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool InputScript::deliverInput(const ScriptEvent& event, GLView& view) {
    using Kind = ScriptEvent::Kind;
    // Worked out for every kind, but only the touch cases use it.
    const Vec2 pixel = view.pointToPixel(Vec2(event.x, event.y));
    switch (event.kind) {
        case Kind::KeyDown:
            view.handleKeyPressed(event.code);
            return true;
        case Kind::KeyUp:
            view.handleKeyReleased(event.code);
            return true;
        case Kind::Key:
            view.handleKeyPressed(event.code);
            view.handleKeyReleased(event.code);
            return true;
        case Kind::TouchDown:
            view.handleTouchBegin(0, pixel.x, pixel.y);
            return true;
        case Kind::TouchMove:
            view.handleTouchMove(0, pixel.x, pixel.y);
            return true;
        case Kind::TouchUp:
            view.handleTouchEnd(0, pixel.x, pixel.y);
            return true;
        case Kind::Text:
            TextEntry::insert(event.value);
            return true;
        // Screenshot, dump, until and quit reach this point, and false leaves them to the caller.
        default:
            return false;
    }
}

std::vector<ScriptEvent> InputScript::takeDue(double now) {
    std::vector<ScriptEvent> due;
    // A small allowance, so an event at 1.0 s is not a frame late through rounding of 60 steps.
    while (!_holding && _next < _events.size() && _events[_next].time <= now + 1e-6) {
        due.push_back(_events[_next++]);
        // An `until` is the last event of its batch, even when later ones are already due, because
        // the loop checks the hold before taking another.
        _holding = due.back().kind == ScriptEvent::Kind::Until;
    }
    return due;
}

void InputScript::release(double now) {
    if (!_holding) return;
    _holding = false;
    // `_next - 1` is the `until` that holds the script, as nothing is taken after it. takeDue()
    // may hand it out a hair early, so the wait is kept from going negative.
    const double waited = std::max(0.0, now - _events[_next - 1].time);
    // With an `until` at 5 s released at 7 s, an event at 6 s moves to 8 s. All later events move
    // by the same amount, so the list stays sorted.
    for (std::size_t i = _next; i < _events.size(); ++i) _events[i].time += waited;
}

}  // namespace ke
