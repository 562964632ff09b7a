// The placeholder batch files: names, the exact bytes, the characters an Echo
// line cannot hold, the skip rule that protects the user's files, and a file
// that cannot be created.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "failure.h"
#include "item_batch_files.h"
#include "phase_bench.h"
#include "read_only_file.h"
#include "screen_text.h"
#include "dos_file_system.h"
#include "map_environment.h"
#include "memory_console.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

using testing::cp437;
using testing::PhaseBench;
using testing::screenRow;

// @C03.BAT for main-menu choice 3 "Spreadsheet": 272 bytes.
Text spreadsheetFile() {
  // Byte FF is a blank in CP437. Echo followed by nothing but ordinary spaces would print whether
  // echo is on or off instead of an empty line.
  const Text blankEcho = "Echo \xFF";
  // cp437 turns each box character into a single byte, which the size of 272 relies on; in UTF-8
  // each would take more.
  const std::vector<Text> lines{"Echo Off",
                                "Cls",
                                cp437("Echo ╔═════╗"),
                                cp437("Echo ║ F3  ║  Spreadsheet"),
                                cp437("Echo ╚═════╝"),
                                blankEcho,
                                cp437("Echo    ╔═══════════════════════════════════════════╗"),
                                cp437("Echo    ║ This Option has not been implemented yet. ║"),
                                cp437("Echo    ╚═══════════════════════════════════════════╝"),
                                blankEcho,
                                "Pause",
                                "Call @CMENU"};
  Text file;
  for (const Text& line : lines) file += line + "\r\n";
  // The Ctrl-Z end mark follows the last line break and is the 272nd byte.
  return file + "\x1A";
}

// The example with another key-label line and restart line.
Text placeholder(const std::string& labelLine, const Text& restartLine) {
  // Starting from the full example keeps the other ten lines fixed, so a case that compares
  // against this also checks them.
  Text file = spreadsheetFile();
  Text exampleLabel = cp437("Echo ║ F3  ║  Spreadsheet");
  file.replace(file.find(exampleLabel), exampleLabel.size(), cp437(labelLine));
  // The position is searched for only after the label was replaced, since a longer or shorter
  // label moves it. 11 is the length of "Call @CMENU".
  file.replace(file.rfind("Call @CMENU"), 11, restartLine);
  return file;
}

// A sorted set, because directory_iterator gives no fixed order. Names keep their case, and
// folders are listed like files.
std::set<std::string> filesIn(const std::filesystem::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.insert(entry.path().filename());
  return names;
}

// Menu 0 gives a name with one tag, a sub-menu a name with its own tag before the choice's.
// Numbers below ten are padded, so choice 1 of sub-menu 10 can't be mistaken for another.
TEST(BatchFileNames, TagsAndNamesCarryTwoDigits) {
  EXPECT_EQ(prefixTag("C", 0), "C00");
  EXPECT_EQ(prefixTag("C", 7), "C07");
  EXPECT_EQ(prefixTag("C", 10), "C10");
  EXPECT_EQ(keyTag(1), "F01");
  EXPECT_EQ(keyTag(10), "F10");
  EXPECT_EQ(choiceFileName("C", 0, 1), "@C01.BAT");
  EXPECT_EQ(choiceFileName("C", 0, 10), "@C10.BAT");
  EXPECT_EQ(choiceFileName("C", 3, 1), "@C03@C01.BAT");
  EXPECT_EQ(choiceFileName("C", 10, 10), "@C10@C10.BAT");
  EXPECT_EQ(choiceFileName("Z", 9, 2), "@Z09@Z02.BAT");
}

TEST(ItemBatchFiles, TheExampleChoiceGetsItsExactPlaceholder) {
  PhaseBench bench;
  bench.build.model.defineChoice(0, 3, "Spreadsheet");

  generateItemBatchFiles(bench.build);

  ASSERT_EQ(spreadsheetFile().size(), 272u);
  EXPECT_EQ(bench.directory.read("@C03.BAT"), spreadsheetFile());
  EXPECT_EQ(filesIn(bench.directory.path()), std::set<std::string>{"@C03.BAT"});
}

