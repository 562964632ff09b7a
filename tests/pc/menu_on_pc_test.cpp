// The real menu program, built from the bundled example, in the emulated PC:
// what it draws, how it takes keys and the mouse, the blanker, the choice it
// hands to the command processor and the one it remembers.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "bios_data.h"
#include "example_menu.h"
#include "menu_run.h"

namespace pickmate::testing {
namespace {

using pc::RunEnd;

constexpr std::uint16_t keyF(int number) { return static_cast<std::uint16_t>((0x3A + number) << 8); }
constexpr std::uint16_t keyDown = 0x5000, keyUp = 0x4800, keyHome = 0x4700, keyEnd = 0x4F00;
constexpr std::uint16_t keyEnter = 0x1C0D, keyEsc = 0x011B, keyX = 0x2D78;
constexpr std::uint32_t blankAfterTicks = 5461;  // five minutes
// 09:30 as the BIOS counts it.
constexpr std::uint32_t halfPastNine = std::uint64_t{9 * 3600 + 30 * 60} * pc::bios::ticksPerDay / 86400 + 1;

// The key label ("F1".."F10") of the row the block is on, or "" when no row has it.
std::string blockLabel(const pc::ScreenCells& cells) {
  for (int row = 6; row < 23; ++row) {
    bool blocked = true;
    for (int column = blockColumn; column < blockColumn + blockWidth; ++column) {
      blocked = blocked && attributeAt(cells, row, column) == exampleBlockAttr;
    }
    if (blocked) {
      std::string label = rowText(cells, row).substr(22, 3);
      return label.substr(0, label.find_last_not_of(' ') + 1);
    }
  }
  return "";
}

std::string heading(const pc::ScreenCells& cells) {
  std::string row = rowText(cells, 4).substr(1, 78);
  const auto first = row.find_first_not_of(' ');
  return first == std::string::npos ? "" : row.substr(first, row.find_last_not_of(' ') - first + 1);
}

TEST(MenuOnPcTest, DrawsTheMainMenuOfTheExample) {
  ExampleMenu example;
  pc::MachineSetup setup;
  setup.ticks = halfPastNine;
  auto pc = example.start(setup);
  ASSERT_EQ(pc->run(), RunEnd::waiting) << pc->stopReason();
  const pc::ScreenCells cells = pc->screen();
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
  EXPECT_TRUE(pc->cursorHidden());
  EXPECT_EQ(pc->bells(), 0);
}

struct KeyCase {
  const char* name;
  std::vector<std::uint16_t> keys;
  std::string heading;
  std::string block;
  int bells = 0;
};

class MenuKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MenuKeysTest, MoveAndOpen) {
  const KeyCase& c = GetParam();
  ExampleMenu example;
  auto pc = example.start();
  ASSERT_EQ(pc::runWithKeys(*pc, c.keys), RunEnd::waiting) << pc->stopReason();
  EXPECT_EQ(heading(pc->screen()), c.heading);
  EXPECT_EQ(blockLabel(pc->screen()), c.block);
  EXPECT_EQ(pc->bells(), c.bells);
}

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

TEST(MenuOnPcTest, AKeyRewritesOnlyTheRowsItChanges) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    std::uint64_t videoWrites;  // by the last key
  };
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
    ASSERT_EQ(pc::runWithKeys(*pc, c.keys), RunEnd::waiting) << pc->stopReason();
    ASSERT_EQ(pc->keyCosts().size(), c.keys.size());
    EXPECT_EQ(pc->keyCosts().back().videoWrites, c.videoWrites);
    EXPECT_GT(pc->keyCosts().back().instructions, 0u);
  }
}

TEST(MenuOnPcTest, EscAtTheMainMenuLeavesACleanScreen) {
  ExampleMenu example;
  auto pc = example.start();
  ASSERT_EQ(pc::runWithKeys(*pc, {keyEsc}), RunEnd::exited) << pc->stopReason();
  EXPECT_EQ(pc->exitCode(), 0);
  const pc::ScreenCells cells = pc->screen();
  for (std::size_t cell = 0; cell < cells.size(); cell += 2) {
    ASSERT_EQ(cells[cell] | (cells[cell + 1] << 8), 0x0720) << "cell " << cell / 2;
  }
  EXPECT_FALSE(pc->cursorHidden());
  EXPECT_EQ(pc->keyboardText(), "");
}

