// The builder's main sequence on an in-memory screen with real files: the
// status lines, the two refusals, the quit at a syntax error and a normal end.
#include <gtest/gtest.h>

#include <filesystem>

#include "builder_driver.h"
#include "counting_directory_reader.h"
#include "dos_file_system.h"
#include "expected_texts.h"
#include "map_environment.h"
#include "memory_console.h"
#include "menu_fixture.h"
#include "menu_program_layout.h"
#include "named_key.h"
#include "scratch_directory.h"
#include "screen_text.h"

namespace pickmate {
namespace {

using testing::builderBanner;
using testing::pausePrompt;
using testing::screenRow;

// Counts the entries directly inside the directory by walking from its iterator to the
// default-constructed one, which marks the end. Sub-folders would count as one entry each and
// their contents not at all.
std::size_t filesIn(const std::filesystem::path& directory) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(directory), {}));
}

// The bare builder, with its dialog; the list is not looked at here.
int bareBuild(Console& console, FileSystem& files, const Environment& environment) {
  // builderMain needs a report to fill, but these tests judge by screen, status and files, so it
  // is dropped on return.
  BuildReport report;
  return builderMain(console, files, environment, {}, report);
}

// Compares consecutive screen rows with the expected ones, starting at firstRow. An empty string
// demands a blank row, and rows below the last one given are not looked at. EXPECT rather than
// ASSERT lets one run show every row that differs.
void expectRows(const MemoryConsole& console, int firstRow, const std::vector<std::string>& rows) {
  int row = firstRow;
  for (const std::string& expected : rows) {
    EXPECT_EQ(screenRow(console, row), expected) << "row " << row;
    ++row;
  }
}

// One environment that must end in a refusal. The rows are compared from screen row 5, below the
// banner and its blank line, and a case may list only the first few of them.
struct RefusalCase {
  const char* name;
  testing::MapEnvironment environment;
  std::vector<std::string> rowsFromFive;
};

TEST(BuilderDriver, RefusalsWaitForEnterAndTouchNothing) {
  // The first three have no usable PFIX, so they stop before the definition is opened. The last
  // two pass that step and fail on the missing file. The "@c" case expects the name @CMENU.PCL in
  // the message, which shows that the letter is raised before the file name is built.
  const RefusalCase cases[] = {
      {"no PFIX", {}, {"* Obtaining Prefix from Environment . . .", "",
                       "»»»═══» You must Set Options from the Utility Sub-Menu First!", "",
                       pausePrompt, ""}},
      {"empty PFIX", {{"PFIX", ""}}, {"* Obtaining Prefix from Environment . . .", "",
                                      "»»»═══» You must Set Options from the Utility Sub-Menu First!", "",
                                      pausePrompt, ""}},
      {"pfix in lower case is another variable", {{"pfix", "@C"}}, {"* Obtaining Prefix from Environment . . .", "",
                                      "»»»═══» You must Set Options from the Utility Sub-Menu First!"}},
      {"no definition file", {{"PFIX", "@C"}}, {"* Obtaining Prefix from Environment . . .", "",
                                                "* Opening Menu Input File . . .", "",
                                                "»»»═══» Unable to open file: @CMENU.PCL, abort!", "",
                                                pausePrompt, ""}},
      {"a lower-case letter names the files in upper case", {{"PFIX", "@c"}},
       {"* Obtaining Prefix from Environment . . .", "", "* Opening Menu Input File . . .", "",
        "»»»═══» Unable to open file: @CMENU.PCL, abort!"}},
  };
  for (const RefusalCase& test : cases) {
    SCOPED_TRACE(test.name);
    testing::ScratchDirectory directory;
    MemoryConsole console;
    DosFileSystem files;
    // Only the Enter may end the pause. The x and F1 before it have to be read and ignored, so no
    // key is left at the end; a pause that any key ended would leave two.
    console.pressKeys({testing::key("x"), testing::key("F1"), testing::key("Enter")});
    EXPECT_EQ(bareBuild(console, files, test.environment), exitStatus::doneWithErrors);
    expectRows(console, 1, {builderBanner.begin(), builderBanner.end()});
    expectRows(console, 5, test.rowsFromFive);
    EXPECT_EQ(console.keysLeft(), 0u) << "the pause waits for the Enter";
    EXPECT_TRUE(console.restored());
    // The folder starts empty, so a count of 0 shows that a refusal leaves no half-made menu
    // program or batch file behind.
    EXPECT_EQ(filesIn(directory.path()), 0u);
  }
}

