// pickmate shot and preview in a menu folder from elsewhere, as a user runs
// them: a hostile menu program or batch file gets a message or a stop, and
// the host neither crashes, hangs nor runs out of memory.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "example_menu.h"
#include "pty_terminal.h"
#include "real_program.h"
#include "test_programs.h"

namespace pickmate::testing {
namespace {

namespace fs = std::filesystem;

ProgramResult shotIn(const fs::path& folder, std::vector<std::string> arguments,
                     std::function<bool()> childSetup = {}) {
  ProgramRequest request{PICKMATE_PROGRAM_PATH, {"PFIX="}, folder, "", programDeadline, childSetup, {}};
  arguments.insert(arguments.begin(), "shot");
  return runRealProgram(request, arguments);
}

TEST(HostileShot, EndsWithItsMessage) {
  struct Case {
    const char* name;
    std::function<void(const ScratchDirectory&)> layOut;
    std::vector<std::string> keys;
    int status;
    std::string says;  // on standard error; empty: nothing
  };
  const Case cases[] = {
      {"a read to FFFF:FFFF, past the end of the PC's memory",
       [](const ScratchDirectory& s) { s.write("@CMENU.COM", testProgram("read_to_segment_end")); }, {}, 0, ""},
      {"a FIFO", [](const ScratchDirectory& s) { ASSERT_EQ(mkfifo((s.path() / "@CMENU.COM").c_str(), 0600), 0); },
       {}, 2, "./@CMENU.COM is a FIFO, not a file"},
      {"an empty file", [](const ScratchDirectory& s) { s.write("@CMENU.COM", ""); }, {}, 2,
       "./@CMENU.COM is empty: no program to run"},
      {"work without end that never reads the key",
       [](const ScratchDirectory& s) { s.write("@CMENU.COM", testProgram("busy_then_halt")); }, {"--keys", "a"}, 2,
       "the menu stopped in the emulated PC: 200000000 instructions without reading all the keys typed, at 0800:01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory scratch;
    c.layOut(scratch);
    std::vector<std::string> arguments{"C", "-o", "x.bin"};
    arguments.insert(arguments.end(), c.keys.begin(), c.keys.end());
    const ProgramResult run = shotIn(scratch.path(), arguments);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, c.status) << run.errors;
    if (c.says.empty()) {
      EXPECT_EQ(run.errors, "");
    } else {
      EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    }
  }
}

// Root reads any folder: the run drops to nobody, who may pass through the
// scratch folder and read the menu program but not list the menu folder.
TEST(HostileShot, UnreadableFolderIsNamed) {
  ScratchDirectory scratch;
  const fs::path menu = scratch.path() / "menu";
  fs::create_directory(menu);
  writeFile(menu / "@CMENU.COM", testProgram("largest_com"));
  fs::permissions(menu / "@CMENU.COM", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::function<bool()> childSetup;
  if (geteuid() == 0) {
    fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::others_exec);
    childSetup = [] { return setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0; };
  }
  fs::permissions(menu, fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_write |
                            fs::perms::group_exec | fs::perms::others_write | fs::perms::others_exec);
  const ProgramResult run = shotIn(menu, {"C", "-o", "x.bin"}, childSetup);
  fs::permissions(menu, fs::perms::owner_all);
  if (run.status == 125) GTEST_SKIP() << "the run could not drop to another user";
  EXPECT_EQ(run.status, 1) << run.errors;
  EXPECT_NE(run.errors.find("cannot read the folder " + menu.string() + ": Permission denied"), std::string::npos)
      << run.errors;
}

TEST(ShotKeys, TwentyThousandInOneShot) {
  ExampleMenu example;
  std::string keys;
  for (int key = 0; key < 20'000; ++key) keys += key ? " Down" : "Down";
  const ProgramResult run = shotIn(example.folder(), {"C", "--keys", keys, "-o", "x.txt"});
  ASSERT_EQ(run.status, 0) << run.errors;
  // Down at the last choice beeps and stays: the block is on F10, Utilities.
  const std::string text = readFile(example.folder() / "x.txt");
  EXPECT_NE(text.find("Utilities"), std::string::npos);
}

// A name given to -o in a folder from elsewhere may be a link that leads out
// of it, a FIFO, or another name of a file elsewhere: the shot writes into
// none of them (a FIFO would hold it forever) and names why, while a file of
// its own is written again as before.
TEST(HostileShot, WritesOnlyAFileOfItsOwn) {
  ExampleMenu example;
  ScratchDirectory elsewhere;
  const fs::path kept = elsewhere.path() / "kept";
  writeFile(kept, "precious");
  fs::create_symlink(kept, example.folder() / "link.png");
  fs::create_hard_link(kept, example.folder() / "twin.txt");
  ASSERT_EQ(mkfifo((example.folder() / "pipe.bin").c_str(), 0600), 0);
  fs::create_directory(example.folder() / "every");
  fs::create_symlink(kept, example.folder() / "every/main.png");
  const fs::path elsewhereFolder = elsewhere.path() / "shots";
  fs::create_directory(elsewhereFolder);
  fs::create_symlink(elsewhereFolder, example.folder() / "linked");
  writeFile(example.folder() / "own.txt", "an older shot");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {{"-o", "link.png"}, 2, "cannot write link.png: a symbolic link"},
      {{"-o", "twin.txt"}, 2, "cannot write twin.txt: the file has another link (a hard link)"},
      {{"-o", "pipe.bin"}, 2, "cannot write pipe.bin: not a regular file"},
      {{"--all", "--force", "-o", "every"}, 2, "cannot write every/main.png: a symbolic link"},
      {{"--all", "--force", "-o", "linked"}, 2, "cannot write linked: a symbolic link"},
      {{"-o", "own.txt"}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const ProgramResult run = shotIn(example.folder(), c.arguments);
    EXPECT_EQ(run.status, c.status) << run.errors;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    EXPECT_EQ(readFile(kept), "precious");
    EXPECT_TRUE(fs::is_empty(elsewhereFolder));
  }
  EXPECT_NE(readFile(example.folder() / "own.txt").find("Brannock & White Office"), std::string::npos);
}

void startPreview(PtyTerminal& terminal, const fs::path& folder) {
  terminal.start(PICKMATE_PROGRAM_PATH, {"TERM=xterm-256color", "HOME=" + folder.string(), "TZ=UTC"}, folder,
                 {"preview", "C"});
}

TEST(HostilePreview, ReadPastTheEndOfMemoryEndsCleanly) {
  ScratchDirectory scratch;
  scratch.write("@CMENU.COM", testProgram("read_to_segment_end"));
  PtyTerminal terminal;
  startPreview(terminal, scratch.path());
  EXPECT_EQ(terminal.waitForExit(), 0) << terminal.screenText();
}

TEST(HostilePreview, FifoBatchFileIsNamedNotWaitedFor) {
  ScratchDirectory scratch;
  scratch.write("@CMENU.COM", testProgram("types_pipe_name"));
  ASSERT_EQ(mkfifo((scratch.path() / "PIPE.BAT").c_str(), 0600), 0);
  PtyTerminal terminal;
  startPreview(terminal, scratch.path());
  ASSERT_TRUE(terminal.waitForText("C:PIPE.BAT is a FIFO, not a file: not run")) << terminal.screenText();
  terminal.send(" ");
  EXPECT_EQ(terminal.waitForExit(), 0);
}

}  // namespace
}  // namespace pickmate::testing
