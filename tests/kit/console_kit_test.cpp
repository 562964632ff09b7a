// The shared screen conventions: set-up, the banner, the pause prompt and the key waits.
#include <gtest/gtest.h>

#include "console_kit.h"
#include "expected_texts.h"
#include "failure.h"
#include "memory_console.h"
#include "named_key.h"
#include "screen_text.h"

namespace pickmate {
namespace {

using testing::builderBanner;
using testing::cp437;
using testing::key;
using testing::pausePrompt;
using testing::screenRow;

// The texts are 24, 19 and 21 characters long, one column each in code page 437, which gives the
// column ranges 2 to 25, 30 to 48 and 53 to 73 in the banner test.
const BannerTexts builderTexts{cp437("▒▒▒ Pickmate Builder ▒▒▒"), cp437("▒▒▒ Version 4.2 ▒▒▒"),
                               cp437("▒▒▒ Brannockwhite ▒▒▒")};

// Key texts and colours are set beforehand, so that the set-up has something to clear and a
// background to leave alone.
TEST(ConsoleKit, SetUpGivesBrownTextBlockCursorAndNoKeyRow) {
  MemoryConsole console;
  for (int n = 1; n <= 10; ++n) console.setFunctionKeyText(n, "DIR\r");
  console.setColour(2, 1);
  setUpScreen(console);
  EXPECT_EQ(console.screen().foreground(), colour::brown);
  EXPECT_EQ(console.screen().background(), 1) << "the set-up changes only the foreground";
  EXPECT_EQ(console.cursorStartLine(), 1);
  EXPECT_EQ(console.cursorStopLine(), 15);
  EXPECT_FALSE(console.functionKeyLineShown());
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(console.functionKeyText(n), "");
}

TEST(ConsoleKit, BannerShowsThreeBoxesInBrownWithMagentaTexts) {
  MemoryConsole console;
  // Other colours and a leftover text show that the banner clears the screen and sets its own
  // colours.
  console.setColour(14, 3);
  console.writeText("left over");
  showBanner(console, builderTexts);

  EXPECT_EQ(screenRow(console, 1), builderBanner[0]);
  EXPECT_EQ(screenRow(console, 2), builderBanner[1]);
  EXPECT_EQ(screenRow(console, 3), builderBanner[2]);
  EXPECT_EQ(screenRow(console, 4), "");

  // Row 2: bars and gaps brown, the three texts light magenta, all on black.
  const int textColumns[][2] = {{2, 25}, {30, 48}, {53, 73}};
  for (int column = 1; column <= 74; ++column) {
    bool inText = false;
    for (auto& range : textColumns) inText |= column >= range[0] && column <= range[1];
    // An attribute is background times 16 plus foreground: 0x0D is light magenta (13) on black,
    // 0x06 brown on black.
    EXPECT_EQ(console.screen().cell(2, column).attribute, inText ? 0x0D : 0x06) << "column " << column;
    EXPECT_EQ(console.screen().cell(1, column).attribute, 0x06) << "column " << column;
    EXPECT_EQ(console.screen().cell(3, column).attribute, 0x06) << "column " << column;
  }
  EXPECT_EQ(console.screen().cursorRow(), 5);
  EXPECT_EQ(console.screen().cursorColumn(), 1);
  EXPECT_EQ(console.screen().foreground(), 6);
  EXPECT_EQ(console.screen().background(), 0);
}

// Five keys are passed over without a beep, the sixth is the Enter, and the x behind it must stay
// in the queue.
TEST(ConsoleKit, PauseIgnoresEveryKeyButEnter) {
  MemoryConsole console;
  console.pressKeys({key("Esc"), key("Space"), key("q"), key("F1"), key("Up"), key("Enter"), key("x")});
  console.writeText("* Completed!");
  pauseForEnter(console);
  EXPECT_EQ(screenRow(console, 1), "* Completed!");
  EXPECT_EQ(screenRow(console, 2), pausePrompt);
  EXPECT_EQ(console.screen().cursorRow(), 3);
  EXPECT_EQ(console.screen().cursorColumn(), 1);
  EXPECT_EQ(console.keysLeft(), 1u) << "the pause takes keys only up to its Enter";
  EXPECT_EQ(console.beeps(), 0);
}

// The pause starts a new line even when the cursor is already at column 1. Here it stands on row
// 2, so that row stays empty and the prompt goes to row 3; after an unfinished line the prompt
// follows directly below.
TEST(ConsoleKit, PauseAtColumnOneLeavesAnEmptyRow) {
  MemoryConsole console;
  console.writeText("Errors: 0 ");
  console.newLine();
  console.pressKey(key("Enter"));
  pauseForEnter(console);
  EXPECT_EQ(screenRow(console, 2), "");
  EXPECT_EQ(screenRow(console, 3), pausePrompt);
}

// The first wait takes just the Enter, so the x is still there to read. With the queue then empty,
// a further wait throws ProgramEnd instead of hanging.
TEST(ConsoleKit, WaitForKeyConsumesTheKeyAndNoInputMeansTheEnd) {
  MemoryConsole console;
  console.pressKeys({key("Enter"), key("x")});
  waitForKey(console);
  EXPECT_EQ(readKeyPress(console), key("x"));
  EXPECT_THROW(waitForKey(console), ProgramEnd);
}

// The bytes are spelled out because they go out as code page 437. In DOS, Echo followed by only a
// space reports whether echo is on; the byte FF looks blank but counts as text, so an empty line
// appears.
TEST(ConsoleKit, MessagePrefixAndBlankEchoLineBytes) {
  EXPECT_EQ(messagePrefix, "\xAF\xAF\xAF\xCD\xCD\xCD\xAF ");
  EXPECT_EQ(blankEchoLine, "Echo \xFF");
}

}  // namespace
}  // namespace pickmate
