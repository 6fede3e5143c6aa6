/*
 * Checks InputScript, which reads timed lines of input, sorts them by time and hands them out as a
 * run reaches them. The tests follow that path: parsing, takeDue with the current time, holding at
 * an "until" until it is released, and deliverInput, which passes an event to the view or to the
 * field with the keyboard. Rejected scripts must name the line and the reason.
 */
#include <gtest/gtest.h>

#include "desktop/InputScript.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/core/GLView.h"
#include "engine/platform/TextEntry.h"

namespace ke {
namespace {

// Eleven lines give nine events, as the comment and the blank line give none. The quit at 2.5 s
// stands near the top of the text but comes out last, while events of equal time, such as down and
// up at 0.5 s, keep their order in the text.
TEST(InputScriptTest, ParsesEveryEventKindInTimeOrder) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("# warm up\n"
                             "2.5 quit\n"
                             "0.5 key-down 164   # enter\n"
                             "0.5 key-up 164\n"
                             "1 key 6\n"
                             "1.25 touch-down 270 480\n"
                             "1.3 touch-move 280.5 470\n"
                             "1.4 touch-up 290 460\n"
                             "\n"
                             "2 screenshot out/shot.png\n"
                             "2 dump out/state.json\n",
                             error))
        << error;
    const auto& events = script.events();
    ASSERT_EQ(events.size(), 9u);
    EXPECT_EQ(events[0].kind, ScriptEvent::Kind::KeyDown);
    EXPECT_EQ(events[0].code, 164);
    EXPECT_EQ(events[1].kind, ScriptEvent::Kind::KeyUp);
    EXPECT_EQ(events[2].kind, ScriptEvent::Kind::Key);
    EXPECT_EQ(events[4].kind, ScriptEvent::Kind::TouchMove);
    EXPECT_FLOAT_EQ(events[4].x, 280.5f);
    EXPECT_FLOAT_EQ(events[4].y, 470);
    EXPECT_EQ(events[6].file, "out/shot.png");
    EXPECT_EQ(events[7].kind, ScriptEvent::Kind::Dump);
    EXPECT_EQ(events[8].kind, ScriptEvent::Kind::Quit);
    // Line numbers start at 1 and include comment lines, and the event keeps its own after
    // sorting.
    EXPECT_EQ(events[8].line, 2);
}

TEST(InputScriptTest, HandsOutEventsWhenTheirTimeComes) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("0 key 6\n1 key 8\n1 key 18\n", error));
    // An event at time 0 is due at once, and later calls do not give it again.
    EXPECT_EQ(script.takeDue(0).size(), 1u);
    EXPECT_TRUE(script.takeDue(0.99).empty());
    // 60 steps of 1/60 s add up to slightly less or more than 1: both count as 1.
    float t = 0;
    for (int i = 0; i < 60; ++i) t += 1.0f / 60;
    const auto due = script.takeDue(t);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].code, 8);
    EXPECT_TRUE(script.finished());
}

// The release time takes the place of the until's own time. Held at 1 s and released at 101 s, the
// script shifts by 100 s: the key planned for 1.5 s comes at 101.5 s and the quit planned for 3 s
// at 103 s.
TEST(InputScriptTest, AnUntilHoldsTheRestUntilReleasedAndTheyKeepTheirDistance) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("1 until awaiting pack:2\n1.5 key 6\n3 quit\n", error)) << error;
    const auto until = script.takeDue(1);
    ASSERT_EQ(until.size(), 1u);
    EXPECT_EQ(until[0].kind, ScriptEvent::Kind::Until);
    EXPECT_EQ(until[0].file, "awaiting");
    EXPECT_EQ(until[0].value, "pack:2");
    // Handing out the until is what starts the hold; the caller then has to check the state and
    // call release itself.
    ASSERT_NE(script.holding(), nullptr);
    EXPECT_TRUE(script.takeDue(100).empty()) << "held, however late";
    script.release(101);
    EXPECT_EQ(script.holding(), nullptr);
    EXPECT_TRUE(script.takeDue(101.4).empty());
    ASSERT_EQ(script.takeDue(101.5).size(), 1u);
    EXPECT_TRUE(script.takeDue(102.9).empty());
    EXPECT_EQ(script.takeDue(103).size(), 1u);
    EXPECT_TRUE(script.finished());
}

TEST(InputScriptTest, MalformedLinesAreRejectedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each row has a single mistake. The first puts it on the second line to show that the number
    // follows the text.
    for (const Case& c : {
             Case{"1 key 6\nsoon key 6", "line 2: \"soon\" is not a time in seconds"},
             Case{"-1 key 6", "line 1: \"-1\" is not a time in seconds"},
             Case{"1", "line 1: missing event after the time"},
             Case{"1 press 6", "line 1: unknown event \"press\""},
             Case{"1 key", "line 1: key expects a key code"},
             Case{"1 touch-down 10", "line 1: touch-down expects X Y in design points"},
             Case{"1 screenshot", "line 1: screenshot expects a file name"},
             Case{"1 until awaiting", "line 1: until expects a state member and its value"},
             Case{"1 quit now", "line 1: quit unexpected \"now\""},
             Case{"1 text abc", "line 1: text expects \"TEXT\""},
             Case{"1 text \"abc", "line 1: text expects the closing quote"},
             Case{"1 text \"abc\" more", "line 1: text unexpected \"more\""},
         }) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.message);
    }
}

// A field that writes down what reached it.
class TypedInto : public TextReceiver {
  public:
    void insertText(const std::string& utf8) override { typed += utf8; }
    void eraseText() override {}
    void submitText() override {}
    std::string typed;
};

TEST(InputScriptTest, TextIsTypedIntoTheFieldThatHasTheKeyboard) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("1 text \"kim #1\"  # a '#' inside the quotes is text\n2 text \"\"\n", error))
        << error;
    ASSERT_EQ(script.events().size(), 2u);
    EXPECT_EQ(script.events()[0].kind, ScriptEvent::Kind::Text);
    EXPECT_EQ(script.events()[0].value, "kim #1");

    GLView* view = GLView::create();
    TypedInto field;
    // TextEntry is given the address of a local, so the field must be released before the test
    // ends.
    TextEntry::focus(&field);
    for (const ScriptEvent& event : script.events()) EXPECT_TRUE(InputScript::deliverInput(event, *view));
    TextEntry::release(&field);
    // Without a receiver the event still counts as delivered. The text is dropped, which the next
    // line shows: "kim #1" is there once, not twice.
    EXPECT_TRUE(InputScript::deliverInput(script.events()[0], *view));  // no field has the keyboard
    EXPECT_EQ(field.typed, "kim #1");
    // Empties the pool now, so that autoreleased objects such as the view do not stay on into
    // later tests; the view must not be used after this.
    AutoreleasePool::getInstance()->clear();
}

// A script that cannot be read is reported with its path and without a line number, as there is no
// line to name.
TEST(InputScriptTest, MissingFileIsAnError) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.load("/no/such/script.txt", error));
    EXPECT_EQ(error, "cannot read /no/such/script.txt");
}

}  // namespace
}  // namespace ke
