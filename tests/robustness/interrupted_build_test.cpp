// A build that cannot finish its batch files, on a disk that fills up or
// killed at any moment of the batch phase, leaves every placeholder whole or
// absent; the next build completes them all and leaves no temporary name.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "failure.h"
#include "menu_fixture.h"
#include "real_program.h"
#include "scratch_directory.h"
#include "small_file_system.h"
#include "traced_calls.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::ScratchDirectory;
using testing::SmallFileSystem;

using BatchFiles = std::map<std::string, std::string>;

void layOutMenu(const fs::path& menu) {
  testing::writeFile(menu / "#PK.COM", testing::smallTemplate() + std::string(16384 - testing::smallTemplateSize, 'p'));
  testing::writeFile(menu / "@CMENU.PCL", testing::fullDefinition());
}

ProgramResult build(const fs::path& menu) { return testing::runRealProgram(testing::builderRequest(menu, "@C", "\r")); }

BatchFiles batchFilesIn(const fs::path& menu) {
  BatchFiles files;
  for (const auto& entry : fs::directory_iterator(menu)) {
    std::string name = entry.path().filename();
    if (name.ends_with(".BAT")) files[name] = testing::readFile(entry.path());
  }
  return files;
}

std::vector<std::string> temporaryNamesIn(const fs::path& menu) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(menu)) {
    std::string name = entry.path().filename();
    if (name.starts_with(".")) names.push_back(name);
  }
  return names;
}

// The 110 placeholders of a build with room, to compare with.
const BatchFiles& wholePlaceholders() {
  static const BatchFiles whole = [] {
    ScratchDirectory scratch;
    layOutMenu(scratch.path());
    ProgramResult run = build(scratch.path());
    EXPECT_NE(run.output.find("* Completed!"), std::string::npos) << run.output;
    return batchFilesIn(scratch.path());
  }();
  return whole;
}

// Every batch file there is one of the build's whole placeholders; returns how many there are.
std::size_t expectWholeOrAbsent(const fs::path& menu) {
  BatchFiles there = batchFilesIn(menu);
  for (const auto& [name, bytes] : there) {
    auto whole = wholePlaceholders().find(name);
    EXPECT_TRUE(whole != wholePlaceholders().end() && whole->second == bytes)
        << name << " is not a whole placeholder: " << bytes.size() << " bytes";
  }
  return there.size();
}

void expectRebuildCompletesEveryPlaceholder(const fs::path& menu) {
  ProgramResult run = build(menu);
  EXPECT_EQ(run.status, exitStatus::jobDone) << run.output;
  EXPECT_NE(run.output.find("Errors: 0 "), std::string::npos) << run.output;
  EXPECT_EQ(batchFilesIn(menu), wholePlaceholders());
  EXPECT_EQ(temporaryNamesIn(menu), std::vector<std::string>{});
}

TEST(InterruptedBuild, AFullDiskLeavesNoCutPlaceholder) {
  ASSERT_EQ(wholePlaceholders().size(), 110u);
  ScratchDirectory scratch;
  SmallFileSystem disk(scratch.path() / "disk", "size=48k");
  if (!disk.failure().empty()) GTEST_SKIP() << disk.failure() << "; a file-size limit cannot fill a disk for all files";
  layOutMenu(disk.path());

  ProgramResult full = build(disk.path());

  ASSERT_EQ(full.status, exitStatus::unexpectedFailure) << full.output;
  EXPECT_EQ(full.lastLine(), "Error 61  at pgm-ctr: 12 ") << full.output;
  std::size_t made = expectWholeOrAbsent(disk.path());
  EXPECT_GT(made, 0u) << "the disk filled in the batch phase, not before it";
  EXPECT_LT(made, 110u);
  EXPECT_EQ(temporaryNamesIn(disk.path()), std::vector<std::string>{});

  ASSERT_TRUE(disk.resize("size=1m"));
  expectRebuildCompletesEveryPlaceholder(disk.path());
}

// --- killed at a chosen call of the batch phase ---

// The system calls of placeholder number `placeholder` (from 1), from a full
// trace of a build with room: made without a name (O_TMPFILE), written,
// linked to its name and closed.
std::vector<testing::TracedCall> callsOfPlaceholder(const std::string& trace, int placeholder) {
  return testing::tracedCallsOfFile(
      trace, placeholder,
      [](const std::string& name, const std::string& line) {
        return name == "openat" && line.find("O_TMPFILE") != std::string::npos;
      },
      "close");
}

// The sanitizer build's leak check cannot run under a tracer.
const std::vector<std::string> tracedEnvironment{"PFIX=@C", "ASAN_OPTIONS=detect_leaks=0"};
// A run under strace is several times slower than one alone.
const std::chrono::milliseconds tracedDeadline = 3 * testing::programDeadline;

// Killed before each call that forms a placeholder (the open of a file
// without a name, the write, the link to its name, the close), for the
// first, a middle and the last placeholder.
TEST(InterruptedBuild, KilledAnywherePlaceholdersWholeOrAbsent) {
  if (!testing::canTrace()) GTEST_SKIP() << "needs /usr/bin/strace (tools/install-dependencies.sh installs it)";
  ASSERT_EQ(wholePlaceholders().size(), 110u);
  ScratchDirectory scratch;
  fs::path reference = scratch.path() / "reference";
  fs::create_directory(reference);
  layOutMenu(reference);
  ProgramResult traced = testing::runTraced(
      {PICKMATE_BUILDER_PATH, tracedEnvironment, reference, "\r", tracedDeadline, {}, {}},
      scratch.path() / "trace");
  if (traced.status != 0 || traced.output.find("* Completed!") == std::string::npos) {
    GTEST_SKIP() << "strace cannot trace here: " << traced.output;
  }
  const std::string trace = testing::readFile(scratch.path() / "trace");

  for (int placeholder : {1, 37, 110}) {
    std::vector<testing::TracedCall> calls = callsOfPlaceholder(trace, placeholder);
    ASSERT_EQ(calls.size(), 4u) << "placeholder " << placeholder << " takes four calls";
    for (const testing::TracedCall& call : calls) {
      SCOPED_TRACE("placeholder " + std::to_string(placeholder) + ", before " + call.name + " number " +
                   std::to_string(call.ordinal));
      fs::path menu = scratch.path() / ("menu-" + std::to_string(placeholder) + "-" + call.name);
      fs::create_directory(menu);
      layOutMenu(menu);
      std::string injection = "inject=" + call.name + ":signal=KILL:when=" + std::to_string(call.ordinal);
      ProgramResult killed = testing::runTraced(
          {PICKMATE_BUILDER_PATH, tracedEnvironment, menu, "\r", tracedDeadline, {}, {}},
          scratch.path() / "killed-trace", {"-e", injection});

      EXPECT_FALSE(killed.status.has_value()) << "the build was killed: " << killed.output;
      EXPECT_FALSE(killed.timedOut);
      std::size_t made = expectWholeOrAbsent(menu);
      bool linked = call.name == "close";
      EXPECT_EQ(made, static_cast<std::size_t>(placeholder - (linked ? 0 : 1)));
      EXPECT_EQ(temporaryNamesIn(menu), std::vector<std::string>{}) << "a file without a name leaves none";
      expectRebuildCompletesEveryPlaceholder(menu);
    }
  }
}

}  // namespace
}  // namespace pickmate
