// On a file system without files that have no name (FAT and some network
// file systems refuse O_TMPFILE), the programs write each file under a
// temporary name of their own and then link it to its name, or rename it
// where there are no hard links either (FAT): the same files,
// whole, and no one else's temporary name removed. A kill midway may leave
// that run's temporary name behind; the next run builds around it and
// leaves it, since it cannot tell it from a user's file of that form.
#include <gtest/gtest.h>

#include <map>

#include "case_name.h"
#include "failure.h"
#include "menu_fixture.h"
#include "real_program.h"
#include "scratch_directory.h"
#include "traced_calls.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;
using testing::FileTree;
using testing::ProgramResult;
using testing::ScratchDirectory;

const std::string usersOwn = ".pickmate-new.1.1";
const std::string oldOptions = "Set PFIX=@D\r\nSet EDTR=OLD\r\n";
const std::string optionsKeys = "EDLIN\rC\r";
// The sanitizer runtime would refuse to start after another preloaded library.
const std::string sanitizerOptions = "ASAN_OPTIONS=quarantine_size_mb=0:detect_leaks=1:verify_asan_link_order=0";
// The leak check cannot run under a tracer.
const std::string tracedSanitizerOptions = "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0";

void layOutMenu(const fs::path& menu) {
  testing::writeFile(menu / "#PK.COM", testing::smallTemplate());
  testing::writeFile(menu / "@CMENU.PCL", testing::fullDefinition());
  testing::writeFile(menu / "#OPT.BAT", oldOptions);
  testing::writeFile(menu / usersOwn, "the user's own");
}

// The hidden names in the folder, with their bytes.
FileTree hiddenFiles(const fs::path& menu) {
  FileTree hidden;
  for (const auto& [name, bytes] : testing::snapshot(menu)) {
    if (name.starts_with(".")) hidden.emplace_back(name, bytes);
  }
  return hidden;
}

// A disk without files that have no name and, for FAT, without hard links.
struct Disk {
  bool hardLinks = true;
};

void onDisk(testing::ProgramRequest& request, const Disk& disk, const fs::path& refusals) {
  request.environment.push_back("LD_PRELOAD=" PICKMATE_NO_UNNAMED_FILES);
  if (!disk.hardLinks) request.environment.push_back("PICKMATE_NO_HARD_LINKS=1");
  request.environment.push_back("PICKMATE_REFUSALS_LOG=" + refusals.string());
  // In place of the request's own: the first of a name is the one the program sees.
  std::erase_if(request.environment, [](const std::string& entry) { return entry.starts_with("ASAN_OPTIONS="); });
  request.environment.push_back(sanitizerOptions);
}

// On this system's own disk without a disk given.
void buildAndSetOptions(const fs::path& menu, const Disk* disk = nullptr, const fs::path& refusals = {}) {
  testing::ProgramRequest build = testing::builderRequest(menu, "@C", "\r");
  testing::ProgramRequest options = testing::optionsRequest(menu, optionsKeys);
  if (disk) {
    onDisk(build, *disk, refusals);
    onDisk(options, *disk, refusals);
  }
  ProgramResult built = testing::runRealProgram(build);
  ASSERT_EQ(built.status, exitStatus::jobDone) << built.output << built.errors;
  ASSERT_NE(built.output.find("Errors: 0 "), std::string::npos) << built.output;
  ProgramResult set = testing::runRealProgram(options);
  ASSERT_EQ(set.status, exitStatus::jobDone) << set.output << set.errors;
}

std::size_t linesIn(const std::string& text, const std::string& line) {
  std::size_t count = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) ++count;
  return count;
}

class WithoutUnnamedFiles : public ::testing::TestWithParam<bool> {};

TEST_P(WithoutUnnamedFiles, WriteTheSameFilesWhole) {
  const Disk disk{GetParam()};
  ScratchDirectory scratch;
  fs::path reference = scratch.path() / "reference", named = scratch.path() / "named";
  fs::path refusals = scratch.path() / "refusals";
  fs::create_directory(reference);
  fs::create_directory(named);
  layOutMenu(reference);
  layOutMenu(named);

  buildAndSetOptions(reference);
  buildAndSetOptions(named, &disk, refusals);

  ASSERT_TRUE(fs::exists(refusals)) << "the programs never asked for a file without a name";
  const std::string refused = testing::readFile(refusals);
  // 110 placeholders, the options and the cancel file.
  EXPECT_EQ(linesIn(refused, "O_TMPFILE refused\n"), 110u + 2u) << "every new file took the named path";
  // Only a new placeholder is linked to its name; the options' files are renamed.
  EXPECT_EQ(linesIn(refused, "link refused\n"), disk.hardLinks ? 0u : 110u);
  EXPECT_EQ(testing::snapshot(named), testing::snapshot(reference)) << "the same files, byte for byte";
  EXPECT_EQ(hiddenFiles(named), (FileTree{{usersOwn, "the user's own"}})) << "no temporary name left, the user's kept";
}

INSTANTIATE_TEST_SUITE_P(, WithoutUnnamedFiles, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "HardLinks" : "NoHardLinks"; });

// --- killed at each call that writes one file ---

// The calls from the open of the temporary name number `file` (from 1) up
// to and including the call named `last`.
std::vector<testing::TracedCall> callsOfFile(const std::string& trace, int file, const std::string& last) {
  return testing::tracedCallsOfFile(
      trace, file,
      [](const std::string& name, const std::string& line) {
        return name == "openat" && line.find(".pickmate-new.") != std::string::npos &&
               line.find("O_CREAT") != std::string::npos;
      },
      last);
}

