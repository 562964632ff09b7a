// The user's own files in a menu directory survive every run of either
// program, whether it builds, refuses, fails or is cut short: edited batch
// files in any case, another menu system's files, the cancel file of the
// previous prefix and unrelated files keep every byte.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

#include "case_name.h"
#include "failure.h"
#include "menu_fixture.h"
#include "real_program.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::ScratchDirectory;

// Names as a user's editor or another system leaves them; none may change.
const std::vector<std::pair<std::string, std::string>> usersFiles = {
    {"@C01.BAT", "Echo Off\r\nWP.EXE\r\nCall @CMENU\r\n\x1A"},
    {"@c02.bat", "lower-case name, edited\r\n"},
    {"@C03@c01.BAT", "mixed case, sub-menu choice\r\n"},
    {"@C04.BAT", ""},  // emptied by the user: still the user's
    {"@AMENU.PCL", "TITLE=Another system\r\nF01=Games\r\n"},
    {"@AMENU.COM", "another system's menu program"},
    {"@A01.BAT", "another system's batch file"},
    {"@ACANCEL.BAT", "the previous prefix's cancel file"},
    {"#TASK.COM", "task program"},
    {"AUTOEXEC.BAT", "PATH C:\\DOS\r\n"},
};

struct RunKind {
  const char* what;
  bool options;
  std::string prefix;  // builder only; empty: PFIX not set
  std::string keys;
  bool fullDisk;       // run on a disk with no room left
  int status;
  std::string definition = "F01=x\r\nF02=y\r\nF03F01=z\r\nF04=w\r\nF05=new\r\n";
  bool withTemplate = true;
};
void PrintTo(const RunKind& given, std::ostream* out) { *out << given.what; }


std::vector<RunKind> runKinds() {
  return {
      {"whole build", false, "@C", "\r", false, exitStatus::jobDone},
      {"second whole build", false, "@C", "\r", false, exitStatus::jobDone},
      {"build quit with Q", false, "@C", "Q", false, exitStatus::doneWithErrors, "F01=x\r\nHEAD1\r\n"},
      {"build, no template", false, "@C", "\r", false, exitStatus::doneWithErrors, "F01=x\r\n", false},
      {"build, no PFIX", false, "", "\r", false, exitStatus::doneWithErrors},
      {"build of prefix A", false, "@A", "\r", false, exitStatus::jobDone},
      {"build, keys out", false, "@C", "", false, exitStatus::interrupted, "HEAD1\r\n"},
      {"build, full disk", false, "@C", "\r", true, exitStatus::unexpectedFailure},
      {"options for C", true, "", "EDLIN\rC\r", false, exitStatus::jobDone},
      {"options: B, retried", true, "", "EDLIN\r1\r\rB\r", false, exitStatus::jobDone},
      {"options, keys out", true, "", "EDLIN\r", false, exitStatus::interrupted},
      {"options, full disk", true, "", "EDLIN\rC\r", true, exitStatus::unexpectedFailure},
  };
}

class NothingLost : public ::testing::TestWithParam<RunKind> {};

TEST_P(NothingLost, UsersFilesKeepEveryByte) {
  const RunKind& kind = GetParam();
  ScratchDirectory scratch;
  fs::path menu = scratch.path() / "menu";
  fs::create_directory(menu);
  if (kind.fullDisk && ::mount("pickmate-robust", menu.c_str(), "tmpfs", 0, "size=128k,mode=0755") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
  }
  for (const auto& [name, bytes] : usersFiles) testing::writeFile(menu / name, bytes);
  testing::writeFile(menu / "@CMENU.PCL", kind.definition);
  if (kind.withTemplate) testing::writeFile(menu / "#PK.COM", testing::smallTemplate());
  if (kind.fullDisk) {
    FILE* filler = std::fopen((menu / "FILLER").c_str(), "wb");
    const std::string bytes(4096, 'f');
    while (std::fwrite(bytes.data(), 1, bytes.size(), filler) == bytes.size() && std::fflush(filler) == 0) {
    }
    std::fclose(filler);
  }
  const testing::FileTree before = testing::snapshot(menu);

  const testing::ProgramRequest request =
      kind.options ? testing::optionsRequest(menu, kind.keys) : testing::builderRequest(menu, kind.prefix, kind.keys);
  ProgramResult run = testing::runRealProgram(request);
  // Twice for the second build: the first one's batch files are then the user's too.
  if (std::string(kind.what) == "second whole build") run = testing::runRealProgram(request);

  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, kind.status) << run.output;
  testing::FileTree after = testing::snapshot(menu);
  // A structured binding cannot be captured before C++20's P1091 reached every compiler: the name goes by copy.
  auto fileNamed = [&](const std::string& name) {
    return std::find_if(after.begin(), after.end(), [&](const auto& file) { return file.first == name; });
  };
  for (const auto& [name, bytes] : usersFiles) {
    if (name == kind.prefix + "MENU.COM") continue;  // a build of that system makes it anew
    auto found = fileNamed(name);
    ASSERT_NE(found, after.end()) << name << " is gone";
    EXPECT_EQ(found->second, bytes) << name;
  }
  EXPECT_EQ(testing::readFile(menu / "@CMENU.PCL"), kind.definition);
  // Files this run's program may write; every other file, the template included, is as before.
  const std::vector<std::string> programsOwn = {"@CMENU.COM", "@AMENU.COM", "@C05.BAT", "@C03@C01.BAT", "#OPT.BAT",
                                                "@CCANCEL.BAT", "@BCANCEL.BAT", "@A02.BAT"};
  for (const auto& [name, bytes] : before) {
    if (std::find(programsOwn.begin(), programsOwn.end(), name) != programsOwn.end()) continue;
    auto found = fileNamed(name);
    ASSERT_NE(found, after.end()) << name << " is gone";
    EXPECT_EQ(found->second, bytes) << name;
  }
  if (kind.fullDisk) ::umount2(menu.c_str(), MNT_DETACH);
}

INSTANTIATE_TEST_SUITE_P(, NothingLost, ::testing::ValuesIn(runKinds()), testing::CaseNameOfWhat());

}  // namespace
}  // namespace pickmate
