// The placeholder batch files: names, the exact bytes, the characters an Echo
// line cannot hold, the skip rule that protects the user's files, and a file
// that cannot be created.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "failure.h"
#include "item_batch_files.h"
#include "phase_bench.h"
#include "screen_text.h"

namespace pickmate {
namespace {

using testing::cp437;
using testing::PhaseBench;
using testing::screenRow;

// @C03.BAT for main-menu choice 3 "Spreadsheet": 272 bytes.
Text spreadsheetFile() {
  const Text blankEcho = "Echo \xFF";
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
  return file + "\x1A";
}

// The example with another key-label line and restart line.
Text placeholder(const std::string& labelLine, const Text& restartLine) {
  Text file = spreadsheetFile();
  Text exampleLabel = cp437("Echo ║ F3  ║  Spreadsheet");
  file.replace(file.find(exampleLabel), exampleLabel.size(), cp437(labelLine));
  file.replace(file.rfind("Call @CMENU"), 11, restartLine);
  return file;
}

std::set<std::string> filesIn(const std::filesystem::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.insert(entry.path().filename());
  return names;
}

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

TEST(ItemBatchFiles, TheExampleChoiceGetsItsPlaceholderByteForByte) {
  PhaseBench bench;
  bench.run.model.defineChoice(0, 3, "Spreadsheet");

  generateItemBatchFiles(bench.run);

  ASSERT_EQ(spreadsheetFile().size(), 272u);
  EXPECT_EQ(bench.directory.read("@C03.BAT"), spreadsheetFile());
  EXPECT_EQ(filesIn(bench.directory.path()), std::set<std::string>{"@C03.BAT"});
}

TEST(ItemBatchFiles, KeyLabelsTextsAndRestartLinesFollowTheChoice) {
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
      {0, 5, "  Lower case, kept  ", "@C05.BAT", "Echo ║ F5  ║    Lower case, kept  ", "Call @CMENU"},
      {3, 1, "Files", "@C03@C01.BAT", "Echo ║ F1  ║  Files", "Call @CMENU F03"},
      {10, 1, "First", "@C10@C01.BAT", "Echo ║ F1  ║  First", "Call @CMENU F10"},
      {10, 10, Text(30, 'w'), "@C10@C10.BAT", "Echo ║ F10 ║  " + std::string(30, 'w'), "Call @CMENU F10"},
  };
  // One build per case: a sub-menu's choice turns the main-menu choice of its number into a sub-menu opener.
  for (const Case& given : cases) {
    SCOPED_TRACE(given.fileName);
    PhaseBench bench;
    bench.run.model.defineChoice(given.menu, given.choice, given.text);
    generateItemBatchFiles(bench.run);
    Text file = bench.directory.read(given.fileName);
    EXPECT_EQ(file, placeholder(given.labelLine, given.restartLine));
    EXPECT_EQ(file.size(), 259 + given.text.size() + 2 + (given.menu == 0 ? 0 : 4));
  }
}

TEST(ItemBatchFiles, OnlyChoicesMarkedAsDefinedGetAFile) {
  PhaseBench bench;
  bench.run.model.defineChoice(3, 1, "Files");  // main-menu choice 3 now opens sub-menu 3
  bench.directory.write("@C03.BAT", "the user's own");

  generateItemBatchFiles(bench.run);

  EXPECT_EQ(filesIn(bench.directory.path()), (std::set<std::string>{"@C03.BAT", "@C03@C01.BAT"}));
  EXPECT_EQ(bench.directory.read("@C03.BAT"), "the user's own");
}

TEST(ItemBatchFiles, ASecondBuildLeavesEveryExistingFileAsItIs) {
  PhaseBench bench;
  for (int choice : {1, 2, 3}) bench.run.model.defineChoice(0, choice, "Choice " + std::to_string(choice));
  bench.run.model.defineChoice(4, 2, "Sub");
  generateItemBatchFiles(bench.run);
  ASSERT_EQ(filesIn(bench.directory.path()).size(), 4u);

  // The user edits one, empties another and renames a third in another case.
  bench.directory.write("@C01.BAT", "Echo Off\r\nWP.EXE\r\n");
  bench.directory.write("@C02.BAT", "");
  std::filesystem::rename(bench.directory.path() / "@C03.BAT", bench.directory.path() / "@c03.bat");
  Text untouched = bench.directory.read("@C04@C02.BAT");
  generateItemBatchFiles(bench.run);

  EXPECT_EQ(filesIn(bench.directory.path()), (std::set<std::string>{"@C01.BAT", "@C02.BAT", "@c03.bat", "@C04@C02.BAT"}));
  EXPECT_EQ(bench.directory.read("@C01.BAT"), "Echo Off\r\nWP.EXE\r\n");
  EXPECT_EQ(bench.directory.read("@C02.BAT"), "");
  EXPECT_EQ(bench.directory.read("@c03.bat"), placeholder("Echo ║ F3  ║  Choice 3", "Call @CMENU"));
  EXPECT_EQ(bench.directory.read("@C04@C02.BAT"), untouched);
}

TEST(ItemBatchFiles, EndsTheOpenLineAndShowsElevenMarksEvenWithoutChoices) {
  PhaseBench bench;
  auto menuProgram = bench.files.openForUpdate("@CMENU.COM", true);
  ASSERT_TRUE(menuProgram);
  bench.console.writeText("* Building @CMENU.COM       " + Text(11, '\x0F'));

  generateItemBatchFiles(bench.run);

  EXPECT_EQ(screenRow(bench.console, 1), "* Building @CMENU.COM       ☼☼☼☼☼☼☼☼☼☼☼");
  EXPECT_EQ(screenRow(bench.console, 2), "");
  EXPECT_EQ(screenRow(bench.console, 3), "* Generating Batch Files    ☼☼☼☼☼☼☼☼☼☼☼");
  EXPECT_EQ(bench.console.cursorColumn(), 40) << "the line stays open for the summary";
  EXPECT_THROW(bench.files.length(*menuProgram), DosFailure) << "the menu program was closed";
  EXPECT_EQ(filesIn(bench.directory.path()), std::set<std::string>{"@CMENU.COM"});
}

TEST(ItemBatchFiles, AFileThatCannotBeCreatedGetsAMessageAndTheRunGoesOn) {
  PhaseBench bench;
  for (int choice : {1, 2, 3}) bench.run.model.defineChoice(0, choice, "Choice");
  bench.run.model.defineChoice(4, 1, "Sub");
  std::filesystem::create_directory(bench.directory.path() / "@C02.BAT");

  generateItemBatchFiles(bench.run);

  EXPECT_EQ(screenRow(bench.console, 3), "* Generating Batch Files    ☼»»»═══» Error generating .BAT file!");
  EXPECT_EQ(screenRow(bench.console, 4), "☼☼☼☼☼☼☼☼☼☼") << "later marks go on at the start of the next line";
  EXPECT_TRUE(std::filesystem::is_directory(bench.directory.path() / "@C02.BAT"));
  EXPECT_EQ(filesIn(bench.directory.path()), (std::set<std::string>{"@C01.BAT", "@C02.BAT", "@C03.BAT", "@C04@C01.BAT"}));
  EXPECT_EQ(bench.run.errorCount, 0);
}

}  // namespace
}  // namespace pickmate