TEST(MenuOnPcTest, AChoiceTypesItsBatchFileAndIsRemembered) {
  struct Case {
    std::vector<std::uint16_t> keys;
    std::string typed;
    std::string restartTail;  // what the batch file's last line gives the menu
    std::string heading;
    std::string block;
  };
  const Case cases[] = {
      {{keyDown, keyEnter}, "C:@C02.BAT\r", "", "What would you like to do?", "F2"},
      {{keyF(3), keyF(2)}, "C:@C03@C02.BAT\r", " F3", "Accounts", "F2"},
      {{keyF(10), keyF(10)}, "C:@C10@C10.BAT\r", " F10", "Utilities", "F10"},
  };
  ExampleMenu example;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto pc = example.start();
    ASSERT_EQ(pc::runWithKeys(*pc, c.keys), RunEnd::exited) << pc->stopReason();
    EXPECT_EQ(pc->keyboardText(), c.typed);
    pc::MachineSetup again;
    again.commandTail = c.restartTail;
    again.interApplicationArea = pc->interApplicationArea();
    auto restarted = example.start(again);
    ASSERT_EQ(restarted->run(), RunEnd::waiting) << restarted->stopReason();
    EXPECT_EQ(heading(restarted->screen()), c.heading);
    EXPECT_EQ(blockLabel(restarted->screen()), c.block);
    // The same PC starting the menu again, as the batch file's last line does.
    pc->clearKeyboard();
    pc->startProgram("@CMENU.COM", c.restartTail);
    ASSERT_EQ(pc->run(), RunEnd::waiting) << pc->stopReason();
    EXPECT_EQ(heading(pc->screen()), c.heading);
    EXPECT_EQ(blockLabel(pc->screen()), c.block);
  }
  // Another menu system's record, or none, leaves the block at the top.
  auto fresh = example.start();
  ASSERT_EQ(fresh->run(), RunEnd::waiting);
  EXPECT_EQ(blockLabel(fresh->screen()), "F1");
}

TEST(MenuOnPcTest, AMissingBatchFileIsNamedAndTheMenuStays) {
  ExampleMenu example;
  std::filesystem::remove(example.folder() / "@C02.BAT");
  auto pc = example.start();
  ASSERT_EQ(pc::runWithKeys(*pc, {keyF(2)}), RunEnd::waiting) << pc->stopReason();
  EXPECT_EQ(rowText(pc->screen(), statusRow).rfind(" Not found: C:\\@C02.BAT ", 0), 0u)
      << rowText(pc->screen(), statusRow);
  EXPECT_EQ(heading(pc->screen()), "What would you like to do?");
  EXPECT_EQ(pc->keyboardText(), "");
  ASSERT_EQ(pc::runWithKeys(*pc, {keyDown}), RunEnd::waiting);
  EXPECT_EQ(rowText(pc->screen(), statusRow).find("Not found"), std::string::npos) << "gone at the next key";
}

TEST(MenuOnPcTest, TheMouseMovesTheBlockAndChooses) {
  ExampleMenu example;
  pc::MachineSetup setup;
  setup.mouse = true;
  auto pc = example.start(setup);
  ASSERT_EQ(pc->run(), RunEnd::waiting) << pc->stopReason();
  const int spreadsheet = rowHolding(pc->screen(), "Spreadsheet");
  const int accounts = rowHolding(pc->screen(), "Accounts");
  pc->moveMouse(spreadsheet, 30, 0);
  ASSERT_EQ(pc->run(), RunEnd::waiting) << pc->stopReason();
  EXPECT_EQ(blockLabel(pc->screen()), "F2");
  pc->moveMouse(spreadsheet, 10, 0);  // beside the block: no choice under the pointer
  ASSERT_EQ(pc->run(), RunEnd::waiting);
  EXPECT_EQ(blockLabel(pc->screen()), "F2");
  pc->moveMouse(accounts, 50, 1);  // a left click on a sub-menu
  ASSERT_EQ(pc->run(), RunEnd::waiting);
  pc->moveMouse(accounts, 50, 0);
  ASSERT_EQ(pc->run(), RunEnd::waiting);
  EXPECT_EQ(heading(pc->screen()), "Accounts");
  pc->moveMouse(accounts, 50, 2);  // a right click is Esc
  ASSERT_EQ(pc->run(), RunEnd::waiting);
  pc->moveMouse(accounts, 50, 0);
  ASSERT_EQ(pc->run(), RunEnd::waiting);
  EXPECT_EQ(heading(pc->screen()), "What would you like to do?");
  pc->moveMouse(spreadsheet, 30, 1);
  EXPECT_EQ(pc->run(), RunEnd::exited) << pc->stopReason();
  EXPECT_EQ(pc->keyboardText(), "C:@C02.BAT\r");
}

