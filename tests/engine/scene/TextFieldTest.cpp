// Typing into a text field: the editing rules, and the field as it shows them.
#include "engine/scene/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/TextEntry.h"
#include "engine/scene/EditableText.h"
#include "tests/engine/scene/SceneTestBase.h"

namespace ke {
namespace {

// Each case starts from a given text, types one piece and checks the result. A piece that is too
// long is cut to the room left, but a piece holding a control character or malformed UTF-8 is
// refused whole, so nothing of "c\nd" gets in. The return value says whether the text grew.
TEST(EditableTextTest, TypingKeepsToTheCapAndToPrintableText) {
    struct Case {
        const char* what;
        const char* before;
        std::size_t cap;
        const char* typed;
        const char* after;
        bool added;
    };
    // In the character-counting case two of four places are free, so the first two of the three
    // typed characters go in. The result is 4 characters in 7 bytes: 2 for "ab", 2 for the
    // accented letter and 3 for the euro sign.
    const Case cases[] = {
        {"typing appends", "ki", 8, "m", "kim", true},
        {"a piece appends whole", "", 8, "kim 42", "kim 42", true},
        {"the cap cuts a piece", "abcdef", 8, "ghij", "abcdefgh", true},
        {"nothing past the cap", "abcdefgh", 8, "x", "abcdefgh", false},
        {"the cap counts characters, not bytes", "ab", 4, "\u00e9\u20ac\u00e9", "ab\u00e9\u20ac", true},
        {"a four-byte character is one", "", 1, "\U0001F600", "\U0001F600", true},
        {"a tab is refused", "ab", 8, "\t", "ab", false},
        {"a piece with a control character is refused whole", "ab", 8, "c\nd", "ab", false},
        {"escape and delete are refused", "ab", 8, "\x1b\x7f", "ab", false},
        {"a C1 control is refused", "ab", 8, "\xc2\x85", "ab", false},
        {"a stray byte is refused", "ab", 8, "\xff", "ab", false},
        {"a cut-off character is refused", "ab", 8, "\xc3", "ab", false},
        {"an overlong form is refused", "ab", 8, "\xc0\xaf", "ab", false},
        {"a surrogate is refused", "ab", 8, "\xed\xa0\x80", "ab", false},
        {"nothing typed adds nothing", "ab", 8, "", "ab", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditableText text(c.cap);
        text.assign(c.before);
        EXPECT_EQ(text.insert(c.typed), c.added);
        EXPECT_EQ(text.text(), c.after);
        // The length kept by the text has to match a fresh count in characters, not bytes.
        EXPECT_EQ(text.length(), EditableText::printableLength(c.after));
    }
}

TEST(EditableTextTest, BackspaceTakesOneWholeCharacterFromTheEnd) {
    EditableText text(8);
    // Three characters in 1, 2 and 4 bytes, so erasing a single byte would leave a broken sequence
    // behind.
    text.assign("k\u00e9\U0001F600");
    EXPECT_TRUE(text.eraseLast());
    EXPECT_EQ(text.text(), "k\u00e9");
    EXPECT_TRUE(text.eraseLast());
    EXPECT_TRUE(text.eraseLast());
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(text.eraseLast());
    // Assigning obeys the cap as typing does: of the long text the first 8 characters stay, spaces
    // included.
    text.assign("a much longer text than the cap");
    EXPECT_EQ(text.text(), "a much l");
    text.wipe();
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(text.insert("again"));
}

// Adds fields to the running scene. Keyboard focus is held by TextEntry, outside the scene, so it
// is dropped before the base class tears the scene down; otherwise it could outlast the field it
// points to.
class TextFieldTest : public test::SceneTestBase {
  protected:
    TextField* add(std::size_t cap = 32, float width = 300) {
        TextField* field = TextField::create(Size(width, 48), cap);
        scene->addChild(field);
        return field;
    }
    void TearDown() override {
        TextEntry::focus(nullptr);
        SceneTestBase::TearDown();
    }
};

// The placeholder is readable even in a masked field, because masking applies to typed text alone.
// Eight characters typed and one erased leave 7, hence 7 marks. Wiping brings the placeholder back
// although the field still has the focus.
TEST_F(TextFieldTest, APasswordIsShownAsDotsAndNeverInClear) {
    TextField* field = add();
    field->setMasked(true);
    field->setPlaceholder("Password");
    EXPECT_EQ(field->getShownText(), "Password");
    field->setFocused(true);
    TextEntry::insert("hunter22");
    TextEntry::erase();
    EXPECT_EQ(field->getText(), "hunter2");
    std::string dots;
    for (int i = 0; i < 7; ++i) dots += TextField::kMask;
    EXPECT_EQ(field->getShownText(), dots);
    field->setMasked(false);
    EXPECT_EQ(field->getShownText(), "hunter2");
    field->wipe();
    EXPECT_EQ(field->getText(), "");
    EXPECT_EQ(field->getShownText(), "Password");
}

TEST_F(TextFieldTest, OnlyTheFocusedFieldHearsTheKeyboard) {
    TextField* name = add();
    TextField* password = add();
    int submitted = 0;
    name->setOnSubmit([&] { ++submitted; });
    name->setFocused(true);
    TextEntry::insert("kim");
    TextEntry::submit();
    // Focusing the second field takes the focus from the first without an explicit release. The
    // submit that follows therefore misses the handler of the first, and the count stays at 1.
    password->setFocused(true);
    EXPECT_FALSE(name->isFocused());
    TextEntry::insert("secret");
    TextEntry::submit();
    EXPECT_EQ(name->getText(), "kim");
    EXPECT_EQ(password->getText(), "secret");
    EXPECT_EQ(submitted, 1);
    // A field that leaves the screen lets go of the keyboard: nothing is typed into it any more.
    password->removeFromParent();
    EXPECT_FALSE(TextEntry::active());
    TextEntry::insert("lost");
    EXPECT_EQ(name->getText(), "kim");
}

TEST_F(TextFieldTest, TextTooLongForTheBoxShowsItsEnd) {
    // The cap of 64 leaves room for all 28 characters typed, so the width of 120 is the sole limit
    // at work.
    TextField* field = add(64, 120);
    field->setFocused(true);
    const std::string typed = "averyveryverylongaccountname";
    TextEntry::insert(typed);
    EXPECT_EQ(field->getText(), typed);
    const std::string shown = field->getShownText();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the shown text begins with the ellipsis.
    ASSERT_EQ(shown.rfind("\u2026", 0), 0u) << shown;
    EXPECT_EQ(typed.substr(typed.size() - 4), shown.substr(shown.size() - 4));
    // The ellipsis takes 3 bytes, so being shorter than 28 means that at least 4 characters were
    // left out at the front. The stored text stays complete.
    EXPECT_LT(shown.size(), typed.size());
}

}  // namespace
}  // namespace ke
