// The preview's display inside the test process, on a real pseudo-terminal
// read by libvterm: a screen of cells shown as the PC shows it, a note over
// a row, and the keys it gives and the one it keeps.
#include "terminal_display.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "failure.h"
#include "pty_terminal.h"

namespace pickmate {
namespace {

using testing::PtyTerminal;
using testing::Rgb;
using namespace std::chrono_literals;

// 80x25 cells of video memory, blank in grey on black, with a text at row 1.
struct VideoMemory {
  std::array<std::uint8_t, ScreenView::byteCount> bytes{};
  VideoMemory() {
    for (std::size_t at = 0; at < bytes.size(); at += 2) bytes[at] = ' ', bytes[at + 1] = 0x07;
  }
  void put(int row, int column, const std::string& text, std::uint8_t attribute) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const std::size_t at = 2 * ((row - 1) * 80 + (column - 1) + i);
      bytes[at] = static_cast<std::uint8_t>(text[i]);
      bytes[at + 1] = attribute;
    }
  }
  ScreenView view() const { return ScreenView(bytes); }
};

TerminalTraits trueColour() {
  TerminalTraits traits;
  traits.style.depth = ColourDepth::trueColour;
  return traits;
}

// Bit 7 blinks as the BIOS sets it, and gives the bright background once the program turns blink off (the menu does).
TEST(TerminalDisplay, Bit7BlinksOrBrightensTheBackground) {
  VideoMemory memory;
  memory.put(1, 1, "B", 0xC7);  // grey on red, bit 7 set
  for (const bool blinks : {true, false}) {
    SCOPED_TRACE(blinks ? "blink on" : "blink off");
    PtyTerminal pty;
    TerminalDisplay display(pty.programSide(), pty.programSide(), trueColour());
    display.show(memory.view(), ScreenState{1, 1, false, blinks});
    pty.settle(50ms);
    EXPECT_EQ(pty.cell(1, 1).blink, blinks);
    EXPECT_EQ(pty.cell(1, 1).background, blinks ? (Rgb{0xAA, 0, 0}) : (Rgb{0xFF, 0x55, 0x55}));
    display.close();
  }
}

TEST(TerminalDisplay, ANoteStandsOverItsRowUntilItIsTakenAway) {
  VideoMemory memory;
  memory.put(25, 1, " F1-F10 Choose", 0x70);
  PtyTerminal pty;
  TerminalDisplay display(pty.programSide(), pty.programSide(), TerminalTraits());
  display.showNote(NoteRow::last, "@CMENU.PCL:3: error");
  display.show(memory.view(), ScreenState{});
  pty.settle(50ms);
  EXPECT_EQ(pty.row(25), " @CMENU.PCL:3: error");
  display.showNote(NoteRow::last, Text());
  display.show(memory.view(), ScreenState{});
  pty.settle(50ms);
  EXPECT_EQ(pty.row(25), " F1-F10 Choose");
  display.close();
  pty.settle(50ms);
  EXPECT_EQ(pty.screenText().find_first_not_of(" \n"), std::string::npos) << "closed: a clear screen";
}

// Ctrl-C reaches the caller as the PC's key; Ctrl-] never does: it ends the display.
TEST(TerminalDisplay, CtrlCIsAKeyAndCtrlBracketEndsTheDisplay) {
  PtyTerminal pty;
  TerminalDisplay display(pty.programSide(), pty.programSide(), TerminalTraits());
  pty.send("\x03q");
  auto first = display.waitForInput(testing::ptyTimeout);
  ASSERT_TRUE(first && std::holds_alternative<KeyWord>(*first));
  EXPECT_EQ(std::get<KeyWord>(*first), 0x2E03);
  auto second = display.waitForInput(testing::ptyTimeout);
  ASSERT_TRUE(second && std::holds_alternative<KeyWord>(*second));
  EXPECT_EQ(std::get<KeyWord>(*second), 0x1071);
  EXPECT_FALSE(display.waitForInput(50ms).has_value()) << "nothing more came";
  pty.send("\x1d");
  try {
    display.waitForInput(testing::ptyTimeout);
    ADD_FAILURE() << "Ctrl-] came through as a key";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  display.close();
}

}  // namespace
}  // namespace pickmate
