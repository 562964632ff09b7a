// Where the user is in the running menu, read from the menu program itself,
// and the menu started again there: the same screen as the keys that led
// there made.
#include <gtest/gtest.h>

#include <algorithm>

#include "example_menu.h"
#include "key_notation.h"
#include "key_playback.h"
#include "menu_position.h"

namespace pickmate::testing {
namespace {

TEST(MenuPosition, IsReadFromTheMenuAndStartsItThereAgain) {
  ExampleMenu example;
  struct Case {
    const char* keys;
    int menu, choice;
  };
  // The example's main menu shows choices 1 to 5 and 10, sub-menu 10 its 1, 2 and 10.
  const Case cases[] = {
      {"", 0, 1},        {"Down Down", 0, 3}, {"End", 0, 10},        {"F3 Down", 3, 2},
      {"F10 End", 10, 10}, {"F3 Esc", 0, 3},  {"F10 Down Esc Up", 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    pc::PcSetup setup;
    setup.ticks = pc::ticksAtSecondOfDay(9 * 3600);
    auto walked = example.start(setup);
    ASSERT_EQ(pc::playKeys(*walked, pc::parseKeys(c.keys).keys), pc::ProgramState::waiting);
    const auto position = pc::menuPositionOf(*walked);
    ASSERT_TRUE(position.has_value());
    EXPECT_EQ(position->menu, c.menu);
    EXPECT_EQ(position->choice, c.choice);
    EXPECT_EQ(position->letter, 'C');

    auto again = example.start(pc::setupAtPosition(setup, *position));
    ASSERT_EQ(pc::playKeys(*again, {}), pc::ProgramState::waiting);
    EXPECT_TRUE(std::ranges::equal(again->video().screen().bytes(), walked->video().screen().bytes()));
    EXPECT_EQ(pc::menuPositionOf(*again), position);
  }
}

TEST(MenuPosition, IsNoneForAProgramThatIsNoMenu) {
  ExampleMenu example;
  // Waits for a key, again and again: MOV AH,0 / INT 16h / JMP back.
  writeFile(example.folder() / "WAIT.COM", std::string("\xB4\x00\xCD\x16\xEB\xFA", 6));
  pc::PcSetup setup;
  setup.programName = "WAIT.COM";
  auto pc = example.start(setup);
  ASSERT_EQ(pc::playKeys(*pc, {}), pc::ProgramState::waiting);
  EXPECT_FALSE(pc::menuPositionOf(*pc).has_value());
}

}  // namespace
}  // namespace pickmate::testing
