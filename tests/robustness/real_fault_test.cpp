// Faults of a real system under the real programs: a directory that cannot
// be written, and a disk that fills up in every phase that writes. Each ends
// the way the programs define (the open's message, or "Error 61" for a write
// that fails after a good open) and leaves what was written on the disk.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "case_name.h"
#include "expected_texts.h"
#include "failure.h"
#include "menu_fixture.h"
#include "real_program.h"
#include "scratch_directory.h"
#include "small_file_system.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::ScratchDirectory;
using testing::SmallFileSystem;

constexpr std::size_t page = 4096;

// The other fallback: nobody, in a directory of root's with mode 0555.
bool becomeNobody() { return setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0; }

// Root reads, lists and creates in any folder, so a test that takes one of
// those away runs as nobody when it is root: nobody may pass through the
// scratch folder and use the menu folder and every file in it. Returns the
// child's setup, empty when the test is not root.
std::function<bool()> asNobodyWhenRoot(const fs::path& scratch, const fs::path& menu) {
  if (geteuid() != 0) return {};
  fs::permissions(scratch, fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(menu, fs::perms::all);
  for (const auto& entry : fs::directory_iterator(menu)) fs::permissions(entry.path(), fs::perms::all);
  return becomeNobody;
}

void layOutMenu(const fs::path& menu, const std::string& pkCom = testing::smallTemplate()) {
  testing::writeFile(menu / "#PK.COM", pkCom);
  testing::writeFile(menu / "@CMENU.PCL", testing::smallDefinition);
}

// A menu folder on a small disk of its own or, where mounting is not
// allowed, a plain folder in the scratch directory; each test has its own
// way to make that one fail.
struct MenuOnSmallDisk {
  MenuOnSmallDisk() {
    if (!mounted()) fs::create_directory(menu);
  }
  bool mounted() const { return disk.failure().empty(); }

  ScratchDirectory scratch;
  SmallFileSystem disk{scratch.path() / "disk"};
  fs::path menu = mounted() ? disk.path() : scratch.path() / "menu";
};

ProgramResult runIn(const fs::path& menu, bool options, std::function<bool()> childSetup = {}) {
  const std::chrono::seconds timeout(10);
  testing::ProgramRequest request = options ? testing::optionsRequest(menu, "EDLIN\rC\r", timeout)
                                            : testing::builderRequest(menu, "@C", "\r", timeout);
  request.childSetup = std::move(childSetup);
  return testing::runRealProgram(request);
}

// --- a directory that cannot be written ---

struct ReadOnlyCase {
  bool options;
  std::string expectedLine;
};
void PrintTo(const ReadOnlyCase& given, std::ostream* out) { *out << (given.options ? "options" : "builder"); }


class ReadOnlyDirectory : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyDirectory, RefusedAtTheFirstWrite) {
  const ReadOnlyCase& fault = GetParam();
  MenuOnSmallDisk place;
  const fs::path& menu = place.menu;
  layOutMenu(menu);
  testing::writeFile(menu / "@CMENU.COM", "an earlier build");
  std::function<bool()> childSetup;
  if (place.mounted()) {
    ASSERT_TRUE(place.disk.remountReadOnly()) << std::strerror(errno);
  } else {
    // Root writes any directory, so the run drops to nobody in one of root's with mode 0555.
    fs::permissions(place.scratch.path(), fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions(menu, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    childSetup = becomeNobody;
  }
  const testing::FileTree before = testing::snapshot(menu);

  ProgramResult run = runIn(menu, fault.options, childSetup);

  if (run.status == 125) GTEST_SKIP() << "neither a read-only mount nor another user is available";
  ASSERT_EQ(run.status, exitStatus::doneWithErrors) << run.output;
  std::vector<std::string> lines = run.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), fault.expectedLine), lines.end()) << run.output;
  EXPECT_EQ(run.output.find("pgm-ctr"), std::string::npos) << "a refused open is no unexpected failure";
  EXPECT_EQ(testing::snapshot(menu), before);
}

INSTANTIATE_TEST_SUITE_P(, ReadOnlyDirectory,
                         ::testing::Values(ReadOnlyCase{false, "»»»═══» Unable to open file: #PK.COM, abort!"},
                                           ReadOnlyCase{true, "»»»════» Error generating #OPT.BAT file!"}),
                         [](const auto& info) { return info.param.options ? "options" : "builder"; });

// --- a batch file of the user's that cannot be read ---

