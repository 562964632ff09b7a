// A menu folder someone else can change while pickmate reads it, or one
// with links that lead out, as pickmate shot and preview meet it: the PC
// reads only beneath the folder, and tells nothing of what lies outside.
// And programs that give the host much work for few instructions: the work
// is charged, so the budget ends them, and the user's stop acts at once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "pty_terminal.h"
#include "real_program.h"
#include "scratch_directory.h"
#include "test_programs.h"

namespace pickmate::testing {
namespace {

namespace fs = std::filesystem;

ProgramResult shotIn(const fs::path& folder, std::vector<std::string> arguments,
                     std::chrono::milliseconds timeout = programDeadline) {
  ProgramRequest request{PICKMATE_PROGRAM_PATH, {"PFIX="}, folder, "", timeout, {}, {}};
  arguments.insert(arguments.begin(), "shot");
  return runRealProgram(request, arguments);
}

// A folder D inside and a link L to a folder outside, swapped without end
// (RENAME_EXCHANGE) while the program opens D\S.TXT a thousand times.
TEST(FolderWall, AFolderSwappedForALinkNeverLeadsOut) {
  ScratchDirectory scratch;
  const fs::path menu = scratch.path() / "menu", outside = scratch.path() / "outside";
  fs::create_directories(menu / "D");
  fs::create_directory(outside);
  writeFile(menu / "D/S.TXT", "Inside");
  writeFile(outside / "S.TXT", "Outside");
  fs::create_symlink(outside, menu / "L");
  writeFile(menu / "@CMENU.COM", testProgram("swapped_open"));
  std::atomic<bool> done{false};
  std::atomic<long> swaps{0};
  std::thread swapper([&] {
    const int folder = ::open(menu.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    while (!done.load()) {
      if (::renameat2(folder, "D", folder, "L", RENAME_EXCHANGE) == 0) ++swaps;
    }
    ::close(folder);
  });
  const ProgramResult run = shotIn(menu, {"C", "-o", "x.txt"});
  done = true;
  swapper.join();
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_GT(swaps.load(), 0);
  const std::string screen = readFile(menu / "x.txt");
  EXPECT_NE(screen.find("held"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("outside read"), std::string::npos) << screen;
}

// Links that lead out get one answer whether their target is there or not,
// and what they lead to is never read; a link inside still works.
TEST(FolderWall, WhatLiesOutsideIsNotToldApart) {
  ScratchDirectory scratch;
  const fs::path menu = scratch.path() / "menu", outside = scratch.path() / "outside";
  fs::create_directories(menu / "SUB");
  fs::create_directory(outside);
  writeFile(outside / "PRESENT.TXT", "host secret");
  writeFile(menu / "INSIDE.TXT", "inside text");
  fs::create_symlink(outside, menu / "OUT");
  fs::create_symlink(outside / "PRESENT.TXT", menu / "PRESENT.LNK");
  fs::create_symlink("../outside/ABSENT.TXT", menu / "ABSENT.LNK");
  fs::create_symlink("INSIDE.TXT", menu / "INSIDE.LNK");
  fs::create_symlink("../INSIDE.TXT", menu / "SUB/UP.LNK");
  writeFile(menu / "@CMENU.COM", testProgram("open_names"));
  const ProgramResult run = shotIn(menu, {"C", "-o", "x.txt"});
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string screen = readFile(menu / "x.txt");
  const char* const lines[] = {
      "OUT\\PRESENT.TXT!3",  // path not found: the link is no folder of drive C:
      "OUT\\ABSENT.TXT!3",
      "PRESENT.LNK!5",  // access denied, whether the target is there or not
      "ABSENT.LNK!5",
      "INSIDE.LNK=inside text",
      "SUB\\UP.LNK=inside text",
  };
  for (const char* line : lines) EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
  EXPECT_EQ(screen.find("host secret"), std::string::npos) << screen;
}

// A program that asks for work without end: the budget stops it as it
// would stop a loop of instructions, long before the generous deadline
// (50 million instructions take a while in a sanitizer build on a busy machine).
TEST(ChargedWork, EndlessServiceWorkMeetsTheBudgetInAShot) {
  const char* const programs[] = {"string_flood", "long_repeat"};
  for (const char* program : programs) {
    SCOPED_TRACE(program);
    ScratchDirectory scratch;
    scratch.write("@CMENU.COM", testProgram(program));
    const ProgramResult run = shotIn(scratch.path(), {"C", "-o", "x.txt"}, 5 * programDeadline);
    ASSERT_FALSE(run.timedOut) << "the budget did not end it";
    EXPECT_EQ(run.status, 2) << run.errors;
    EXPECT_NE(run.errors.find("50000000 instructions without waiting for a key"), std::string::npos) << run.errors;
  }
}

// Ctrl-] and SIGTERM end the preview in the middle of one REP LODSB of four
// thousand million reads, not after it.
TEST(ChargedWork, TheUserStopsALongRepeatInThePreview) {
  struct Ending {
    const char* name;
    std::function<void(PtyTerminal&)> end;
    int status;
  };
  const Ending endings[] = {
      {"Ctrl-]", [](PtyTerminal& terminal) { terminal.send("\x1d"); }, 0},
      {"SIGTERM", [](PtyTerminal& terminal) { kill(terminal.pid(), SIGTERM); }, 143},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    ScratchDirectory scratch;
    scratch.write("@CMENU.COM", testProgram("long_repeat"));
    PtyTerminal terminal;
    terminal.start(PICKMATE_PROGRAM_PATH, {"TERM=xterm-256color", "LANG=C.UTF-8", "HOME=" + scratch.path().string()},
                   scratch.path(), {"preview", "C"});
    // The preview has drawn its first frame: the program runs, inside its REP.
    ASSERT_TRUE(terminal.waitForText("Ctrl-] ends the preview")) << terminal.screenText();
    ending.end(terminal);
    EXPECT_EQ(terminal.waitForExit(), ending.status) << terminal.screenText();
    EXPECT_EQ(terminal.screenText().find("the menu stopped"), std::string::npos) << "the budget ended it first";
  }
}

TEST(OwnInterrupt, AHandlerTheProgramSetIsRunAndMayChain) {
  ScratchDirectory scratch;
  scratch.write("@CMENU.COM", testProgram("own_interrupt"));
  const ProgramResult run = shotIn(scratch.path(), {"C", "-o", "x.txt"});
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string screen = scratch.read("x.txt");
  EXPECT_NE(screen.find("60h ran"), std::string::npos) << screen;
  // The write itself passed the hook once before the count was taken.
  EXPECT_NE(screen.find("calls 1"), std::string::npos) << screen;
}

}  // namespace
}  // namespace pickmate::testing