ProgramResult traced(const fs::path& menu, const Disk& disk, const std::string& program, const std::string& keys,
                     const fs::path& traceFile, const std::vector<std::string>& more = {}) {
  std::vector<std::string> options{"-E", "LD_PRELOAD=" PICKMATE_NO_UNNAMED_FILES};
  if (!disk.hardLinks) options.insert(options.end(), {"-E", "PICKMATE_NO_HARD_LINKS=1"});
  options.insert(options.end(), more.begin(), more.end());
  return testing::runTraced(
      // A run under strace is several times slower than one alone.
      {program, {"PFIX=@C", tracedSanitizerOptions}, menu, keys, 3 * testing::programDeadline, {}, {}}, traceFile,
      options);
}

struct KilledCase {
  const char* what;
  bool options;
  Disk disk;
  int file;          // which new file of the run, from 1
  const char* last;  // its last call
};
void PrintTo(const KilledCase& given, std::ostream* out) { *out << given.what; }

class KilledWithoutUnnamedFiles : public ::testing::TestWithParam<KilledCase> {};

// Killed before each call, then run again: every file there is the old one
// or the new one, whole; at most the killed run's own temporary name is
// left, and the next run completes the folder beside it.
TEST_P(KilledWithoutUnnamedFiles, OldOrNew) {
  const KilledCase& given = GetParam();
  if (!testing::canTrace()) GTEST_SKIP() << "needs /usr/bin/strace";
  const std::string program = given.options ? PICKMATE_OPTIONS_PATH : PICKMATE_BUILDER_PATH;
  const std::string keys = given.options ? optionsKeys : "\r";
  ScratchDirectory scratch;
  fs::path reference = scratch.path() / "reference";
  fs::create_directory(reference);
  layOutMenu(reference);
  if (given.options) {
    buildAndSetOptions(reference);  // the placeholders exist already
    testing::writeFile(reference / "#OPT.BAT", oldOptions);
  }
  const FileTree before = testing::snapshot(reference);
  ProgramResult run = traced(reference, given.disk, program, keys, scratch.path() / "trace");
  if (run.status != 0) GTEST_SKIP() << "strace cannot trace here: " << run.output << run.errors;
  const FileTree after = testing::snapshot(reference);
  const std::map<std::string, std::string> old(before.begin(), before.end()), whole(after.begin(), after.end());

  std::vector<testing::TracedCall> calls = callsOfFile(testing::readFile(scratch.path() / "trace"), given.file, given.last);
  ASSERT_GE(calls.size(), 4u) << "open, write, naming, close at least";
  ASSERT_TRUE(calls.back().name.starts_with(given.last));
  for (const testing::TracedCall& call : calls) {
    SCOPED_TRACE("before " + call.name + " number " + std::to_string(call.ordinal));
    fs::path menu = scratch.path() / ("menu-" + call.name + "-" + std::to_string(call.ordinal));
    fs::create_directory(menu);
    for (const auto& [name, bytes] : before) testing::writeFile(menu / name, bytes);
    ProgramResult killed = traced(menu, given.disk, program, keys, scratch.path() / "killed-trace",
                                  {"-e", "inject=" + call.name + ":signal=KILL:when=" + std::to_string(call.ordinal)});
    ASSERT_FALSE(killed.status.has_value()) << "the run was killed: " << killed.output;

    FileTree leftBehind;
    for (const auto& [name, bytes] : testing::snapshot(menu)) {
      if (name.starts_with(".pickmate-new.") && name != usersOwn) {
        leftBehind.emplace_back(name, bytes);
        continue;
      }
      auto asWhole = whole.find(name);
      auto asOld = old.find(name);
      EXPECT_TRUE((asWhole != whole.end() && asWhole->second == bytes) || (asOld != old.end() && asOld->second == bytes))
          << name << " is neither the old nor the new file: " << bytes.size() << " bytes";
    }
    EXPECT_LE(leftBehind.size(), 1u) << "only the killed run's own temporary name";
    EXPECT_EQ(testing::readFile(menu / usersOwn), "the user's own");

    testing::ProgramRequest again = given.options ? testing::optionsRequest(menu, keys) : testing::builderRequest(menu, "@C", keys);
    onDisk(again, given.disk, scratch.path() / "refusals");
    ProgramResult next = testing::runRealProgram(again);
    EXPECT_EQ(next.status, exitStatus::jobDone) << next.output << next.errors;
    FileTree completed;
    for (const auto& [name, bytes] : testing::snapshot(menu)) {
      if (!name.starts_with(".pickmate-new.") || name == usersOwn) completed.emplace_back(name, bytes);
    }
    EXPECT_EQ(completed, after) << "the next run writes every file whole";
    FileTree stillThere;
    for (const auto& [name, bytes] : hiddenFiles(menu)) {
      if (name != usersOwn) stillThere.emplace_back(name, bytes);
    }
    EXPECT_EQ(stillThere, leftBehind) << "a name the run did not make stays as it was";
  }
}

INSTANTIATE_TEST_SUITE_P(, KilledWithoutUnnamedFiles,
                         ::testing::Values(KilledCase{"builder, a placeholder", false, {true}, 37, "close"},
                                           KilledCase{"builder, no hard links", false, {false}, 37, "close"},
                                           KilledCase{"options, #OPT.BAT", true, {true}, 1, "rename"}),
                         testing::CaseNameOfWhat());

}  // namespace
}  // namespace pickmate