TEST(ItemBatchFiles, LabelsTextsAndRestartsFollowTheChoice) {
  struct Case {
    int menu, choice;
    Text text;
    std::string fileName, labelLine;
    Text restartLine;
  };
  const std::vector<Case> cases{
      {0, 10, "Backup", "@C10.BAT", "Echo ║ F10 ║  Backup", "Call @CMENU"},
      {0, 1, "", "@C01.BAT", "Echo ║ F1  ║  ", "Call @CMENU"},
      {0, 2, "Backup <A:> | <B:>", "@C02.BAT", "Echo ║ F2  ║  Backup «A:» │ «B:»", "Call @CMENU"},
      {0, 4, ">>x||<<", "@C04.BAT", "Echo ║ F4  ║  »»x││««", "Call @CMENU"},
      {0, 6, "50% off %PATH% now", "@C06.BAT", "Echo ║ F6  ║  50%% off %%PATH%% now", "Call @CMENU"},
      {0, 5, "  Lower case, kept  ", "@C05.BAT", "Echo ║ F5  ║    Lower case, kept  ", "Call @CMENU"},
      {3, 1, "Files", "@C03@C01.BAT", "Echo ║ F1  ║  Files", "Call @CMENU F03"},
      {10, 1, "First", "@C10@C01.BAT", "Echo ║ F1  ║  First", "Call @CMENU F10"},
      {10, 10, Text(30, 'w'), "@C10@C10.BAT", "Echo ║ F10 ║  " + std::string(30, 'w'), "Call @CMENU F10"},
  };
  // One build per case: a sub-menu's choice turns the main-menu choice of its number into a sub-menu opener.
  for (const Case& given : cases) {
    SCOPED_TRACE(given.fileName);
    PhaseBench bench;
    bench.build.model.defineChoice(given.menu, given.choice, given.text);
    generateItemBatchFiles(bench.build);
    Text file = bench.directory.read(given.fileName);
    EXPECT_EQ(file, placeholder(given.labelLine, given.restartLine));
    auto percents = static_cast<std::size_t>(std::count(given.text.begin(), given.text.end(), '%'));
    EXPECT_EQ(file.size(), 259 + given.text.size() + percents + 2 + (given.menu == 0 ? 0 : 4));
  }
}

TEST(ItemBatchFiles, OnlyChoicesMarkedAsDefinedGetAFile) {
  PhaseBench bench;
  bench.build.model.defineChoice(3, 1, "Files");  // main-menu choice 3 now opens sub-menu 3
  bench.directory.write("@C03.BAT", "the user's own");

  generateItemBatchFiles(bench.build);

  EXPECT_EQ(filesIn(bench.directory.path()), (std::set<std::string>{"@C03.BAT", "@C03@C01.BAT"}));
  EXPECT_EQ(bench.directory.read("@C03.BAT"), "the user's own");
}

TEST(ItemBatchFiles, ASecondBuildLeavesEveryExistingFileAsItIs) {
  PhaseBench bench;
  for (int choice : {1, 2, 3}) bench.build.model.defineChoice(0, choice, "Choice " + std::to_string(choice));
  bench.build.model.defineChoice(4, 2, "Sub");
  generateItemBatchFiles(bench.build);
  ASSERT_EQ(filesIn(bench.directory.path()).size(), 4u);

  // The user edits one, empties another and renames a third in another case.
  bench.directory.write("@C01.BAT", "Echo Off\r\nWP.EXE\r\n");
  bench.directory.write("@C02.BAT", "");
  std::filesystem::rename(bench.directory.path() / "@C03.BAT", bench.directory.path() / "@c03.bat");
  Text untouched = bench.directory.read("@C04@C02.BAT");
  generateItemBatchFiles(bench.build);

  EXPECT_EQ(filesIn(bench.directory.path()), (std::set<std::string>{"@C01.BAT", "@C02.BAT", "@c03.bat", "@C04@C02.BAT"}));
  EXPECT_EQ(bench.directory.read("@C01.BAT"), "Echo Off\r\nWP.EXE\r\n");
  EXPECT_EQ(bench.directory.read("@C02.BAT"), "");
  EXPECT_EQ(bench.directory.read("@c03.bat"), placeholder("Echo ║ F3  ║  Choice 3", "Call @CMENU"));
  EXPECT_EQ(bench.directory.read("@C04@C02.BAT"), untouched);
}

