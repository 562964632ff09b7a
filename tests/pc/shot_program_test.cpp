// pickmate shot as a user runs it, on the example built in a scratch folder.
#include <gtest/gtest.h>

#include "decoded_png.h"
#include "example_menu.h"
#include "key_playback.h"
#include "key_word.h"
#include "real_program.h"
#include "screen_picture.h"

namespace pickmate::testing {
namespace {

ProgramResult shot(const ExampleMenu& example, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "shot");
  return runPickmate(example, arguments);
}

TEST(ShotProgramTest, TheReadmePictureIsWhatShotMakesToday) {
  ExampleMenu example;
  // The command the README names for docs/example-menu.png.
  const ProgramResult run = shot(example, {"C", "--time", "09:30", "-o", "example-menu.png"});
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string picture = readFile(example.folder() / "example-menu.png");
  EXPECT_EQ(picture.substr(1, 3), "PNG");
  // The IHDR chunk: 720x400, 4 bits a pixel, indexed colour.
  EXPECT_EQ(picture.substr(16, 10), std::string("\0\0\x02\xD0\0\0\x01\x90\x04\x03", 10));
  const DecodedPng made = decodePng(picture);
  const DecodedPng readme = decodePng(readFile(PICKMATE_EXAMPLE_PICTURE));
  ASSERT_EQ(made.failure, "");
  ASSERT_EQ(readme.failure, "");
  EXPECT_EQ(made.width, readme.width);
  EXPECT_EQ(made.height, readme.height);
  EXPECT_TRUE(made.rgb == readme.rgb)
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
  ASSERT_EQ(pc::playKeys(*pc, {keyWord::functionKey(3), keyWord::down}), pc::ProgramState::waiting);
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

// The keys go on into a choice's batch file as the preview's do: F1 is its
// placeholder at the Pause, a key more its Call of the menu; a batch file
// that loops without end is stopped by the budget, by name and line.
TEST(ShotProgramTest, KeysFollowIntoTheBatchFiles) {
  ExampleMenu example;
  ASSERT_EQ(shot(example, {"C", "--keys", "F1", "-o", "pause.txt"}).status, 0);
  const std::string paused = readFile(example.folder() / "pause.txt");
  EXPECT_NE(paused.find("This Option has not been implemented yet."), std::string::npos) << paused;
  EXPECT_NE(paused.find("Press any key to continue . . ."), std::string::npos) << paused;
  ASSERT_EQ(shot(example, {"C", "--keys", "F1 Space", "-o", "back.txt"}).status, 0);
  EXPECT_NE(readFile(example.folder() / "back.txt").find("Esc Exit to DOS"), std::string::npos);

  writeFile(example.folder() / "@C02.BAT", "@Echo Off\r\n:a\r\nGoto a\r\n");
  const ProgramResult looped = shot(example, {"C", "--keys", "F2", "-o", "loop.txt"});
  EXPECT_EQ(looped.status, 2);
  EXPECT_NE(looped.errors.find("the batch file stopped in the emulated PC: 50000000 instructions without waiting for a "
                               "key, at C:@C02.BAT, line 3"),
            std::string::npos)
      << looped.errors;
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
      {{"C", "--time", "24:00", "-o", "x.png"}, 2, "'24:00' is no time of day H:MM or HH:MM"},
      {{"C", "--time", "9:3", "-o", "x.png"}, 2, "'9:3' is no time of day"},
      {{"C", "--time", "9:60", "-o", "x.png"}, 2, "'9:60' is no time of day"},
      {{"C", "--time", "123:00", "-o", "x.png"}, 2, "'123:00' is no time of day"},
      {{"C", "--time", ":30", "-o", "x.png"}, 2, "':30' is no time of day"},
      {{"C", "--time", "1::3", "-o", "x.png"}, 2, "'1::3' is no time of day"},
      {{"C", "--keys", "Esc Down", "-o", "x.png"}, 1, "the menu ended after key 1 (Esc); 'Down' was not typed"},
      {{"C", "--keys", "F3 Esc esc Down,x", "-o", "x.png"}, 1,
       "the menu ended after key 3 (esc); 'Down', 'x' were not typed"},
      {{"D", "-o", "x.png"}, 1, "there is no @DMENU.PCL here; menu systems here: C"},
      {{"C", "-o", "no-such-folder/x.png"}, 2, "cannot write no-such-folder/x.png: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const ProgramResult run = shot(example, c.arguments);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(example.folder() / "x.png")) << "no picture when the shot is refused";
  }
}

TEST(ShotProgramTest, ClockStartsAtOneOrTwoDigitHours) {
  ExampleMenu example;
  struct Case {
    std::string given, shown;
  };
  for (const Case& c : {Case{"9:30", "09:30"}, Case{"09:30", "09:30"}, Case{"0:00", "00:00"}, Case{"23:59", "23:59"}}) {
    SCOPED_TRACE(c.given);
    const ProgramResult run = shot(example, {"C", "--time", c.given, "-o", "clock.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string text = readFile(example.folder() / "clock.txt");
    EXPECT_NE(text.find(" " + c.shown + " \n"), std::string::npos) << text;
  }
}

// The host's clock gives whole seconds, and the menu turns ticks into
// minutes with its own rounding down: a tick at a second's very start
// showed the minute before it.
TEST(ShotProgramTest, EverySecondOfTheDayShowsItsOwnMinute) {
  ExampleMenu example;
  // A fresh start for each, as the clock running on would darken the screen.
  for (std::uint32_t second = 0; second < 24 * 3600; second += 59) {
    pc::PcSetup setup;
    setup.ticks = pc::ticksAtSecondOfDay(second);
    auto pc = example.start(setup);
    ASSERT_EQ(pc::playKeys(*pc, {}), pc::ProgramState::waiting);
    auto twoDigits = [](std::uint32_t value) { return std::string{char('0' + value / 10), char('0' + value % 10)}; };
    const std::string expected = twoDigits(second / 3600) + ":" + twoDigits(second / 60 % 60);
    ASSERT_EQ(rowText(pc->video().screen(), statusRow).substr(74, 5), expected) << "at second " << second;
  }
}

// The font hidden by an empty folder mounted over its own, in a mount
// namespace of the shot alone, so the machine's files stay as they are.
TEST(ShotProgramTest, AMissingFontIsNamedWithItsPackage) {
  ExampleMenu example;
  const std::filesystem::path empty = example.folder() / "no-fonts";
  std::filesystem::create_directory(empty);
  const std::string fonts = pc::defaultScreenFont().parent_path().string();
  ProgramRequest request{"/usr/bin/unshare", {"PFIX="}, example.folder(), "", programDeadline, {}, {}};
  const ProgramResult run = runRealProgram(
      request, {"--map-root-user", "--mount", "sh", "-c",
                "mount --bind \"$0\" \"$1\" || exit 77; exec \"$2\" shot C -o x.png", empty.string(), fonts,
                PICKMATE_PROGRAM_PATH});
  if (run.status == 77 || (run.status == 1 && run.errors.find("unshare:") != std::string::npos)) {
    GTEST_SKIP() << "no mount namespace here: " << run.errors;
  }
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find("cannot read the font " + pc::defaultScreenFont().string() + ": No such file or directory"),
            std::string::npos)
      << run.errors;
  EXPECT_NE(run.errors.find("the Debian package xfonts-terminus-dos (apt install xfonts-terminus-dos)"),
            std::string::npos)
      << run.errors;
  EXPECT_FALSE(std::filesystem::exists(example.folder() / "x.png"));
}

}  // namespace
}  // namespace pickmate::testing
