// The options program killed at any call that replaces "#OPT.BAT" leaves
// the old file or the new one there, whole, never one cut short.
#include <gtest/gtest.h>

#include "real_program.h"
#include "scratch_directory.h"
#include "traced_calls.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::ScratchDirectory;

const std::string oldOptions = "Set PFIX=@D\r\nSet EDTR=OLD\r\n";
const std::string answers = "EDLIN\rC\r";

// The calls from the first new file (O_TMPFILE, or a temporary name where
// the file system has no O_TMPFILE) to its rename onto "#OPT.BAT".
std::vector<testing::TracedCall> callsOfTheOptionsFile(const std::string& trace) {
  return testing::tracedCallsOfFile(
      trace, 1,
      [](const std::string& name, const std::string& line) {
        return name == "openat" && (line.find("O_TMPFILE") != std::string::npos ||
                                    line.find(".pickmate-new.") != std::string::npos);
      },
      "rename");
}

ProgramResult traced(const fs::path& menu, const fs::path& traceFile, const std::vector<std::string>& more = {}) {
  // The sanitizer build's leak check cannot run under a tracer.
  return testing::runTraced(
      {PICKMATE_OPTIONS_PATH, {"ASAN_OPTIONS=detect_leaks=0"}, menu, answers, testing::programDeadline, {}, {}},
      traceFile, more);
}

TEST(InterruptedOptions, KilledAnywhereLeavesOldOrNewWhole) {
  if (!testing::canTrace()) GTEST_SKIP() << "needs /usr/bin/strace";
  ScratchDirectory scratch;
  fs::path reference = scratch.path() / "reference";
  fs::create_directory(reference);
  testing::writeFile(reference / "#OPT.BAT", oldOptions);
  ProgramResult run = traced(reference, scratch.path() / "trace");
  if (run.status != 0) GTEST_SKIP() << "strace cannot trace here: " << run.output;
  const std::string newOptions = testing::readFile(reference / "#OPT.BAT");
  ASSERT_NE(newOptions, oldOptions);

  std::vector<testing::TracedCall> calls = callsOfTheOptionsFile(testing::readFile(scratch.path() / "trace"));
  ASSERT_GE(calls.size(), 4u) << "open, write, name, rename at least";
  ASSERT_TRUE(calls.back().name.starts_with("rename"));
  for (const testing::TracedCall& call : calls) {
    SCOPED_TRACE("before " + call.name + " number " + std::to_string(call.ordinal));
    fs::path menu = scratch.path() / ("menu-" + call.name + "-" + std::to_string(call.ordinal));
    fs::create_directory(menu);
    testing::writeFile(menu / "#OPT.BAT", oldOptions);
    std::string injection = "inject=" + call.name + ":signal=KILL:when=" + std::to_string(call.ordinal);
    ProgramResult killed = traced(menu, scratch.path() / "killed-trace", {"-e", injection});

    EXPECT_FALSE(killed.status.has_value()) << "the run was killed: " << killed.output;
    EXPECT_EQ(testing::readFile(menu / "#OPT.BAT"), oldOptions) << "killed before the rename";
    std::size_t leftovers = 0;
    for (const auto& entry : fs::directory_iterator(menu)) leftovers += entry.path().filename() != "#OPT.BAT";
    // Only between its naming and the rename is there a name to leave behind.
    EXPECT_LE(leftovers, 1u);
  }

  // Killed right after the rename: the new file, whole.
  fs::path after = scratch.path() / "after";
  fs::create_directory(after);
  testing::writeFile(after / "#OPT.BAT", oldOptions);
  const testing::TracedCall& rename = calls.back();
  ProgramResult killed =
      traced(after, scratch.path() / "killed-trace",
             {"-e", "inject=" + rename.name + ":signal=KILL:when=" + std::to_string(rename.ordinal + 1)});
  EXPECT_EQ(testing::readFile(after / "#OPT.BAT"), newOptions);
}

}  // namespace
}  // namespace pickmate