int openDescriptorCount() {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                        std::filesystem::directory_iterator()));
}

// Each of the user's files is opened to see that it can be read, and closed
// again: a build of all 110 choices over the user's files holds no more
// files open afterwards than before, far from any limit of open files.
TEST(ItemBatchFiles, EveryUsersFileReadIsClosedAgain) {
  PhaseBench bench;
  for (int menu = mainMenu; menu < menuCount; ++menu) {
    for (int choice = 1; choice <= choicesPerMenu; ++choice) {
      bench.build.model.defineChoice(menu, choice, "Choice");
      bench.directory.write(choiceFileName("C", menu, choice), "the user's own");
    }
  }
  const int before = openDescriptorCount();

  generateItemBatchFiles(bench.build);

  EXPECT_EQ(openDescriptorCount(), before);
  EXPECT_EQ(bench.build.errorCount(), 0);
  EXPECT_EQ(bench.directory.read("@C10@C10.BAT"), "the user's own");
}

TEST(ItemBatchFiles, ShowsElevenMarksEvenWithoutChoices) {
  PhaseBench bench;
  auto menuProgram = bench.files.openForUpdate("@CMENU.COM", true);
  ASSERT_TRUE(menuProgram);
  bench.console.writeText("* Building @CMENU.COM       " + Text(11, '\x0F'));

  generateItemBatchFiles(bench.build);

  EXPECT_EQ(screenRow(bench.console, 1), "* Building @CMENU.COM       ☼☼☼☼☼☼☼☼☼☼☼");
  EXPECT_EQ(screenRow(bench.console, 2), "");
  EXPECT_EQ(screenRow(bench.console, 3), "* Generating Batch Files    ☼☼☼☼☼☼☼☼☼☼☼");
  EXPECT_EQ(bench.console.cursorColumn(), 40) << "the line stays open for the summary";
  EXPECT_THROW(bench.files.length(*menuProgram), DosFailure) << "the menu program was closed";
  EXPECT_EQ(filesIn(bench.directory.path()), std::set<std::string>{"@CMENU.COM"});
}

// The real file system, except that one name can never be created.
class CannotCreate : public DosFileSystem {
 public:
  explicit CannotCreate(Text name) : name_(std::move(name)) {}
  // Refuses the one name without touching the disk, so the generator sees a plain false and no
  // file of that name. All other names go through to the real file system.
  bool createWhole(const Text& name, const FileText& text) override {
    return name != name_ && DosFileSystem::createWhole(name, text);
  }

 private:
  Text name_;
};

