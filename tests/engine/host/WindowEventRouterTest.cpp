/*
 * Feeds hand-built SDL events to a WindowEventRouter and checks what a recording listener heard,
 * along with the Action handed back where the window itself has to act. Small builders make the
 * events, and route() runs a whole list through one new router. The router remembers what is down
 * between events, so the order inside a list is part of each case. The tests that look at the
 * returned Action, or switch the listener's typing flag midway, hold a router of their own. The
 * window is passed as 540 by 960 throughout, which is also what finger positions are scaled by.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/KeyMapping.h"
#include "engine/host/WindowEventRouter.h"

namespace ke {
namespace {

// Writes down what the game would hear, one line per call.
class RecordingInput : public WindowInput {
  public:
    std::vector<std::string> heard;

    void onTouch(TouchPhase phase, int id, float x, float y) override {
        // The phase's number is the index here, so the order must match TouchPhase; a phase
        // numbered above 3 would read past the end of the table.
        static const char* const names[] = {"began", "moved", "ended", "cancelled"};
        // Positions are cut to whole pixels to keep the expected strings short and free of float
        // formatting.
        heard.push_back(std::string("touch ") + names[static_cast<int>(phase)] + " " + std::to_string(id) +
                        " " + std::to_string(static_cast<int>(x)) + "," +
                        std::to_string(static_cast<int>(y)));
    }
    void onKey(int key, bool pressed) override {
        heard.push_back("key " + std::to_string(key) + (pressed ? " down" : " up"));
    }
    void onResize(int width, int height) override {
        heard.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
    }
    void onVisibilityChanged(bool visible) override { heard.push_back(visible ? "shown" : "hidden"); }
    void onFocusChanged(bool focused) override { heard.push_back(focused ? "focused" : "unfocused"); }
    void onScroll(float notches, float x, float y) override {
        // The cast cuts towards zero, so less than one notch would be written down as 0 while the
        // call itself still shows up as a line.
        heard.push_back("scroll " + std::to_string(static_cast<int>(notches)) + " " +
                        std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
    }
    bool wantsText() const override { return typing; }
    void onText(const std::string& utf8) override { heard.push_back("text " + utf8); }
    void onTextErase() override { heard.push_back("erase"); }
    void onTextSubmit() override { heard.push_back("submit"); }

    // Stands for a text field having the keyboard. The router asks through wantsText(), so a test
    // can change it between two events.
    bool typing = false;
};

SDL_Event typed(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds a fixed array: a longer string is cut to fit and still ends in a zero byte.
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
}

// SDL also reports touches as mouse events, marked with SDL_TOUCH_MOUSEID in which. The default of
// 0 makes the event an ordinary mouse's.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y are fractions of the window from 0 to 1, as SDL reports fingers, not pixels as with the
// mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// repeat is nonzero for the extra downs SDL sends while a key is held. mod is the modifier state
// at this very event, so a press and its release can differ in it.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// y is the turn in notches, while x and atY are where the mouse is.
SDL_Event wheel(float y, int x, int atY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = y;
    // SDL carries the turn both as a float and as whole notches, so both are filled in to agree.
    e.wheel.y = static_cast<Sint32>(y);
    // Flipped means that SDL reports the turn with the opposite sign, and the reader has to negate
    // it to get the physical direction.
    e.wheel.direction = direction;
    e.wheel.mouseX = x;
    e.wheel.mouseY = atY;
    return e;
}

SDL_Event stick(Uint8 axis, Sint16 value, SDL_JoystickID which = 0) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = which;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

SDL_Event controllerButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

// a and b are the new width and height for a size change; the other window events here leave them
// at 0.
SDL_Event windowEvent(Uint8 what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

// Drops the returned Action and leaves typing false, so it only suits cases about what the game
// hears outside a text field.
std::vector<std::string> route(const std::vector<SDL_Event>& events) {
    WindowEventRouter router;
    RecordingInput input;
    for (const SDL_Event& e : events) router.route(e, 540, 960, input);
    return input.heard;
}

// A touch exists only between the left button's press and release, so the same motion event counts
// at 30,40 and not at 5,5 or 50,50. The end carries the release's own position, 30,41, and not
// that of the last move.
TEST(WindowEventRouterTest, TheLeftMouseButtonIsTouchZero) {
    EXPECT_EQ(
        route({
            mouseMotion(5, 5),                                            // hovering is not a touch
            mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_MIDDLE),  // nor the middle button
            mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),
            mouseMotion(30, 40),
            mouseButton(SDL_MOUSEBUTTONUP, 30, 41),
            mouseButton(SDL_MOUSEBUTTONUP, 30, 41),  // a second release has no touch to end
            mouseMotion(50, 50),
        }),
        (std::vector<std::string>{"touch began 0 10,20", "touch moved 0 30,40", "touch ended 0 30,41"}));
}

// Fingers are scaled to pixels: 0.5 of 540 and 0.25 of 960 give 270,240. Numbers start at 1
// because 0 is the mouse's. When finger 900 lifts, 1 is free again while 901 still holds 2, so 902
// becomes 1, the lowest free number. The mouse press at 270,240 is finger 900 reported a second
// time; if it passed, the game would hear an extra touch 0.
TEST(WindowEventRouterTest, FingersAreTouchesFromOneUpAndTheirMouseShadowsAreIgnored) {
    EXPECT_EQ(
        route({
            finger(SDL_FINGERDOWN, 900, 0.5f, 0.25f),
            mouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
            finger(SDL_FINGERDOWN, 901, 0.1f, 0.1f), finger(SDL_FINGERMOTION, 900, 0.5f, 0.5f),
            finger(SDL_FINGERUP, 900, 0.5f, 0.5f),
            finger(SDL_FINGERDOWN, 902, 1.0f, 1.0f),    // takes the freed number
            finger(SDL_FINGERMOTION, 777, 0.2f, 0.2f),  // never went down here
        }),
        (std::vector<std::string>{"touch began 1 270,240", "touch began 2 54,96", "touch moved 1 270,480",
                                  "touch ended 1 270,480", "touch began 1 540,960"}));
}

// Seven events give five lines: the repeated down and the unmapped q leave none. Start's release
// is passed on as key 18 although no press came before it, so controller buttons are not tracked
// the way the right mouse button is.
TEST(WindowEventRouterTest, KeysAndControllerButtonsAreRemoteKeysWithoutRepeats) {
    EXPECT_EQ(
        route({
            key(SDL_KEYDOWN, SDLK_LEFT),
            key(SDL_KEYDOWN, SDLK_LEFT, 1),
            key(SDL_KEYUP, SDLK_LEFT),
            key(SDL_KEYDOWN, SDLK_ESCAPE),
            key(SDL_KEYDOWN, SDLK_q),  // nothing the game has a use for
            controllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
            controllerButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START),
        }),
        (std::vector<std::string>{"key 26 down", "key 26 up", "key 6 down", "key 163 down", "key 18 up"}));
}

// A release counts only after a press seen here, so the first event is silent, and so is the right
// press that comes from a touch. The flipped turn of 1 is heard as -1, and a turn of 0 makes no
// call at all.
TEST(WindowEventRouterTest, TheRightMouseButtonIsBackAndTheWheelScrolls) {
    EXPECT_EQ(
        route({
            mouseButton(SDL_MOUSEBUTTONUP, 10, 20, SDL_BUTTON_RIGHT),  // never went down here
            mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT),
            mouseButton(SDL_MOUSEBUTTONUP, 10, 20, SDL_BUTTON_RIGHT),
            mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT, SDL_TOUCH_MOUSEID),
            wheel(-2, 100, 200),
            wheel(1, 5, 6,
                  SDL_MOUSEWHEEL_FLIPPED),  // "natural" scrolling: the same turn, reported the other way
            wheel(0, 5, 6),
        }),
        (std::vector<std::string>{"key 6 down", "key 6 up", "scroll -2 100,200", "scroll -1 5,6"}));
}

TEST(WindowEventRouterTest, TheLeftStickIsTheDpadWithAGapBetweenPressAndRelease) {
    constexpr Sint16 press = WindowEventRouter::kStickPress;
    // Halfway between the two limits, this value has to mean "no change": coming from the middle
    // it must not press, and coming back from a press it must not release. With a single limit, a
    // stick trembling around it would send a stream of presses.
    constexpr Sint16 between = (WindowEventRouter::kStickPress + WindowEventRouter::kStickRelease) / 2;
    // One below the release limit, the largest value that is certain to let go.
    constexpr Sint16 rest = WindowEventRouter::kStickRelease - 1;
    // The first stick gives 160 down and up on X, then 161 on Y. The jump from -press to press
    // skips the middle, so 161 has to be released before 162 goes down, or both directions would
    // be held at once. The second controller then presses 159 while the first still holds 162,
    // which shows that state is kept per controller.
    EXPECT_EQ(route({
                  stick(SDL_CONTROLLER_AXIS_LEFTX, between),  // not far enough yet
                  stick(SDL_CONTROLLER_AXIS_LEFTX, press),
                  stick(SDL_CONTROLLER_AXIS_LEFTX, 32767),    // still the same press
                  stick(SDL_CONTROLLER_AXIS_LEFTX, between),  // held until it is back near the middle
                  stick(SDL_CONTROLLER_AXIS_LEFTX, rest), stick(SDL_CONTROLLER_AXIS_LEFTY, -press),
                  stick(SDL_CONTROLLER_AXIS_LEFTY, press),      // straight across: up lets go, down presses
                  stick(SDL_CONTROLLER_AXIS_LEFTX, -press, 1),  // a second controller's stick is its own
                  stick(SDL_CONTROLLER_AXIS_RIGHTX, press),     // the right stick is not navigation
              }),
              (std::vector<std::string>{"key 160 down", "key 160 up", "key 161 down", "key 161 up",
                                        "key 162 down", "key 159 down"}));
}

// What the press was decides what its release is. An Enter that went down with Alt stays silent
// when it comes up, Alt or no Alt, and an Enter that went down plain is released to the game even
// if Alt has joined by then. Otherwise the game would hear a release without a press, or keep key
// 164 held for good.
TEST(WindowEventRouterTest, AltEnterTogglesFullscreenAndTheGameHearsNoEnter) {
    WindowEventRouter router;
    RecordingInput input;
    using Action = WindowEventRouter::Action;
    EXPECT_EQ(router.route(key(SDL_KEYDOWN, SDLK_RETURN, 0, KMOD_LALT), 540, 960, input),
              Action::ToggleFullscreen);
    // Alt let go first: the Enter that comes up still belongs to the toggle.
    EXPECT_EQ(router.route(key(SDL_KEYUP, SDLK_RETURN), 540, 960, input), Action::None);
    // The keypad's Enter and the right Alt count just the same.
    EXPECT_EQ(router.route(key(SDL_KEYDOWN, SDLK_KP_ENTER, 0, KMOD_RALT), 540, 960, input),
              Action::ToggleFullscreen);
    EXPECT_EQ(router.route(key(SDL_KEYUP, SDLK_KP_ENTER, 0, KMOD_RALT), 540, 960, input), Action::None);
    EXPECT_EQ(router.route(key(SDL_KEYDOWN, SDLK_RETURN), 540, 960, input), Action::None);
    EXPECT_EQ(router.route(key(SDL_KEYUP, SDLK_RETURN, 0, KMOD_LALT), 540, 960, input), Action::None);
    EXPECT_EQ(input.heard, (std::vector<std::string>{"key 164 down", "key 164 up"}));
}

// SDL reports a typed letter twice, as a key and as text. With a field listening only the text is
// passed, or m would both open the menu and be written. Backspace erases on each repeat, hence two
// erases, while a held Enter submits once.
TEST(WindowEventRouterTest, WhileAFieldHasTheKeyboardTypingIsTextAndNotRemoteKeys) {
    WindowEventRouter router;
    RecordingInput input;
    input.typing = true;
    for (const SDL_Event& e : {
             key(SDL_KEYDOWN, SDLK_m), typed("m"), key(SDL_KEYUP, SDLK_m),  // m is not the menu here
             key(SDL_KEYDOWN, SDLK_1), typed("1"), key(SDL_KEYUP, SDLK_1),
             key(SDL_KEYDOWN, SDLK_BACKSPACE), key(SDL_KEYDOWN, SDLK_BACKSPACE, 1),  // held, it repeats
             key(SDL_KEYUP, SDLK_BACKSPACE),
             key(SDL_KEYDOWN, SDLK_DOWN), key(SDL_KEYUP, SDLK_DOWN),      // arrows still move the focus
             key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE),  // and Escape is still Back
             key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYDOWN, SDLK_RETURN, 1),
         })
        router.route(e, 540, 960, input);
    // The field let go on Enter: its release is still the field's, the next key is a remote key again.
    input.typing = false;
    // Text that comes with no field listening is dropped, and Backspace, which erased a moment
    // ago, is now key 6 like Escape. No "key 164 up" is heard, since the press was a submit.
    for (const SDL_Event& e : {key(SDL_KEYUP, SDLK_RETURN), typed("x"), key(SDL_KEYDOWN, SDLK_BACKSPACE)})
        router.route(e, 540, 960, input);
    EXPECT_EQ(input.heard, (std::vector<std::string>{"text m", "text 1", "erase", "erase", "key 29 down",
                                                     "key 29 up", "key 6 down", "key 6 up", "submit",
                                                     "key 6 down"}));
}

TEST(WindowEventRouterTest, AltEnterStaysTheWindowsWhileTyping) {
    WindowEventRouter router;
    RecordingInput input;
    input.typing = true;
    EXPECT_EQ(router.route(key(SDL_KEYDOWN, SDLK_RETURN, 0, KMOD_LALT), 540, 960, input),
              WindowEventRouter::Action::ToggleFullscreen);
    // Neither a submit nor a key: the toggle is settled before the field is asked.
    EXPECT_TRUE(input.heard.empty());
}

// Minimising, restoring and focus changes go to the listener and return None, while fullscreen and
// closing are returned as an Action and leave no line. The one comparison at the end proves both
// halves.
TEST(WindowEventRouterTest, WindowEventsReachTheHostOrTheWindow) {
    WindowEventRouter router;
    RecordingInput input;
    using Action = WindowEventRouter::Action;
    EXPECT_EQ(router.route(key(SDL_KEYDOWN, SDLK_F11), 540, 960, input), Action::ToggleFullscreen);
    EXPECT_EQ(router.route(key(SDL_KEYUP, SDLK_F11), 540, 960, input), Action::None);
    // The listener hears the size in the event, 720x1000, not the 540 by 960 passed alongside it.
    EXPECT_EQ(router.route(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1000), 540, 960, input),
              Action::None);
    EXPECT_EQ(router.route(windowEvent(SDL_WINDOWEVENT_MINIMIZED), 540, 960, input), Action::None);
    EXPECT_EQ(router.route(windowEvent(SDL_WINDOWEVENT_RESTORED), 540, 960, input), Action::None);
    EXPECT_EQ(router.route(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), 540, 960, input), Action::None);
    EXPECT_EQ(router.route(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), 540, 960, input), Action::None);
    EXPECT_EQ(router.route(windowEvent(SDL_WINDOWEVENT_CLOSE), 540, 960, input), Action::Close);
    // Quitting can also be asked of the whole program, with no window named, and must lead to the
    // same Close.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(router.route(quit, 540, 960, input), Action::Close);
    EXPECT_EQ(input.heard,
              (std::vector<std::string>{"size 720x1000", "hidden", "shown", "unfocused", "focused"}));
}

}  // namespace
}  // namespace ke
