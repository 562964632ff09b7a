// The screen rules every console shares: where text lands, wrapping at
// column 80, scrolling of rows 1 to 24, and the few control characters.
#include <gtest/gtest.h>

#include "screen_model.h"

namespace pickmate {
namespace {

// Takes a prefix only, so a check that must rule out leftovers has to include a blank or test the
// rest of the row.
Text rowStart(const ScreenModel& screen, int row, std::size_t length) { return screen.rowText(row).substr(0, length); }

// A text is placed by its whole length. 70 + 11 is 81, one more than the row holds, so all of the
// b's move to row 2 and columns 71 to 80 of row 1 stay blank.
TEST(ScreenModel, TextThatDoesNotFitGoesToTheNextRow) {
  ScreenModel screen;
  screen.writeText(Text(70, 'a'));
  screen.writeText(Text(11, 'b'));  // 11 > 10 columns left
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(rowStart(screen, 2, 11), Text(11, 'b'));
  EXPECT_EQ(screen.cell(1, 71).character, ' ');

  ScreenModel fromColumnOne;
  // The same rule holds at column 1: 100 > 80 moves the text off the still empty row 1. It then
  // fills row 2 with 80 characters and puts 20 on row 3, which leaves the cursor at column 21.
  fromColumnOne.writeText(Text(100, 'x'));
  EXPECT_EQ(fromColumnOne.rowText(1), Text(80, ' ')) << "a text longer than a row leaves an empty row";
  EXPECT_EQ(fromColumnOne.rowText(2), Text(80, 'x'));
  EXPECT_EQ(rowStart(fromColumnOne, 3, 21), Text(20, 'x') + ' ');
  EXPECT_EQ(fromColumnOne.cursorRow(), 3);
  EXPECT_EQ(fromColumnOne.cursorColumn(), 21);
}

TEST(ScreenModel, AFullRowWrapsOnlyWhenMoreFollows) {
  ScreenModel screen;
  screen.writeText(Text(80, 'y'));
  EXPECT_EQ(screen.cursorRow(), 1);
  // Column 81 stands for a full row whose wrap is still pending. The next line end or character
  // uses up that wrap, so the row is not ended twice.
  EXPECT_EQ(screen.cursorColumn(), 81);
  screen.newLine();
  EXPECT_EQ(screen.cursorRow(), 2) << "ending a full row must not leave an empty row";
  screen.writeText(Text(80, 'z'));
  screen.writeText("!");
  EXPECT_EQ(screen.cursorRow(), 3);
  EXPECT_EQ(screen.cell(3, 1).character, '!');
}

TEST(ScreenModel, Rows1To24ScrollAndRow25StaysEmpty) {
  ScreenModel screen;
  for (int line = 1; line <= 30; ++line) {
    screen.writeText("line " + std::to_string(line));
    screen.newLine();
  }
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(rowStart(screen, 1, 7), "line 8 ");
  EXPECT_EQ(rowStart(screen, 23, 7), "line 30");
  EXPECT_EQ(screen.rowText(24), Text(80, ' ')) << "the last line end scrolled once more";
  EXPECT_EQ(screen.rowText(25), Text(80, ' '));
  screen.writeText(Text(200, 'w'));
  EXPECT_EQ(screen.rowText(25), Text(80, ' '));
}

TEST(ScreenModel, ColoursMakeTheAttributeAndBlinkIsBitSeven) {
  ScreenModel screen;
  screen.setColour(6, 0);
  screen.writeText("a");
  screen.setColour(13, 0);
  screen.writeText("b");
  screen.setColour(6, 7);
  screen.writeText("c");
  // The background goes into the high four bits and the colour's low four into the low ones; a
  // colour of 16 or more sets bit 7. Here 31 gives 0x0F and 0x80, and background 1 gives 0x10,
  // together 0x9F.
  screen.setColour(16 + 15, 1);
  screen.writeText("d");
  EXPECT_EQ(screen.cell(1, 1).attribute, 0x06);
  EXPECT_EQ(screen.cell(1, 2).attribute, 0x0D);
  EXPECT_EQ(screen.cell(1, 3).attribute, 0x76);
  EXPECT_EQ(screen.cell(1, 4).attribute, 0x9F);
}

TEST(ScreenModel, ClearFillsWithTheColoursAndHomesTheCursor) {
  ScreenModel screen;
  screen.writeText("text");
  screen.setColour(6, 1);
  screen.clear();
  EXPECT_EQ(screen.cell(1, 1), (ScreenCell{' ', 0x16}));
  // Unlike scrolling, clearing reaches row 25.
  EXPECT_EQ(screen.cell(25, 80), (ScreenCell{' ', 0x16}));
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

// The row and column are where the cursor ends, one past the last character written; the rest of
// row 1 after firstRow must be blank.
struct ControlCase {
  const char* name;
  Text written;
  int row;
  int column;
  Text firstRow;
};

TEST(ScreenModel, OnlyTheNamedControlCharactersAct) {
  const ControlCase cases[] = {
      {"tab to the next multiple of eight", "ab\tc", 1, 10, "ab      c"},
      {"carriage return ends the line", "ab\rc", 2, 2, "ab"},
      {"line feed ends the line", "ab\nc", 2, 2, "ab"},
      {"cursor home", "abc\x0bZ", 1, 2, "Zbc"},
      {"form feed clears", "abc\x0cZ", 1, 2, "Z"},
      {"cursor right and left", "ab\x1d\x1dX\x1cY", 1, 4, "XbY"},
      {"cursor down twice, then up", "ab\x1f\x1fX\x1eY", 2, 5, "ab"},
      {"cursor up from the second row to the first", "ab\x1f\x1eX", 1, 4, "abX"},
      {"cursor up on the first row stays", "ab\x1eX", 1, 4, "abX"},
      {"escape is a glyph", "\x1b[2J", 1, 5, "\x1b[2J"},
      {"zero, fifteen and 255 are glyphs", Text("\0\x0f\xff", 3), 1, 4, Text("\0\x0f\xff", 3)},
  };
  for (const ControlCase& test : cases) {
    SCOPED_TRACE(test.name);
    ScreenModel screen;
    screen.writeText(test.written);
    EXPECT_EQ(screen.cursorRow(), test.row);
    EXPECT_EQ(screen.cursorColumn(), test.column);
    EXPECT_EQ(rowStart(screen, 1, test.firstRow.size()), test.firstRow);
    EXPECT_EQ(screen.rowText(1).substr(test.firstRow.size()), Text(80 - test.firstRow.size(), ' '));
  }
}

TEST(ScreenModel, EraseBackwardsCrossesRowBoundaries) {
  ScreenModel screen;
  screen.writeText(Text(79, 'p'));
  screen.writeText("qr");  // does not fit: starts on row 2
  screen.eraseBackwards();
  screen.eraseBackwards();
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 1);
  // Row 2 is empty by now, so this one steps back to column 80 of row 1. The wrap had left that
  // cell blank, so no p is lost.
  screen.eraseBackwards();
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 80);
  EXPECT_EQ(screen.cell(1, 80).character, ' ');
  EXPECT_EQ(screen.cell(1, 79).character, 'p');
}

}  // namespace
}  // namespace pickmate