// Each problem gets its own message line and one error, and the run goes on;
// whatever stands under the name is left as it is.
TEST(ItemBatchFiles, AnUncreatableOrUnreadableFileIsAnError) {
  struct Case {
    const char* name;
    bool directoryInTheWay;
    std::vector<std::string> rowsFromThree;
  };
  // A message too long for the rest of the row starts on the next one.
  const Case cases[] = {
      {"a directory of the name", true,
       {"* Generating Batch Files    ☼", "»»»═══» Unable to read file: @C02.BAT, kept as it is", "☼☼☼☼☼☼☼☼☼☼"}},
      {"a name that cannot be created", false,
       {"* Generating Batch Files    ☼»»»═══» Error generating .BAT file!", "☼☼☼☼☼☼☼☼☼☼"}},
  };
  for (const Case& given : cases) {
    SCOPED_TRACE(given.name);
    testing::PhaseBenchOn<CannotCreate> bench("@C02.BAT");
    auto& [directory, console, files, environment, report, run] = bench;
    for (int choice : {1, 2, 3}) run.model.defineChoice(0, choice, "Choice");
    run.model.defineChoice(4, 1, "Sub");
    if (given.directoryInTheWay) std::filesystem::create_directory(directory.path() / "@C02.BAT");

    generateItemBatchFiles(run);

    for (std::size_t row = 0; row < given.rowsFromThree.size(); ++row) {
      EXPECT_EQ(screenRow(console, static_cast<int>(row) + 3), given.rowsFromThree[row]) << "later marks go on at the start of the next line";
    }
    EXPECT_EQ(std::filesystem::is_directory(directory.path() / "@C02.BAT"), given.directoryInTheWay);
    std::set<std::string> expected{"@C01.BAT", "@C03.BAT", "@C04@C01.BAT"};
    if (given.directoryInTheWay) expected.insert("@C02.BAT");
    EXPECT_EQ(filesIn(directory.path()), expected);
    EXPECT_EQ(run.errorCount(), 1);
  }
}

// A read-only file is the user's as much as any other: reading it is enough.
TEST(ItemBatchFiles, AReadOnlyFileThereIsKeptSilently) {
  PhaseBench bench;
  bench.build.model.defineChoice(0, 1, "Choice");
  bench.directory.write("@C01.BAT", "Echo Off\r\nWP\r\n");
  testing::ReadOnlyFile readOnly(bench.directory.path() / "@C01.BAT");
  ASSERT_EQ(readOnly.failure(), "");

  generateItemBatchFiles(bench.build);

  EXPECT_EQ(screenRow(bench.console, 3), "* Generating Batch Files    ☼☼☼☼☼☼☼☼☼☼☼");
  EXPECT_EQ(bench.directory.read("@C01.BAT"), "Echo Off\r\nWP\r\n");
  EXPECT_EQ(bench.build.errorCount(), 0);
}

// The real file system, except that the user saves a batch file of the name
// just before the builder creates it.
class UserSavesFirst : public DosFileSystem {
 public:
  explicit UserSavesFirst(Text bytes) : bytes_(std::move(bytes)) {}
  // Runs after the generator has looked for the name and found it free, which puts the user's save
  // in the gap between check and creation. The stream is a temporary, so the file is written and
  // closed before the real createWhole starts and finds it.
  bool createWhole(const Text& name, const FileText& text) override {
    std::ofstream(name, std::ios::binary) << bytes_;  // where a folder of the name stands, nothing is saved
    return DosFileSystem::createWhole(name, text);
  }

 private:
  Text bytes_;
};

TEST(ItemBatchFiles, AFileMadeDuringTheBuildIsTheUsersToo) {
  struct Case {
    const char* name;
    bool readable;
    std::string row;
    int errors;
  };
  const Case cases[] = {
      {"readable", true, "* Generating Batch Files    ☼☼☼☼☼☼☼☼☼☼☼", 0},
      {"unreadable", false, "»»»═══» Unable to read file: @C01.BAT, kept as it is", 1},
  };
  for (const Case& given : cases) {
    SCOPED_TRACE(given.name);
    testing::PhaseBenchOn<UserSavesFirst> bench("Echo Off\r\nWP\r\n");
    auto& [directory, console, files, environment, report, run] = bench;
    run.model.defineChoice(0, 1, "Choice");
    EXPECT_FALSE(files.exists("@C01.BAT")) << "the directory is read before the file appears";
    if (!given.readable) std::filesystem::create_directory(directory.path() / "@C01.BAT");

    generateItemBatchFiles(run);

    EXPECT_EQ(screenRow(console, given.readable ? 3 : 4), given.row);
    if (given.readable) {
      EXPECT_EQ(directory.read("@C01.BAT"), "Echo Off\r\nWP\r\n");
    }
    EXPECT_EQ(run.errorCount(), given.errors);
  }
}

}  // namespace
}  // namespace pickmate
