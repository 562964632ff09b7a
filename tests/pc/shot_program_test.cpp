// pickmate shot as a user runs it, on the example built in a scratch folder.
#include <gtest/gtest.h>

#include "example_menu.h"
#include "key_playback.h"
#include "real_program.h"

namespace pickmate::testing {
namespace {

ProgramResult shot(const ExampleMenu& example, const std::vector<std::string>& arguments) {
  ProgramRequest request{PICKMATE_PROGRAM_PATH, {"PFIX="}, example.folder(), "", std::chrono::seconds(20), {}, {}};
  std::vector<std::string> all{"shot"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return runRealProgram(request, all);
}

TEST(ShotProgramTest, TheReadmePictureIsWhatShotMakesToday) {
  ExampleMenu example;
  // The command the README names for docs/example-menu.png.
  const ProgramResult run = shot(example, {"C", "--time", "09:30", "-o", "example-menu.png"});
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string picture = readFile(example.folder() / "example-menu.png");
  EXPECT_EQ(picture.substr(1, 3), "PNG");
  // Width and height in the IHDR chunk.
  EXPECT_EQ(picture.substr(16, 8), std::string("\0\0\x02\xD0\0\0\x01\x90", 8));
  EXPECT_TRUE(picture == readFile(PICKMATE_EXAMPLE_PICTURE))
      << "docs/example-menu.png is out of date: make it again with the README's command";
}

TEST(ShotProgramTest, TextAndVideoMemoryAfterTheKeys) {
  ExampleMenu example;
  ASSERT_EQ(shot(example, {"--keys", "F3 Down", "--time", "23:59", "-o", "accounts.bin"}).status, 0);
  ASSERT_EQ(shot(example, {"C", "--keys", "F3,Down", "--time", "23:59", "-o", "accounts.txt"}).status, 0);
  const std::string cells = readFile(example.folder() / "accounts.bin");
  ASSERT_EQ(cells.size(), 4000u);
  auto pc = example.start();
  pc->clock().setTicks(pc::ticksAtLocalTime(0));  // any time: the clock is set below
  ASSERT_EQ(pc::playKeys(*pc, {0x3D00, 0x5000}), pc::ProgramState::waiting);
  std::array<std::uint8_t, ScreenView::byteCount> expected;
  std::ranges::copy(pc->video().screen().bytes(), expected.begin());
  // The clock's cells aside, the same screen as the machine shows.
  for (int column = 74; column < 79; ++column) {
    expected[2 * (statusRow * 80 + column)] = static_cast<std::uint8_t>(cells[2 * (statusRow * 80 + column)]);
  }
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), reinterpret_cast<const std::uint8_t*>(cells.data())));
  EXPECT_EQ(cells.substr(2 * (statusRow * 80 + 74), 10), std::string("2\x70" "3\x70:\x70" "5\x70" "9\x70", 10));
  const std::string text = readFile(example.folder() / "accounts.txt");
  EXPECT_EQ(text.substr(0, text.find('\n')), "\u2554" + [] {
    std::string line;
    for (int i = 0; i < 78; ++i) line += "\u2550";
    return line;
  }() + "\u2557");
  EXPECT_NE(text.find("Purchase ledger"), std::string::npos);
  EXPECT_NE(text.find("23:59 \n"), std::string::npos);
}

TEST(ShotProgramTest, WhatItCannotDoIsSaid) {
  ExampleMenu example;
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {{"C", "--keys", "Down Sideways", "-o", "x.png"}, 2, "'Sideways' names no key"},
      {{"C"}, 2, "say where the screen goes with -o FILE"},
      {{"C", "-o", "x.gif"}, 2, "'x.gif' ends in none of .png, .txt and .bin"},
      {{"C", "--time", "24:00", "-o", "x.png"}, 2, "'24:00' is no time HH:MM"},
      {{"D", "-o", "x.png"}, 1, "@DMENU.COM is not built yet: 'pickmate build D' first"},
      {{"C", "-o", "no-such-folder/x.png"}, 2, "cannot write no-such-folder/x.png: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const ProgramResult run = shot(example, c.arguments);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
  }
}

}  // namespace
}  // namespace pickmate::testing