// Mode 0200: the user may write it but not read it. It is still the user's:
// the build leaves every byte, says which file it could not read, and counts
// it. Root reads any file.
TEST(UnreadableBatchFile, IsKeptByteForByteNamedAndCounted) {
  ScratchDirectory scratch;
  fs::path menu = scratch.path() / "menu";
  fs::create_directory(menu);
  layOutMenu(menu);
  const std::string users = "Echo Off\r\nWP.EXE\r\n";
  ASSERT_EQ(users.size(), 18u);
  testing::writeFile(menu / "@C01.BAT", users);
  std::function<bool()> childSetup = asNobodyWhenRoot(scratch.path(), menu);
  fs::permissions(menu / "@C01.BAT", fs::perms::owner_write);

  ProgramResult run = runIn(menu, false, childSetup);

  if (run.status == 125) GTEST_SKIP() << "cannot become another user";
  EXPECT_EQ(run.status, exitStatus::doneWithErrors) << run.output;
  std::vector<std::string> lines = run.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "»»»═══» Unable to read file: @C01.BAT, kept as it is"), lines.end())
      << run.output;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Errors: 1 "), lines.end()) << run.output;
  EXPECT_EQ(run.errors, "@C01.BAT: error: cannot read: Permission denied\n");
  fs::permissions(menu / "@C01.BAT", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(testing::readFile(menu / "@C01.BAT"), users);
  EXPECT_TRUE(fs::exists(menu / "@C02.BAT")) << "the other choices still get theirs";
}

// --- a folder whose names cannot be read ---

// Mode 0333: files can be opened by name, but not listed. The build would not
// see the user's "@c01.bat" and would write "@C01.BAT" beside it: both
// programs refuse before they write anything, with the OS reason. Root lists
// any folder.
TEST(UnlistableFolder, IsRefusedBeforeAnythingIsWritten) {
  for (bool options : {false, true}) {
    SCOPED_TRACE(options ? "options" : "builder");
    ScratchDirectory scratch;
    fs::path menu = scratch.path() / "menu";
    fs::create_directory(menu);
    layOutMenu(menu);
    testing::writeFile(menu / "@c01.bat", "Echo Off\r\nWP.EXE\r\n");
    std::function<bool()> childSetup = asNobodyWhenRoot(scratch.path(), menu);
    const testing::FileTree before = testing::snapshot(menu);
    fs::permissions(menu, fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_write |
                              fs::perms::group_exec | fs::perms::others_write | fs::perms::others_exec);

    ProgramResult run = runIn(menu, options, childSetup);

    fs::permissions(menu, fs::perms::all);
    if (run.status == 125) GTEST_SKIP() << "cannot become another user";
    EXPECT_EQ(run.status, exitStatus::doneWithErrors) << run.output;
    EXPECT_EQ(run.errors, std::string(options ? "options" : "builder") +
                              ": cannot read the names of the current folder: Permission denied; nothing written\n")
        << run.output;
    EXPECT_EQ(testing::snapshot(menu), before);
  }
}

// --- a folder that takes no new file, whose files can be written ---

// The copy and the patch go into files that are there; every batch file is a
// new one, which the folder refuses: each gets the screen's message and a
// line of the list with the OS reason, and the count agrees.
TEST(FolderWithoutRoom, ListsEachUncreatedBatchFileAndWhy) {
  ScratchDirectory scratch;
  fs::path menu = scratch.path() / "menu";
  fs::create_directory(menu);
  layOutMenu(menu);
  testing::writeFile(menu / "@CMENU.COM", "an earlier build");
  std::function<bool()> childSetup = asNobodyWhenRoot(scratch.path(), menu);
  fs::permissions(menu, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);

  ProgramResult run = runIn(menu, false, childSetup);

  fs::permissions(menu, fs::perms::owner_all);
  if (run.status == 125) GTEST_SKIP() << "cannot become another user";
  EXPECT_EQ(run.status, exitStatus::doneWithErrors) << run.output;
  std::vector<std::string> lines = run.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Errors: 3 "), lines.end()) << run.output;
  EXPECT_EQ(run.errors,
            "@C01.BAT: error: cannot create: Permission denied\n"
            "@C02.BAT: error: cannot create: Permission denied\n"
            "@C03@C01.BAT: error: cannot create: Permission denied\n");
  EXPECT_FALSE(fs::exists(menu / "@C01.BAT"));
}

// --- a disk that fills up ---

struct FullDiskCase {
  const char* phase;
  bool options;
  std::string pkCom;
  bool earlierCopy;        // a copy from an earlier build is there, so the copy needs no new room
  std::size_t pagesFree;
  rlim_t fileSizeLimit;    // the fallback without a mount; 0: none that reaches this phase alone
  std::string lineBeforeError;
  std::function<void(const fs::path& menu)> check;  // what must be on the disk afterwards
  std::string listedFile;  // the builder's list names it with the OS reason; empty for options
};
void PrintTo(const FullDiskCase& given, std::ostream* out) { *out << given.phase; }


const std::string oldOptionsFile = "Set PFIX=@D\r\nSet EDTR=OLD\r\n";
const std::string oldCancelFile = "Call @CMENU.COM\r\n";

void expectNoTemporaryName(const fs::path& menu) {
  for (const auto& entry : fs::directory_iterator(menu)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "a temporary name is left";
  }
}