// Anything but "@" and one letter would overrun the menu program's name
// field or name another menu system's batch files.
TEST(BuilderDriver, ABadPrefixIsRefusedBeforeAnyFileOpens) {
  // The values cover a missing sign, a wrong sign, a digit or second sign for the letter, too few
  // or too many characters, a path and blanks on either side. A blank is not trimmed away: "@C "
  // is refused although "@C" would be accepted.
  for (const char* prefix : {"@ABC", "X", "XC", "XMENU", "@1", "@", "C", "@@", "../@C", "@C ", " @C"}) {
    SCOPED_TRACE(prefix);
    testing::ScratchDirectory directory;
    // These definitions exist so that "X" and "XC" would find a file to open. Without them, a
    // missing file could end the run just as well and hide a prefix that slipped through.
    directory.write("@CMENU.PCL", "F01=Oops\r\n");
    directory.write("XMENU.PCL", "F01=Oops\r\n");
    directory.write("XCMENU.PCL", "F01=Oops\r\n");  // a letter behind another sign than "@"
    MemoryConsole console;
    DosFileSystem files;
    console.pressKeys({testing::key("Enter")});
    EXPECT_EQ(bareBuild(console, files, testing::MapEnvironment{{"PFIX", prefix}}), exitStatus::doneWithErrors);
    // The row after these two must already be the refusal. A builder that went on to the
    // definition would show its "Opening Menu Input File" line there.
    expectRows(console, 5, {"* Obtaining Prefix from Environment . . .", ""});
    std::string shown = std::string("»»»═══» Invalid Prefix in PFIX: ") + prefix;
    // A screen row is read without its trailing blanks, so the expected text loses them too: for
    // "@C " it ends at the C. The leading blank of " @C" is kept and gives two blanks after the
    // colon.
    EXPECT_EQ(screenRow(console, 7), shown.substr(0, shown.find_last_not_of(' ') + 1));
    expectRows(console, 8, {"»»»═══» PFIX must be @ and one letter A-Z, for example PFIX=@C", "",
                            pausePrompt});
    EXPECT_EQ(filesIn(directory.path()), 3u) << "nothing created";
  }
}

TEST(BuilderDriver, QuitAtASyntaxErrorSkipsSummaryAndPause) {
  testing::ScratchDirectory directory;
  // HEAD1 is the syntax error. The F01 line after it must never be echoed, which the blank row 13
  // below confirms.
  directory.write("@CMENU.PCL", "TITLE=Main\r\nHEAD1=x\r\nF01=Never\r\n");
  MemoryConsole console;
  DosFileSystem files;
  // The first Enter is neither Q nor C, so the question keeps waiting and takes the q, in lower
  // case. The second Enter is there for a pause that must not come: it stays unread and accounts
  // for the one key left.
  console.pressKeys({testing::key("Enter"), testing::key("q"), testing::key("Enter")});
  bareBuild(console, files, testing::MapEnvironment{{"PFIX", "@C"}});
  expectRows(console, 9, {"TITLE=Main", "HEAD1=x", "»»»═══» Syntax Error: HEAD1",
                          "»»»═══» Enter 'Q' to quit, 'C' to continue?", ""});
  EXPECT_EQ(testing::screenText(console).find("Completed"), std::string::npos);
  EXPECT_EQ(console.keysLeft(), 1u) << "no pause prompt after Q";
  EXPECT_TRUE(console.restored());
  EXPECT_EQ(filesIn(directory.path()), 1u) << "nothing is written after Q";
}

TEST(BuilderDriver, CtrlBreakEndsTheProgramQuietly) {
  testing::ScratchDirectory directory;
  MemoryConsole console;
  DosFileSystem files;
  // The break is already pending when the builder starts, so it has to be noticed before the
  // banner is drawn; the empty screen checked below depends on that.
  console.requestBreak();
  EXPECT_EQ(bareBuild(console, files, testing::MapEnvironment{{"PFIX", "@C"}}), exitStatus::interrupted);
  EXPECT_EQ(testing::screenText(console), "");
  EXPECT_TRUE(console.restored());
}

// The directory grows by 111 files while the build looks up every batch
// file's name; one reading serves them all, however many files it holds.
TEST(BuilderDriver, AFullBuildReadsTheDirectoryOnce) {
  // The same build runs among no other files and among 3000, so that a reading repeated per file
  // or per batch of entries would show up as a higher count.
  for (int others : {0, 3000}) {
    SCOPED_TRACE(others);
    testing::ScratchDirectory directory;
    directory.write("#PK.COM", testing::layOutTemplate(testing::roomyLayout()));
    directory.write("@CMENU.PCL", testing::fullDefinition());
    // Empty files are enough, since only the number of directory entries matters here.
    for (int other = 0; other < others; ++other) directory.write("OTHER" + std::to_string(other), "");
    testing::CountingDirectoryReader reader;
    // The file system gets its directory listings through this reader, which counts them. The
    // reader is declared first so that it outlives the file system that uses it.
    DosFileSystem files(reader);
    MemoryConsole console;
    console.pressKeys({testing::key("Enter")});

    bareBuild(console, files, testing::MapEnvironment{{"PFIX", "@C"}});

    // Checked before the counts, because a build that stopped early could also have read the
    // directory just once.
    EXPECT_NE(testing::screenText(console).find("* Completed!"), std::string::npos) << testing::screenText(console);
    // Two files were laid out, the menu program copy adds one and the batch files 110: 113 files
    // without the others, 3113 with 3000 of them.
    EXPECT_EQ(filesIn(directory.path()), others + 2u + 1 + 110) << "the copy and every batch file were made";
    EXPECT_EQ(reader.readings, 1);
  }
}

}  // namespace
}  // namespace pickmate
