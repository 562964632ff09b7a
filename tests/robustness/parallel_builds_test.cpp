// Two builds in one folder at once (an editor's save hook and a shell): the
// later one waits for the folder, so neither removes nor mixes the other's
// files, and a user's file named like a temporary one stays.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "expected_texts.h"
#include "failure.h"
#include "folder_lock_waiters.h"
#include "menu_fixture.h"
#include "pty_terminal.h"
#include "real_program.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::ScratchDirectory;

constexpr int parallelBuilds = 4;

// PICKMATE_PARALLEL_ROUNDS asks for more, for a measurement.
int rounds() {
  const char* asked = std::getenv("PICKMATE_PARALLEL_ROUNDS");
  return asked && std::atoi(asked) > 0 ? std::atoi(asked) : 50;
}

void layOutMenu(const fs::path& menu) {
  testing::writeFile(menu / "#PK.COM", testing::smallTemplate());
  testing::writeFile(menu / "@CMENU.PCL", testing::fullDefinition());
  testing::writeFile(menu / ".pickmate-new.1.1", "the user's own");
}

// What the build writes afresh in every round.
void removeBuiltFiles(const fs::path& menu) {
  std::vector<fs::path> built;
  for (const auto& entry : fs::directory_iterator(menu)) {
    std::string name = entry.path().filename();
    if (name.ends_with(".BAT") || name == "@CMENU.COM") built.push_back(entry.path());
  }
  for (const fs::path& path : built) fs::remove(path);
}

TEST(ParallelBuilds, NeverCorruptOrRemoveEachOthersFiles) {
  ScratchDirectory scratch;
  fs::path reference = scratch.path() / "reference", shared = scratch.path() / "shared";
  fs::create_directory(reference);
  fs::create_directory(shared);
  layOutMenu(reference);
  layOutMenu(shared);
  ProgramResult alone = testing::runRealProgram(testing::builderRequest(reference, "@C", "\r"));
  ASSERT_EQ(alone.status, exitStatus::jobDone) << alone.output;
  const testing::FileTree whole = testing::snapshot(reference);
  ASSERT_EQ(whole.size(), 110u + 4u) << "110 placeholders, the menu program, template, definition, the user's file";

  int failedRuns = 0, wrongFolders = 0;
  const int count = rounds();
  for (int round = 0; round < count; ++round) {
    removeBuiltFiles(shared);
    std::vector<ProgramResult> runs(parallelBuilds);
    std::vector<std::thread> builds;
    for (ProgramResult& run : runs) {
      builds.emplace_back([&run, &shared] {
        run = testing::runRealProgram(testing::builderRequest(shared, "@C", "\r"));
      });
    }
    for (std::thread& build : builds) build.join();
    for (const ProgramResult& run : runs) {
      bool good = run.status == exitStatus::jobDone && run.output.find("Errors: 0 ") != std::string::npos;
      if (!good && failedRuns == 0) ADD_FAILURE() << "round " << round << ": " << run.output;
      failedRuns += !good;
    }
    if (testing::snapshot(shared) != whole) {
      if (wrongFolders == 0) ADD_FAILURE() << "round " << round << ": the files differ from a build alone";
      ++wrongFolders;
    }
  }
  EXPECT_EQ(failedRuns, 0) << "of " << count * parallelBuilds << " builds";
  EXPECT_EQ(wrongFolders, 0) << "of " << count << " rounds";
  RecordProperty("rounds", count);
}

// The turn is taken with flock on the folder itself, which any other program
// of the system takes too: while the test holds it, a build writes nothing.
TEST(ParallelBuilds, ABuildWaitsWhileTheFolderIsHeld) {
  ScratchDirectory scratch;
  layOutMenu(scratch.path());
  int folder = open(scratch.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  ASSERT_EQ(flock(folder, LOCK_EX), 0);
  ProgramResult run;
  std::thread build([&run, &scratch] { run = testing::runRealProgram(testing::builderRequest(scratch.path(), "@C", "\r")); });
  const bool waited = testing::waitForFolderLockWaiter(scratch.path(), testing::programDeadline);
  EXPECT_TRUE(waited) << "the build never waited for the folder";
  EXPECT_FALSE(fs::exists(scratch.path() / "@CMENU.COM")) << "written while the folder was held";
  EXPECT_FALSE(fs::exists(scratch.path() / "@C01.BAT"));
  close(folder);  // the lock goes with the descriptor
  build.join();
  EXPECT_EQ(run.status, exitStatus::jobDone) << run.output;
  EXPECT_TRUE(fs::exists(scratch.path() / "@C01.BAT"));
}

// A check writes nothing, so it takes no turn: while another build holds the
// folder (at its question in another terminal, for as long as the user
// takes), an editor's check of the definition still answers at once.
TEST(ParallelBuilds, ACheckTakesNoTurnAtTheFolder) {
  ScratchDirectory scratch;
  layOutMenu(scratch.path());
  testing::writeFile(scratch.path() / "@CMENU.PCL", "F01=One\r\nF02 Two\r\n");
  int folder = open(scratch.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  ASSERT_EQ(flock(folder, LOCK_EX), 0);
  const ProgramResult check =
      testing::runRealProgram(testing::builderRequest(scratch.path(), "@C", ""), {"--check"});
  close(folder);
  EXPECT_EQ(check.status, exitStatus::doneWithErrors) << "it waited for the folder: " << check.errors;
  EXPECT_NE(check.errors.find("@CMENU.PCL:2:4: error: syntax error"), std::string::npos) << check.errors;
  EXPECT_FALSE(fs::exists(scratch.path() / "@C01.BAT"));
}

// A build that waits at its closing pause has written all it writes: a
// second build there (an editor's save hook) finishes without waiting for
// the key the first one waits for in another terminal.
TEST(ParallelBuilds, NoWaitForTheOtherBuildsClosingPause) {
  ScratchDirectory scratch;
  testing::writeFile(scratch.path() / "#PK.COM", testing::smallTemplate());
  testing::writeFile(scratch.path() / "@CMENU.PCL", testing::smallDefinition);
  testing::PtyTerminal first;
  first.start(PICKMATE_BUILDER_PATH, {"PFIX=@C", "TERM=xterm-256color", "LANG=C.UTF-8"}, scratch.path());
  ASSERT_TRUE(first.waitForText(testing::pausePrompt)) << first.screenText();

  ProgramResult second = testing::runRealProgram(testing::builderRequest(scratch.path(), "@C", "\r"));
  EXPECT_EQ(second.status, exitStatus::jobDone) << second.output;
  EXPECT_NE(second.output.find("Errors: 0 "), std::string::npos) << second.output;
  RecordProperty("secondBuildMilliseconds", static_cast<int>(second.took.count()));

  // Only now does the first one get its key, and it ends as a build ends.
  first.send("\r");
  EXPECT_EQ(first.waitForExit(), exitStatus::jobDone) << first.screenText();
}

}  // namespace
}  // namespace pickmate
