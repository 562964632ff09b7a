// The whole options program on the in-memory screen over a real directory:
// how each kind of end leaves the screen and the disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "dos_file_system.h"
#include "expected_texts.h"
#include "failure.h"
#include "file_size_limit.h"
#include "memory_console.h"
#include "options_program.h"
#include "scratch_directory.h"
#include "screen_text.h"

namespace pickmate {
namespace {

using testing::ScratchDirectory;
using testing::screenRow;

const Text enter = "\r";

TEST(OptionsProgram, AnswersBecomeTheTwoFilesAndNothingMore) {
  ScratchDirectory directory;
  MemoryConsole console;
  DosFileSystem files;
  console.type("edlin" + enter + "c" + enter + "left over");

  EXPECT_EQ(optionsMain(console, files), exitStatus::jobDone);
  EXPECT_EQ(directory.read("#OPT.BAT").size(), 411u);
  EXPECT_TRUE(directory.read("#OPT.BAT").find("Set PFIX=@C\r\nEcho          Prefix Set to : @C\r\nSet EDTR=EDLIN\r\n") !=
              std::string::npos);
  EXPECT_EQ(directory.read("@CCANCEL.BAT").size(), 128u);
  EXPECT_EQ(screenRow(console, 14), "Enter the prefix letter you wish to use (A-Z)? c") << "shown as typed";
  EXPECT_EQ(screenRow(console, 15), "");
  EXPECT_EQ(console.screen().cursorRow(), 15);
  EXPECT_EQ(console.keysLeft(), 9u) << "no pause at the end";
  EXPECT_TRUE(console.restored());
}

TEST(OptionsProgram, NothingIsWrittenBeforeAnAcceptableAnswer) {
  ScratchDirectory directory;
  MemoryConsole console;
  DosFileSystem files;
  // The keys run out at the wait after the rejection, which ends the run there.
  console.type("edlin" + enter + "za" + enter);

  EXPECT_EQ(optionsMain(console, files), exitStatus::interrupted);
  EXPECT_EQ(screenRow(console, 18), testing::optionsPausePrompt);
  EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
  EXPECT_TRUE(console.restored());
}

TEST(OptionsProgram, CtrlBreakAtThePrefixEndsQuietlyNoFiles) {
  // Stands for a user who presses Ctrl-Break where "!" comes in the keys.
  class BreakingConsole : public MemoryConsole {
   public:
    std::optional<KeyWord> readKey() override {
      std::optional<KeyWord> pressed = MemoryConsole::readKey();
      if (pressed && characterOf(*pressed) == '!') requestBreak();
      return pressed;
    }
  };
  ScratchDirectory directory;
  BreakingConsole console;
  DosFileSystem files;
  console.type("edlin" + enter + "c!" + enter);

  EXPECT_EQ(optionsMain(console, files), exitStatus::interrupted);
  EXPECT_EQ(console.keysLeft(), 1u) << "the input stopped at the break";
  EXPECT_EQ(screenRow(console, 16), "") << "no message";
  EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
  EXPECT_TRUE(console.restored());
}

TEST(OptionsProgram, ACreationFailureEndsAtOnceWithoutAPause) {
  ScratchDirectory directory;
  std::filesystem::create_directory(directory.path() / "#OPT.BAT");
  MemoryConsole console;
  DosFileSystem files;
  console.type("edlin" + enter + "c" + enter + enter);

  EXPECT_EQ(optionsMain(console, files), exitStatus::doneWithErrors);
  EXPECT_EQ(screenRow(console, 15), "»»»════» Error generating #OPT.BAT file!");
  EXPECT_EQ(screenRow(console, 16), "");
  EXPECT_EQ(console.keysLeft(), 1u) << "the Enter typed ahead is not taken by a pause";
  EXPECT_TRUE(console.restored());
}

// The file is written with one call; a file-size limit stops it where a full
// disk would, and wherever it stops, in a line's text or in a line end, it is
// one failure of the whole write (12).
// The new file is written beside the old one, which stays whole until the
// new one is: after a full disk midway the old file is all there is.
TEST(OptionsProgram, AFullDiskFailsAndKeepsTheOldFileWhole) {
  const Text firstLines = "Echo Off\r\nCls\r\n" + testing::cp437("Echo ╔══════╗") + "\r\n" +
                          testing::cp437("Echo ║ #OPT ║ «═════««« Options File") + "\r\n";
  const Text oldOptions = "Set PFIX=@D\r\nSet EDTR=OLD\r\n";
  struct Case {
    std::size_t limit;
    const char* failureLine;
  };
  const Case cases[] = {{firstLines.size(), "Error 61  at pgm-ctr: 12"},
                        {3, "Error 61  at pgm-ctr: 12"},
                        {8, "Error 61  at pgm-ctr: 12"},
                        {9, "Error 61  at pgm-ctr: 12"},
                        {0, "Error 61  at pgm-ctr: 12"}};
  for (const Case& given : cases) {
    for (bool oldFile : {true, false}) {
      SCOPED_TRACE(std::to_string(given.limit) + (oldFile ? " over an old file" : " without one"));
      ScratchDirectory directory;
      if (oldFile) directory.write("#OPT.BAT", oldOptions);
      MemoryConsole console;
      DosFileSystem files;
      console.type("edlin" + enter + "c" + enter);
      {
        testing::FileSizeLimit limit(given.limit);
        EXPECT_EQ(optionsMain(console, files), exitStatus::unexpectedFailure);
      }
      EXPECT_EQ(screenRow(console, 15), given.failureLine);
      EXPECT_EQ(console.screen().cell(15, 1).attribute, 0x07);
      std::vector<std::string> entries;
      for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
        entries.push_back(entry.path().filename());
      }
      EXPECT_EQ(entries, oldFile ? std::vector<std::string>{"#OPT.BAT"} : std::vector<std::string>{});
      if (oldFile) {
        EXPECT_EQ(directory.read("#OPT.BAT"), oldOptions);
      }
      EXPECT_TRUE(console.restored());
    }
  }
}

}  // namespace
}  // namespace pickmate