TEST(MenuOnPcTest, DarkensAfter5MinutesWakingKeyIsNoChoice) {
  ExampleMenu example;
  pc::MachineSetup setup;
  setup.ticks = halfPastNine;
  auto pc = example.start(setup);
  ASSERT_EQ(pc->run(), RunEnd::waiting);
  pc->setTicks(halfPastNine + blankAfterTicks - 20);
  ASSERT_EQ(pc->run(), RunEnd::waiting);
  ASSERT_EQ(pc->run(), RunEnd::waiting);
  EXPECT_EQ(rowHolding(pc->screen(), "Accounts"), 10 + 3) << "still shown just before";
  pc->setTicks(halfPastNine + blankAfterTicks + 1);
  ASSERT_EQ(pc->run(), RunEnd::waiting);
  ASSERT_EQ(pc->run(), RunEnd::waiting);
  const pc::ScreenCells dark = pc->screen();
  for (std::size_t cell = 0; cell < dark.size(); cell += 2) {
    ASSERT_EQ(dark[cell] | (dark[cell + 1] << 8), 0x0020) << "cell " << cell / 2;
  }
  ASSERT_EQ(pc::runWithKeys(*pc, {keyF(2)}), RunEnd::waiting) << "F2 only wakes it";
  EXPECT_EQ(heading(pc->screen()), "What would you like to do?");
  EXPECT_EQ(pc->keyboardText(), "");
  EXPECT_EQ(rowText(pc->screen(), statusRow).substr(74, 5), "09:35");
}

bool darkened(const pc::ScreenCells& cells) {
  for (std::size_t cell = 0; cell < cells.size(); cell += 2) {
    if ((cells[cell] | (cells[cell + 1] << 8)) != 0x0020) return false;
  }
  return true;
}

// The preview moves the clock between runs, with no key: the mouse wakes the
// dark screen like a key, and the ticks' wrap at midnight is no idle time.
TEST(MenuOnPcTest, TheMouseWakesTheScreenLeavingTheBlock) {
  ExampleMenu example;
  pc::MachineSetup setup;
  setup.mouse = true;
  setup.ticks = halfPastNine;
  auto pc = example.start(setup);
  ASSERT_EQ(pc->run(), RunEnd::waiting) << pc->stopReason();
  const int backup = rowHolding(pc->screen(), "Backup");
  pc->setTicks(halfPastNine + blankAfterTicks + 1);
  ASSERT_EQ(pc->run(), RunEnd::waiting);
  ASSERT_EQ(pc->run(), RunEnd::waiting);
  ASSERT_TRUE(darkened(pc->screen()));
  pc->moveMouse(backup, 30, 0);
  ASSERT_EQ(pc->run(), RunEnd::waiting) << pc->stopReason();
  EXPECT_EQ(heading(pc->screen()), "What would you like to do?");
  EXPECT_EQ(blockLabel(pc->screen()), "F1");
}

TEST(MenuOnPcTest, MidnightBetweenRunsDoesNotDarkenTheScreen) {
  ExampleMenu example;
  pc::MachineSetup setup;
  setup.ticks = pc::bios::ticksPerDay - 18;  // a second before midnight
  auto pc = example.start(setup);
  ASSERT_EQ(pc->run(), RunEnd::waiting) << pc->stopReason();
  EXPECT_EQ(rowText(pc->screen(), statusRow).substr(74, 5), "23:59");
  pc->setTicks(18);
  ASSERT_EQ(pc->run(), RunEnd::waiting);
  ASSERT_EQ(pc->run(), RunEnd::waiting);
  EXPECT_FALSE(darkened(pc->screen()));
  EXPECT_EQ(rowText(pc->screen(), statusRow).substr(74, 5), "00:00");
  ASSERT_EQ(pc::runWithKeys(*pc, {keyDown}), RunEnd::waiting);
  EXPECT_EQ(blockLabel(pc->screen()), "F2") << "Down was no waking key";
}

TEST(MenuOnPcTest, AHerculesCardGetsMonochromeAttributes) {
  ExampleMenu example;
  pc::MachineSetup setup;
  setup.monochrome = true;
  auto pc = example.start(setup);
  ASSERT_EQ(pc::runWithKeys(*pc, {keyDown}), RunEnd::waiting) << pc->stopReason();
  EXPECT_EQ(pc->videoMode(), 7);
  EXPECT_EQ(pc->videoSegment(), 0xB000);
  const pc::ScreenCells cells = pc->screen();
  EXPECT_EQ(rowHolding(cells, "Brannock & White Office"), 1);
  std::set<int> attributes;
  for (std::size_t cell = 1; cell < cells.size(); cell += 2) attributes.insert(cells[cell]);
  for (int attribute : attributes) {
    EXPECT_TRUE(attribute == 0x07 || attribute == 0x0F || attribute == 0x70) << std::hex << attribute;
  }
  const int spreadsheet = rowHolding(cells, "Spreadsheet");
  EXPECT_NE(attributeAt(cells, spreadsheet, 30), attributeAt(cells, spreadsheet - 1, 30)) << "the block shows";
}

}  // namespace
}  // namespace pickmate::testing
