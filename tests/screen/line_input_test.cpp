// The edited line input: what a user's keys leave in the line, on the screen
// and in the keyboard queue.
#include <gtest/gtest.h>

#include <vector>

#include "failure.h"
#include "memory_console.h"
#include "named_key.h"
#include "screen_text.h"

namespace pickmate {
namespace {

using testing::key;
using testing::screenRow;

// The characters of the keys, for typing them in a text.
const Text enter = "\r", escape = "\x1b", backspace = "\b";

// Keys are given as key words rather than as text because some of them, such as F1 or Left, have
// no character of their own.
struct LineCase {
  const char* name;
  std::vector<KeyWord> keys;  // Enter is pressed after them
  Text line;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const LineCase& given, std::ostream* out) { *out << given.name; }

class LineInput : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineInput, KeysEditTheLine) {
  const LineCase& given = GetParam();
  MemoryConsole console;
  // The prompt shares the row with the input, so a Backspace that went too far would show up as a
  // damaged prompt.
  console.writeText("Name? ");
  for (KeyWord pressed : given.keys) console.pressKey(pressed);
  console.pressKey(key("Enter"));

  EXPECT_EQ(console.readLine(), given.line);
  // An empty line leaves "Name? ", which is trimmed to "Name?" because screenRow gives a row
  // without its trailing blanks.
  std::string shown = "Name? " + given.line;
  while (shown.ends_with(' ')) shown.pop_back();
  EXPECT_EQ(screenRow(console, 1), shown) << "the prompt stays, the line follows it";
  EXPECT_EQ(console.screen().cursorRow(), 2);
  EXPECT_EQ(console.screen().cursorColumn(), 1);
}

// The empty first argument leaves the suite without a prefix, and the lambda ends each test's name
// with the case's. GoogleTest therefore needs these names to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    , LineInput,
    ::testing::Values(
        LineCase{"Printable", {key("e"), key("d"), key("L"), key(" "), key("/"), key("~"), key("1")}, "edL /~1"},
        LineCase{"BackspaceTakesTheLast", {key("a"), key("b"), key("c"), key("Backspace"), key("d")}, "abd"},
        LineCase{"LeftTakesTheLast", {key("a"), key("b"), key("c"), key("Left"), key("Left")}, "a"},
        LineCase{"BackspaceOnEmptyKeepsThePrompt",
                 {key("Backspace"), key("Left"), key("x"), key("Backspace"), key("Backspace")}, ""},
        LineCase{"EscapeEmptiesTheLine", {key("a"), key("b"), key("Esc"), key("c")}, "c"},
        LineCase{"EscapeOnEmpty", {key("Esc"), key("Esc")}, ""},
        LineCase{"FunctionAndCursorKeysIgnored",
                 {key("a"), key("F1"), key("F10"), key("Right"), key("Up"), keyWord::remove, key("Home"), key("b")},
                 "ab"},
        LineCase{"ControlAndHighBytesIgnored",
                 {key("a"), key("\t"), key("\x01"), key("\x7F"), key("\x80"), key("\xFF"), key("\n"), key("b")},
                 "ab"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(LineInputLimit, A256thCharacterIsNeitherStoredNorShown) {
  MemoryConsole console;
  console.writeText("? ");
  console.type(Text(256, 'x') + "y" + backspace + "z" + enter);

  Text line = console.readLine();
  // 255 characters fit; the two beyond are dropped, Backspace takes the 255th and z replaces it.
  EXPECT_EQ(line, Text(254, 'x') + "z");
  // "? " and 255 characters fill rows 1 to 3 up to column 17 of row 4.
  EXPECT_EQ(screenRow(console, 1), "? " + std::string(78, 'x'));
  EXPECT_EQ(screenRow(console, 3), std::string(80, 'x'));
  // The screen holds 2 + 254 + 1 = 257 characters: three full rows take 240, and the last 17 are
  // 16 x's and the z.
  EXPECT_EQ(screenRow(console, 4), std::string(16, 'x') + "z");
  EXPECT_EQ(console.screen().cursorRow(), 5);
}

TEST(LineInputWrap, BackspaceAndEscapeGoBackAcrossRows) {
  MemoryConsole console;
  console.writeText(Text(76, '-'));
  // After 76 dashes, "abcd" fills columns 77 to 80 and "efgh" wraps to row 2. Four Backspaces
  // clear row 2, and the fifth must cross back to row 1 to take the d.
  console.type("abcdefgh" + backspace + backspace + backspace + backspace + backspace);
  console.pressKey(key("Enter"));
  EXPECT_EQ(console.readLine(), "abc");
  EXPECT_EQ(screenRow(console, 1), std::string(76, '-') + "abc");
  EXPECT_EQ(screenRow(console, 2), "") << "the wrapped part is gone from the screen";

  // Enter left the cursor on row 2, so this prompt fills row 2 and its input wraps to row 3.
  console.writeText(Text(76, '-'));
  console.type("abcdefgh" + escape + "z" + enter);
  EXPECT_EQ(console.readLine(), "z");
  EXPECT_EQ(screenRow(console, 2), std::string(76, '-') + "z");
  EXPECT_EQ(screenRow(console, 3), "");
}

TEST(LineInputWrap, AScrollingLineCanStillBeTakenBack) {
  MemoryConsole console;
  // Moves the cursor down to the last text row, so that the next wrap has to scroll.
  for (int row = 1; row < textRows; ++row) console.newLine();
  console.writeText(Text(78, '-'));
  // "ab" ends the row and "cd" lands on the next after the scroll. Taking back d, c and b works
  // only if the erasing follows the text to its new row, 23.
  console.type("abcd" + backspace + backspace + backspace + enter);

  EXPECT_EQ(console.readLine(), "a");
  // Typing the third character scrolled rows 1 to 24 up by one.
  EXPECT_EQ(screenRow(console, 23), std::string(78, '-') + "a");
  EXPECT_EQ(screenRow(console, 24), "");
  EXPECT_EQ(console.screen().cursorRow(), 24);
  EXPECT_EQ(console.screen().cursorColumn(), 1);
}

TEST(LineInputColours, TypedCharactersTakeTheCurrentColours) {
  MemoryConsole console;
  console.setColour(6, 0);
  console.writeText("? ");
  // Differs from the prompt's colours, so the cells show which setting the typed keys took:
  // background 1 and foreground 14 make 0x1E.
  console.setColour(14, 1);
  console.type("ab" + enter);
  console.readLine();
  EXPECT_EQ(console.screen().cell(1, 3).attribute, 0x1E);
  EXPECT_EQ(console.screen().cell(1, 4).attribute, 0x1E);
}

TEST(LineInputQueue, KeysAfterEnterWaitForTheNextInput) {
  MemoryConsole console;
  console.type("ab" + enter + "cd" + enter);
  EXPECT_EQ(console.readLine(), "ab");
  // The c, the d and the second Enter are still queued.
  EXPECT_EQ(console.keysLeft(), 3u);
  EXPECT_EQ(console.readLine(), "cd");
}

TEST(LineInputBreak, CtrlBreakEndsTheInput) {
  MemoryConsole console;
  console.type("ab" + enter);
  // The queue already holds a complete line with its Enter, yet the break wins: readLine throws
  // instead of returning "ab".
  console.requestBreak();
  EXPECT_THROW(console.readLine(), ProgramEnd);
}

}  // namespace
}  // namespace pickmate
