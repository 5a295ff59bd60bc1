// SPDX-License-Identifier: GPL-3.0-or-later
// Text fields bound to a clip's variable: showing it, and one-line editing with a limit and a set of
// allowed characters.
#include "test_movie.hpp"

#include <gtest/gtest.h>

using namespace player;
using player::testing::TestMovie;

namespace {

// Fixture that loads the stage first, then attaches a one-frame clip named "EN" at depth 10000
// holding an input field bound to vName, and seeds vName with "Ann", so the field starts with
// three characters.
struct NameEntry : TestMovie {
    TextField* field = nullptr;
    Clip* screen = nullptr;

    // maxChars defaults to 30, which is more than any test types; tests pass a small limit to
    // reach the cut-off.
    explicit NameEntry(int maxChars = 30) {
        load();
        auto clip = std::make_shared<Clip>(1);
        auto input = std::make_shared<TextField>(TextField::Type::Input, Rect{30, 43, 242, 25});
        input->bindTo("vName");
        input->setMaxChars(maxChars);
        input->setRestrict(" !\"'(),-./0123456789:;?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        field = input.get();
        clip->attach(input, "name", 1);
        screen = root->attach(clip, "EN", 10000) ? clip.get() : nullptr;
        // The variable is set after the field is bound, so the field shows "Ann" with its caret
        // after the last character, which is why the first check finds the caret at 3.
        screen->setVariable("vName", "Ann");
    }
    // Reads the variable through the screen clip rather than the field's text, so every check
    // proves the edit was written through to vName.
    std::string name() const { return screen->getVariable("vName").toString(); }
};

TEST(TextFields, TypingEditsTheBoundVariableAtTheCaret) {
    NameEntry m;
    m.stage.setFocus(m.field);
    EXPECT_EQ(m.field->caret(), 3);
    struct Step {
        int key;          // 0: type the text instead
        const char* text; // typed text
        const char* expected;
        int caret;
    };
    // Worked trace from "Ann" with the caret at 3: typing "a" inserts at the caret and gives
    // "Anna" with the caret at 4. Home moves the caret to 0. Backspace at 0, Delete at the end and
    // Right at the end all change nothing.
    for (Step s : {Step{0, "a", "Anna", 4}, Step{keys::Home, "", "Anna", 0}, Step{0, "J", "JAnna", 1},
                   Step{keys::Delete, "", "Jnna", 1}, Step{keys::Backspace, "", "nna", 0},
                   Step{keys::Backspace, "", "nna", 0}, Step{keys::End, "", "nna", 3},
                   Step{keys::Delete, "", "nna", 3}, Step{keys::Left, "", "nna", 2},
                   Step{keys::Right, "", "nna", 3}, Step{keys::Right, "", "nna", 3}}) {
        if (s.key)
            m.stage.keyDown(s.key);
        else
            m.stage.textInput(s.text);
        EXPECT_EQ(m.name(), s.expected);
        EXPECT_EQ(m.field->caret(), s.caret) << s.expected;
    }
}

TEST(TextFields, LimitAndAllowedCharactersFilterWhatIsTyped) {
    NameEntry m(5);
    m.stage.setFocus(m.field);
    // The literal is split in two because d, e and f are hex digits that would otherwise extend
    // the \xA9 escape. Trace: b is allowed (4 characters), '|' is refused, c is allowed (5
    // characters), the two-byte accented letter is refused, and d no longer fits.
    m.stage.textInput("b|c\xC3\xA9"
                      "defg");
    EXPECT_EQ(m.name(), "Annbc")
        << "'|' and accented letters are not in the set; the sixth character does not fit";
    m.stage.keyDown(keys::Backspace);
    // Backspace frees the fifth place, and '!' is in the allowed set.
    m.stage.textInput("!");
    EXPECT_EQ(m.name(), "Annb!");
}

TEST(TextFields, SelectedTextIsReplacedByTyping) {
    NameEntry m;
    m.stage.setFocus(m.field);
    m.field->selectAll();
    m.stage.textInput("");
    EXPECT_EQ(m.name(), "Ann") << "an empty input event keeps the selection";
    m.stage.textInput("Bob");
    EXPECT_EQ(m.name(), "Bob");
    // The selection from 0 to 2 covers "Bo", so Delete removes the selection instead of the
    // character after the caret, which leaves "b".
    m.field->setSelection(0, 2);
    m.stage.keyDown(keys::Delete);
    EXPECT_EQ(m.name(), "b");
}

TEST(TextFields, VariableChangedElsewhereShowsAtOnceAndDynamicFieldsIgnoreTyping) {
    NameEntry m;
    // The field's text follows the variable at once, with no tick in between.
    m.screen->setVariable("vName", "Zed");
    EXPECT_EQ(m.field->text(), "Zed");
    auto shown = std::make_shared<TextField>(TextField::Type::Dynamic, Rect{0, 0, 100, 20});
    shown->bindTo("N0");
    m.screen->attach(shown, "n0", 2);
    m.screen->setVariable("N0", "Top");
    m.stage.setFocus(shown.get());
    // Typing and Backspace reach the focused dynamic field but leave its text as it was.
    m.stage.textInput("x");
    m.stage.keyDown(keys::Backspace);
    EXPECT_EQ(shown->text(), "Top");
}

TEST(TextFields, ClickOnAnInputFieldGivesItTheFocusAndKeysStillReachListeners) {
    NameEntry m;
    std::vector<int> heard;
    m.screen->onKeyDown = [&](Clip&, int key) { heard.push_back(key); };
    EXPECT_EQ(m.stage.focus(), nullptr);
    // The field's rectangle spans x 30 to 272 and y 43 to 68, so (100, 50) lies inside it.
    m.stage.mouseDown({100, 50});
    m.stage.mouseUp({100, 50});
    EXPECT_EQ(m.stage.focus(), m.field);
    // Focusing the input field does not swallow keys: the screen clip's onKeyDown still hears
    // Enter.
    m.stage.keyDown(keys::Enter);
    EXPECT_EQ(heard, (std::vector<int>{keys::Enter}));
}

TEST(TextFields, Utf8RoundTripsThroughCodePoints) {
    for (std::string text : {"", "Ann", "Zo\xC3\xAB", "\xE2\x82\xAC", "\xF0\x9F\x8E\xB1 ball"})
        EXPECT_EQ(codePointsToUtf8(utf8ToCodePoints(text)), text);
    // The split stops "b" from extending the \xFF escape. The invalid byte decodes to U+FFFD and
    // decoding goes on at the next byte.
    EXPECT_EQ(utf8ToCodePoints("a\xFF"
                               "b"),
              (std::u32string{U'a', 0xFFFD, U'b'}));
    // A sequence cut off after two of its three bytes gives one replacement character for each
    // leftover byte.
    EXPECT_EQ(utf8ToCodePoints("\xE2\x82"), (std::u32string{0xFFFD, 0xFFFD}));
}

} // namespace
