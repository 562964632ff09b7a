// The real menu program, built from the bundled example, in the emulated PC:
// what it draws, how it takes keys and the mouse, the blanker, the choice it
// hands to the command processor and the one it remembers.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "bios_data.h"
#include "example_menu.h"
#include "key_playback.h"
#include "key_word.h"

namespace pickmate::testing {
namespace {

using pc::ProgramState;

// The keys as the kit names them.
constexpr KeyWord keyF(int number) { return keyWord::functionKey(number); }
constexpr KeyWord keyDown = keyWord::down, keyUp = keyWord::up, keyHome = keyWord::home, keyEnd = keyWord::end;
constexpr KeyWord keyEnter = keyWord::enter, keyEsc = keyWord::escape;
const KeyWord keyX = keyWordOfCharacter('x');
// At about 18.2 ticks a second, 300 seconds come to 5461.9 ticks, rounded down here. The tests
// step 20 ticks short of it or 1 past it, to land clearly on either side.
constexpr std::uint32_t blankAfterTicks = 5461;  // five minutes
// 09:30 as the BIOS counts it.
constexpr std::uint32_t halfPastNine = std::uint64_t{9 * 3600 + 30 * 60} * pc::bios::ticksPerDay / 86400 + 1;

// The key label ("F1".."F10") of the row the block is on, or "" when no row has it.
std::string blockLabel(const ScreenView& cells) {
  // A row counts only if all blockWidth cells carry the block's attribute, so one cell drawn
  // wrongly makes the row fail and the result an empty string.
  for (int row = 6; row < 23; ++row) {
    bool blocked = true;
    for (int column = blockColumn; column < blockColumn + blockWidth; ++column) {
      blocked = blocked && attributeAt(cells, row, column) == exampleBlockAttr;
    }
    if (blocked) {
      // Three characters from column 22 are enough for "F10". The trim turns "F1 " into "F1", and
      // a blank label into "", since npos + 1 is 0.
      std::string label = rowText(cells, row).substr(22, 3);
      return label.substr(0, label.find_last_not_of(' ') + 1);
    }
  }
  return "";
}

// The heading on row 4 without the frame at columns 0 and 79 and without the blanks that centre
// it. A blank row gives "" before substr could throw on npos.
std::string heading(const ScreenView& cells) {
  std::string row = rowText(cells, 4).substr(1, 78);
  const auto first = row.find_first_not_of(' ');
  return first == std::string::npos ? "" : row.substr(first, row.find_last_not_of(' ') - first + 1);
}

TEST(MenuOnPcTest, DrawsTheMainMenuOfTheExample) {
  ExampleMenu example;
  pc::PcSetup setup;
  // 09:30 falls at tick 622661.67. The division cuts that to 622661, still 09:29:59, and the added
  // 1 brings it to the first tick at which the status line can read 09:30.
  setup.ticks = halfPastNine;
  auto pc = example.start(setup);
  ASSERT_EQ(pc->run(), ProgramState::waiting) << pc->machine().stopReason();
  const ScreenView cells = pc->video().screen();
  // 0xC9, 0xCD and 0xBB are the double-line corner, bar and corner of the PC character set. With
  // 78 bars the frame fills all 80 columns.
  EXPECT_EQ(rowText(cells, 0), "\xC9" + std::string(78, '\xCD') + "\xBB");
  EXPECT_EQ(rowText(cells, 23), "\xC8" + std::string(78, '\xCD') + "\xBC");
  for (int column : {0, 40, 79}) EXPECT_EQ(attributeAt(cells, 0, column), exampleBorderAttr);
  EXPECT_EQ(rowHolding(cells, "Brannock & White Office"), 1);
  EXPECT_EQ(attributeAt(cells, 1, 40), 0x1F);
  EXPECT_EQ(heading(cells), "What would you like to do?");
  EXPECT_NE(rowText(cells, rowHolding(cells, "Accounts")).find("\x10"), std::string::npos) << "the sub-menu sign";
  EXPECT_EQ(rowHolding(cells, "Utilities"), rowHolding(cells, "Backup") + 1) << "only the defined choices, close";
  EXPECT_EQ(blockLabel(cells), "F1");
  EXPECT_NE(rowText(cells, statusRow).find("Esc Exit to DOS"), std::string::npos);
  EXPECT_EQ(rowText(cells, statusRow).substr(74, 5), "09:30");
  EXPECT_TRUE(pc->video().cursorHidden());
  EXPECT_EQ(pc->video().bells(), 0);
}

// Keys pressed from a fresh start, and what must then show. bells counts the whole run, so an
// extra beep at any key of the list fails the case.
struct KeyCase {
  const char* name;
  std::vector<KeyWord> keys;
  std::string heading;
  std::string block;
  int bells = 0;
};

class MenuKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MenuKeysTest, MoveAndOpen) {
  const KeyCase& c = GetParam();
  ExampleMenu example;
  auto pc = example.start();
  ASSERT_EQ(pc::playKeys(*pc, c.keys), ProgramState::waiting) << pc->machine().stopReason();
  EXPECT_EQ(heading(pc->video().screen()), c.heading);
  EXPECT_EQ(blockLabel(pc->video().screen()), c.block);
  EXPECT_EQ(pc->video().bells(), c.bells);
}

// In the Esc case F10 opens a sub-menu and Down moves the block inside it. Back on the main menu
// the block must be on F10, the choice that led there, and neither at the top nor where it was in
// the sub-menu. In the last case F7 and x each beep once and leave the block on F1.
INSTANTIATE_TEST_SUITE_P(
    , MenuKeysTest,
    ::testing::Values(KeyCase{"down_twice", {keyDown, keyDown}, "What would you like to do?", "F3"},
                      KeyCase{"down_at_the_end_beeps", {keyEnd, keyDown}, "What would you like to do?", "F10", 1},
                      KeyCase{"up_at_the_top_beeps", {keyDown, keyHome, keyUp}, "What would you like to do?", "F1", 1},
                      KeyCase{"function_key_opens_sub_menu", {keyF(3)}, "Accounts", "F1"},
                      KeyCase{"enter_on_sub_menu", {keyDown, keyDown, keyEnter, keyDown}, "Accounts", "F2"},
                      KeyCase{"esc_back_on_sub_menus_choice", {keyF(10), keyDown, keyEsc}, "What would you like to do?", "F10"},
                      KeyCase{"undefined_key_beeps", {keyF(7), keyX}, "What would you like to do?", "F1", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the cost of a key: a menu that redrew the whole screen would look right in the other
// tests but fail the counts here.
TEST(MenuOnPcTest, AKeyRewritesOnlyTheRowsItChanges) {
  struct Case {
    const char* name;
    std::vector<KeyWord> keys;
    std::uint64_t videoWrites;  // by the last key
  };
  // A word stored in video memory counts as one write, though it sets both character and
  // attribute. A full row is thus 80 writes, and the block's move from F1 to F2 is 160.
  constexpr std::uint64_t row = 80;  // one word written per cell
  const Case cases[] = {
      {"the block one row down: the row it leaves and the one it takes", {keyDown}, 2 * row},
      {"a key that does nothing but beep", {keyEnd, keyDown}, 0},
      // The heading, the six rows of the main menu's choices (the sub-menu's three among them), the status line.
      {"a sub-menu opened", {keyF(3)}, 8 * row},
  };
  ExampleMenu example;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pc = example.start();
    ASSERT_EQ(pc::playKeys(*pc, c.keys), ProgramState::waiting) << pc->machine().stopReason();
    // One cost is recorded per key, so with equal sizes back() belongs to the last key, and
    // neither the first drawing nor earlier keys are in its count.
    ASSERT_EQ(pc->keyboard().keyCosts().size(), c.keys.size());
    EXPECT_EQ(pc->keyboard().keyCosts().back().videoWrites, c.videoWrites);
    // The beeping key expects 0 writes, which a record never filled in would also give. A count of
    // instructions shows that the key was really measured.
    EXPECT_GT(pc->keyboard().keyCosts().back().instructions, 0u);
  }
}

TEST(MenuOnPcTest, EscAtTheMainMenuLeavesACleanScreen) {
  ExampleMenu example;
  auto pc = example.start();
  ASSERT_EQ(pc::playKeys(*pc, {keyEsc}), ProgramState::exited) << pc->machine().stopReason();
  EXPECT_EQ(pc->machine().exitCode(), 0);
  const auto cells = pc->video().screen().bytes();
  for (std::size_t cell = 0; cell < cells.size(); cell += 2) {
    // Even bytes hold characters and odd ones attributes, so 0x0720 is a blank in grey on black,
    // the usual look of an empty DOS screen.
    ASSERT_EQ(cells[cell] | (cells[cell + 1] << 8), 0x0720) << "cell " << cell / 2;
  }
  EXPECT_FALSE(pc->video().cursorHidden());
  EXPECT_EQ(pc->keyboard().bufferText(), "");
}

// A choice ends the menu with a command line left in the keyboard buffer for the command
// processor. The menu is then started again in two ways, and must come back to the same menu with
// the block on the same choice.
TEST(MenuOnPcTest, AChoiceTypesItsBatchFileAndIsRemembered) {
  struct Case {
    std::vector<KeyWord> keys;
    std::string typed;
    std::string restartTail;  // what the batch file's last line gives the menu
    std::string heading;
    std::string block;
  };
  // The tail names only the sub-menu to open, as " F3" does for Accounts. The block's place in it
  // must come from the remembered record. The sub-menu lines are 15 characters with the Enter, as
  // many as a standard BIOS keyboard buffer holds.
  const Case cases[] = {
      {{keyDown, keyEnter}, "C:@C02.BAT\r", "", "What would you like to do?", "F2"},
      {{keyF(3), keyF(2)}, "C:@C03@C02.BAT\r", " F3", "Accounts", "F2"},
      {{keyF(10), keyF(10)}, "C:@C10@C10.BAT\r", " F10", "Utilities", "F10"},
  };
  ExampleMenu example;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto pc = example.start();
    ASSERT_EQ(pc::playKeys(*pc, c.keys), ProgramState::exited) << pc->machine().stopReason();
    EXPECT_EQ(pc->keyboard().bufferText(), c.typed);
    pc::PcSetup again;
    again.commandTail = c.restartTail;
    // This PC is new, so the area handed over is all it has of the earlier run besides the command
    // tail.
    again.interApplicationArea = pc->interApplicationArea();
    auto restarted = example.start(again);
    ASSERT_EQ(restarted->run(), ProgramState::waiting) << restarted->machine().stopReason();
    EXPECT_EQ(heading(restarted->video().screen()), c.heading);
    EXPECT_EQ(blockLabel(restarted->video().screen()), c.block);
    // The same PC starting the menu again, as the batch file's last line does.
    pc->keyboard().clearBuffer();
    // Here the record must survive in the machine itself, as nothing is passed on but the tail.
    // Emptying the buffer stands in for the command processor, which would have read the typed
    // line by now.
    pc->startProgram("@CMENU.COM", c.restartTail);
    ASSERT_EQ(pc->run(), ProgramState::waiting) << pc->machine().stopReason();
    EXPECT_EQ(heading(pc->video().screen()), c.heading);
    EXPECT_EQ(blockLabel(pc->video().screen()), c.block);
  }
  // Another menu system's record, or none, leaves the block at the top.
  auto fresh = example.start();
  ASSERT_EQ(fresh->run(), ProgramState::waiting);
  EXPECT_EQ(blockLabel(fresh->video().screen()), "F1");
}

TEST(MenuOnPcTest, AMissingBatchFileIsNamedAndTheMenuStays) {
  ExampleMenu example;
  // The file must be gone before the choice is made. F2 would otherwise end the program, as in the
  // test above, and the state would be exited.
  std::filesystem::remove(example.folder() / "@C02.BAT");
  auto pc = example.start();
  ASSERT_EQ(pc::playKeys(*pc, {keyF(2)}), ProgramState::waiting) << pc->machine().stopReason();
  // rfind with position 0 can match only at the start of the row, so the result 0 means that the
  // status line begins with the message.
  EXPECT_EQ(rowText(pc->video().screen(), statusRow).rfind(" Not found: C:\\@C02.BAT ", 0), 0u)
      << rowText(pc->video().screen(), statusRow);
  EXPECT_EQ(heading(pc->video().screen()), "What would you like to do?");
  EXPECT_EQ(pc->keyboard().bufferText(), "");
  ASSERT_EQ(pc::playKeys(*pc, {keyDown}), ProgramState::waiting);
  EXPECT_EQ(rowText(pc->video().screen(), statusRow).find("Not found"), std::string::npos) << "gone at the next key";
}

// The arguments of move are row, column and buttons, 1 for left and 2 for right. Each change gets
// its own run, as the menu sees the mouse only while it runs, and a press and its release set
// together would leave just the release.
TEST(MenuOnPcTest, TheMouseMovesTheBlockAndChooses) {
  ExampleMenu example;
  pc::PcSetup setup;
  setup.mouse = true;
  auto pc = example.start(setup);
  ASSERT_EQ(pc->run(), ProgramState::waiting) << pc->machine().stopReason();
  // The rows are looked up on the drawn screen, so the first run has to come before them.
  const int spreadsheet = rowHolding(pc->video().screen(), "Spreadsheet");
  const int accounts = rowHolding(pc->video().screen(), "Accounts");
  pc->mouse().move(spreadsheet, 30, 0);
  ASSERT_EQ(pc->run(), ProgramState::waiting) << pc->machine().stopReason();
  EXPECT_EQ(blockLabel(pc->video().screen()), "F2");
  pc->mouse().move(spreadsheet, 10, 0);  // beside the block: no choice under the pointer
  ASSERT_EQ(pc->run(), ProgramState::waiting);
  EXPECT_EQ(blockLabel(pc->video().screen()), "F2");
  pc->mouse().move(accounts, 50, 1);  // a left click on a sub-menu
  ASSERT_EQ(pc->run(), ProgramState::waiting);
  pc->mouse().move(accounts, 50, 0);
  ASSERT_EQ(pc->run(), ProgramState::waiting);
  EXPECT_EQ(heading(pc->video().screen()), "Accounts");
  pc->mouse().move(accounts, 50, 2);  // a right click is Esc
  ASSERT_EQ(pc->run(), ProgramState::waiting);
  pc->mouse().move(accounts, 50, 0);
  ASSERT_EQ(pc->run(), ProgramState::waiting);
  EXPECT_EQ(heading(pc->video().screen()), "What would you like to do?");
  // An ordinary choice ends the program on the press itself, so no release follows here.
  pc->mouse().move(spreadsheet, 30, 1);
  EXPECT_EQ(pc->run(), ProgramState::exited) << pc->machine().stopReason();
  EXPECT_EQ(pc->keyboard().bufferText(), "C:@C02.BAT\r");
}

TEST(MenuOnPcTest, DarkensAfter5MinutesWakingKeyIsNoChoice) {
  ExampleMenu example;
  pc::PcSetup setup;
  setup.ticks = halfPastNine;
  auto pc = example.start(setup);
  ASSERT_EQ(pc->run(), ProgramState::waiting);
  // No key has been pressed, so the idle time counts from the start of the program. Each run lasts
  // until the menu waits again, and two of them after a clock change give it time to notice the
  // hour and act on it.
  pc->clock().setTicks(halfPastNine + blankAfterTicks - 20);
  ASSERT_EQ(pc->run(), ProgramState::waiting);
  ASSERT_EQ(pc->run(), ProgramState::waiting);
  EXPECT_EQ(rowHolding(pc->video().screen(), "Accounts"), 10 + 3) << "still shown just before";
  pc->clock().setTicks(halfPastNine + blankAfterTicks + 1);
  ASSERT_EQ(pc->run(), ProgramState::waiting);
  ASSERT_EQ(pc->run(), ProgramState::waiting);
  const auto dark = pc->video().screen().bytes();
  for (std::size_t cell = 0; cell < dark.size(); cell += 2) {
    // 0x0020 is a blank in black on black. The screen left behind on exit has 0x0720 instead, so
    // the two cannot be confused.
    ASSERT_EQ(dark[cell] | (dark[cell + 1] << 8), 0x0020) << "cell " << cell / 2;
  }
  // On a lit screen F2 would choose the spreadsheet and end the program. Still waiting, with an
  // empty buffer, shows that the key was used up by the waking.
  ASSERT_EQ(pc::playKeys(*pc, {keyF(2)}), ProgramState::waiting) << "F2 only wakes it";
  EXPECT_EQ(heading(pc->video().screen()), "What would you like to do?");
  EXPECT_EQ(pc->keyboard().bufferText(), "");
  // 09:35 begins at tick 628123.6, and the clock was set to 622662 + 5461 + 1 = 628124, just past
  // it. The time shown is therefore the current one, not that of the darkening screen's last
  // drawing.
  EXPECT_EQ(rowText(pc->video().screen(), statusRow).substr(74, 5), "09:35");
}

// True only if every cell is a black blank. One lit cell, even a blank with a visible attribute,
// makes it false.
bool darkened(const ScreenView& screen) {
  const auto cells = screen.bytes();
  for (std::size_t cell = 0; cell < cells.size(); cell += 2) {
    if ((cells[cell] | (cells[cell + 1] << 8)) != 0x0020) return false;
  }
  return true;
}

// The preview moves the clock between runs, with no key: the mouse wakes the
// dark screen like a key, and the ticks' wrap at midnight is no idle time.
TEST(MenuOnPcTest, TheMouseWakesTheScreenLeavingTheBlock) {
  ExampleMenu example;
  pc::PcSetup setup;
  setup.mouse = true;
  setup.ticks = halfPastNine;
  auto pc = example.start(setup);
  ASSERT_EQ(pc->run(), ProgramState::waiting) << pc->machine().stopReason();
  const int backup = rowHolding(pc->video().screen(), "Backup");
  pc->clock().setTicks(halfPastNine + blankAfterTicks + 1);
  ASSERT_EQ(pc->run(), ProgramState::waiting);
  ASSERT_EQ(pc->run(), ProgramState::waiting);
  ASSERT_TRUE(darkened(pc->video().screen()));
  // Column 30 lies within the block's width, where a move on a lit screen takes the block along.
  // The block staying on F1 shows that this move did nothing but wake the screen.
  pc->mouse().move(backup, 30, 0);
  ASSERT_EQ(pc->run(), ProgramState::waiting) << pc->machine().stopReason();
  EXPECT_EQ(heading(pc->video().screen()), "What would you like to do?");
  EXPECT_EQ(blockLabel(pc->video().screen()), "F1");
}

TEST(MenuOnPcTest, MidnightBetweenRunsDoesNotDarkenTheScreen) {
  ExampleMenu example;
  pc::PcSetup setup;
  setup.ticks = pc::bios::ticksPerDay - 18;  // a second before midnight
  auto pc = example.start(setup);
  ASSERT_EQ(pc->run(), ProgramState::waiting) << pc->machine().stopReason();
  EXPECT_EQ(rowText(pc->video().screen(), statusRow).substr(74, 5), "23:59");
  // From 18 ticks before midnight to 18 after is 36 ticks, about two seconds. A plain unsigned
  // subtraction of the two readings would give a huge number, far over the 5461 that darken the
  // screen.
  pc->clock().setTicks(18);
  ASSERT_EQ(pc->run(), ProgramState::waiting);
  ASSERT_EQ(pc->run(), ProgramState::waiting);
  EXPECT_FALSE(darkened(pc->video().screen()));
  EXPECT_EQ(rowText(pc->video().screen(), statusRow).substr(74, 5), "00:00");
  // A dark screen would swallow this key and leave the block on F1.
  ASSERT_EQ(pc::playKeys(*pc, {keyDown}), ProgramState::waiting);
  EXPECT_EQ(blockLabel(pc->video().screen()), "F2") << "Down was no waking key";
}

TEST(MenuOnPcTest, AHerculesCardGetsMonochromeAttributes) {
  ExampleMenu example;
  pc::PcSetup setup;
  setup.monochrome = true;
  auto pc = example.start(setup);
  ASSERT_EQ(pc::playKeys(*pc, {keyDown}), ProgramState::waiting) << pc->machine().stopReason();
  EXPECT_EQ(pc->video().mode(), 7);
  EXPECT_EQ(pc->video().segment(), 0xB000);
  const ScreenView cells = pc->video().screen();
  EXPECT_EQ(rowHolding(cells, "Brannock & White Office"), 1);
  std::set<int> attributes;
  // Starting at 1 in steps of 2 visits the attribute bytes alone. The set keeps each value once,
  // so a wrong one is reported once and not for every cell.
  for (std::size_t cell = 1; cell < cells.bytes().size(); cell += 2) attributes.insert(cells.bytes()[cell]);
  for (int attribute : attributes) {
    // Normal, bright and reverse video, which a monochrome card shows distinctly. A colour
    // attribute such as 0x1F must not get through.
    EXPECT_TRUE(attribute == 0x07 || attribute == 0x0F || attribute == 0x70) << std::hex << attribute;
  }
  // Down has put the block on Spreadsheet, the F2 row, so the row above is an ordinary choice to
  // compare it with.
  const int spreadsheet = rowHolding(cells, "Spreadsheet");
  EXPECT_NE(attributeAt(cells, spreadsheet, 30), attributeAt(cells, spreadsheet - 1, 30)) << "the block shows";
}

}  // namespace
}  // namespace pickmate::testing