std::vector<FullDiskCase> fullDiskCases() {
  const std::string pkCom = testing::smallTemplate();
  // The exit slot past the end: the patch itself must lengthen the file, by a page.
  const std::string pkComReachingFar = testing::smallTemplate(20000);
  return {
      {"copy", false, pkCom, false, 1, page, "* Copying Menu Program      " + std::string(16 * 3, '\0'),
       [pkCom](const fs::path& menu) { EXPECT_EQ(testing::readFile(menu / "@CMENU.COM"), pkCom.substr(0, page)); },
       "@CMENU.COM"},
      {"patch", false, pkComReachingFar, false, 2, testing::smallTemplateSize, "* Building @CMENU.COM       ",
       [](const fs::path& menu) {
         std::string copy = testing::readFile(menu / "@CMENU.COM");
         EXPECT_EQ(copy.size(), testing::smallTemplateSize + 0u) << "nothing beyond the end was written";
         EXPECT_EQ(copy.substr(5, 10), "@CMENU.COM") << "the fields before the exit slot are patched";
       },
       "@CMENU.COM"},
      {"batch files", false, pkCom, true, 1, 0, "* Generating Batch Files    ☼",
       [](const fs::path& menu) {
         EXPECT_TRUE(testing::readFile(menu / "@C01.BAT").ends_with("MENU\r\n\x1A")) << "the first fitted whole";
         EXPECT_FALSE(fs::exists(menu / "@C02.BAT")) << "the second is absent, not cut off";
         EXPECT_FALSE(fs::exists(menu / "@C03@C01.BAT"));
         expectNoTemporaryName(menu);
       },
       "@C02.BAT"},
      // The old options and cancel files stay whole: each new one is written
      // beside the old and renamed into place only when it is whole.
      {"options file", true, pkCom, false, 0, 100, "Enter the prefix letter you wish to use (A-Z)? C",
       [](const fs::path& menu) {
         EXPECT_EQ(testing::readFile(menu / "#OPT.BAT"), oldOptionsFile);
         EXPECT_EQ(testing::readFile(menu / "@CCANCEL.BAT"), oldCancelFile);
         expectNoTemporaryName(menu);
       },
       ""},
      {"cancel file", true, pkCom, false, 1, 0, "Enter the prefix letter you wish to use (A-Z)? C",
       [](const fs::path& menu) {
         EXPECT_EQ(testing::readFile(menu / "#OPT.BAT").size(), 411u) << "written whole before the cancel file";
         EXPECT_EQ(testing::readFile(menu / "@CCANCEL.BAT"), oldCancelFile);
         expectNoTemporaryName(menu);
       },
       ""},
  };
}

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(FullDisk, IsFailure61KeepingWhatWasWritten) {
  const FullDiskCase& fault = GetParam();
  MenuOnSmallDisk place;
  const fs::path& menu = place.menu;
  std::function<bool()> childSetup;
  if (!place.mounted()) {
    if (fault.fileSizeLimit == 0) {
      GTEST_SKIP() << place.disk.failure() << "; a file-size limit cannot reach this phase alone";
    }
    childSetup = testing::fileSizeLimit(fault.fileSizeLimit);
  }
  layOutMenu(menu, fault.pkCom);
  testing::writeFile(menu / "USER.TXT", "the user's own file");
  if (fault.earlierCopy) testing::writeFile(menu / "@CMENU.COM", fault.pkCom);
  if (fault.options) {
    // Where the options file is written whole, the old one's room comes free
    // at the rename: it is there only where the options file cannot be written.
    if (fault.pagesFree == 0) testing::writeFile(menu / "#OPT.BAT", oldOptionsFile);
    testing::writeFile(menu / "@CCANCEL.BAT", oldCancelFile);
  }
  if (place.mounted()) place.disk.leavePagesFree(fault.pagesFree);

  ProgramResult run = runIn(menu, fault.options, childSetup);

  ASSERT_EQ(run.status, exitStatus::unexpectedFailure) << run.output;
  std::vector<std::string> lines = run.lines();
  ASSERT_GE(lines.size(), 2u) << run.output;
  EXPECT_TRUE(testing::isUnexpectedFailureLine(lines.back(), 61)) << run.output;
  std::string expectedBefore = fault.lineBeforeError;
  // The copy line's marks: 16 of them for the 32 blocks that fitted.
  if (std::string(fault.phase) == "copy") {
    expectedBefore = "* Copying Menu Program      ";
    for (int mark = 0; mark < 16; ++mark) expectedBefore += "☼";
  }
  EXPECT_EQ(lines[lines.size() - 2], expectedBefore) << run.output;
  if (!fault.listedFile.empty()) {
    // The dialog's number, and on the list the file and why: a full disk, or the file-size limit.
    const std::string reason = place.mounted() ? "No space left on device" : "File too large";
    EXPECT_TRUE(run.errors.starts_with(fault.listedFile + ": error: write: " + reason + " (Error 61 at pgm-ctr: "))
        << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
  }
  EXPECT_EQ(run.output.find("* Completed!"), std::string::npos);
  EXPECT_EQ(testing::readFile(menu / "USER.TXT"), "the user's own file");
  EXPECT_EQ(testing::readFile(menu / "#PK.COM"), fault.pkCom);
  fault.check(menu);
}

INSTANTIATE_TEST_SUITE_P(, FullDisk, ::testing::ValuesIn(fullDiskCases()),
                         [](const auto& info) { return testing::caseName(info.param.phase); });

}  // namespace
}  // namespace pickmate
