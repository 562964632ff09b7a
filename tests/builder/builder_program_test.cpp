// The real builder binary, keys on a pipe and its screen as text lines: a
// whole build, and the failures a real system produces while it writes
// (a file-size limit, a full disk) or reads a template cut short.
#include <gtest/gtest.h>

#include "expected_texts.h"
#include "failure.h"
#include "menu_program_image.h"
#include "menu_program_layout.h"
#include "real_program.h"
#include "scratch_directory.h"
#include "small_file_system.h"

namespace pickmate {
namespace {

using testing::layOutTemplate;
using testing::roomyLayout;
using testing::ScratchDirectory;

// Keep this in step with definedModel below, which states the same menu by hand. F03F01 is choice
// 1 of sub-menu 3, and there is no F03 line to give main-menu choice 3 a text of its own.
const char* const definition =
    "TITLE/1F=Office\r\n"
    "BORDER/70\r\n"
    "F01=Letters\r\n"
    "F02=Backup <A:>\r\n"
    "F03F01=Sales\r\n"
    "EXIT=OFF\r\n";

// The model the definition above describes, written out here on its own.
MenuModel definedModel() {
  // Building the model without the parser keeps a parsing mistake from appearing on both sides of
  // the comparison. The defaults come first because the calls after them replace single values.
  // Menu 0 is the main menu, so (3, 1) stands for F03F01.
  MenuModel model;
  model.setMenuDefaults();
  model.setTitle("Office", 0x1F);
  model.setScreenAttribute(ScreenAttribute::border, 0x70);
  model.defineChoice(0, 1, "Letters");
  model.defineChoice(0, 2, "Backup <A:>");
  model.defineChoice(3, 1, "Sales");
  model.clearExitFlag();
  return model;
}

testing::ProgramRequest buildIn(const std::filesystem::path& directory) {
  // A finished build needs one Enter, for its pause. The other two are spare, so a run that asks
  // for more keys does not end merely because its input has run out.
  return testing::builderRequest(directory, "@C", "\r\r\r");
}

std::vector<std::string> lastLines(const testing::ProgramResult& run, std::size_t count) {
  std::vector<std::string> all = run.lines();
  // Taking the smaller of the two counts keeps the start of the range inside the vector: with 8
  // lines and a count of 11, all 8 are returned.
  return {all.end() - static_cast<std::ptrdiff_t>(std::min(count, all.size())), all.end()};
}

TEST(BuilderProgram, BuildsMenuProgramBatchFilesAndSummary) {
  ScratchDirectory directory;
  Text original = layOutTemplate(roomyLayout());
  directory.write("#PK.COM", original);
  directory.write("@CMENU.PCL", definition);

  testing::ProgramResult run = testing::runRealProgram(buildIn(directory.path()));

  // ASSERT stops here on failure, as the files checked below would be missing or half made and
  // only add noise.
  ASSERT_EQ(run.status, 0) << run.output;
  // 5,400 bytes are 43 blocks: 21 marks.
  EXPECT_EQ(lastLines(run, 11), (std::vector<std::string>{"* Copying Menu Program      ☼☼☼☼☼☼☼☼☼☼☼☼☼☼☼☼☼☼☼☼☼",
                                                                 "",
                                                                 "* Building @CMENU.COM       ☼☼☼☼☼☼☼☼☼☼☼",
                                                                 "",
                                                                 "* Generating Batch Files    ☼☼☼☼☼☼☼☼☼☼☼",
                                                                 "",
                                                                 "* Completed!",
                                                                 "",
                                                                 "Errors: 0 ",
                                                                 "",
                                                                 testing::pausePrompt}))
      << run.output;
  // The template is only read: every change goes into the copy, so later builds can start from the
  // same bytes.
  EXPECT_EQ(directory.read("#PK.COM"), original);
  // Compares the copy with the template and the hand-written model, so that both the patched
  // fields and the prefix are checked against a source other than the parser.
  testing::expectPatched(original, directory.read("@CMENU.COM"), definedModel(), "@C");
  EXPECT_TRUE(directory.exists("@C01.BAT"));
  EXPECT_TRUE(directory.exists("@C02.BAT"));
  EXPECT_FALSE(directory.exists("@C03.BAT")) << "main-menu choice 3 opens sub-menu 3";
  EXPECT_TRUE(directory.exists("@C03@C01.BAT"));
}

// A DOS disk holds upper-case names: a lower-case prefix and definition name still create them so.
TEST(BuilderProgram, CreatedFilesGetUpperCaseNamesInAnyCase) {
  ScratchDirectory directory;
  // Template and definition are lower case on disk while the builder looks for upper-case names,
  // so they are found only if the look-up ignores case.
  directory.write("#pk.com", layOutTemplate(roomyLayout()));
  directory.write("@cmenu.pcl", definition);

  testing::ProgramResult run =
      testing::runRealProgram(testing::builderRequest(directory.path(), "@c", "\r"));

  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<std::string> names;
  for (const auto& [name, bytes] : testing::snapshot(directory.path())) names.push_back(name);
  // The list is in byte order, where capitals sort before small letters, hence "@CMENU.COM" ahead
  // of "@cmenu.pcl". The two files that were there keep their names; only created ones are in
  // upper case.
  EXPECT_EQ(names, (std::vector<std::string>{"#pk.com", "@C01.BAT", "@C02.BAT", "@C03@C01.BAT", "@CMENU.COM", "@cmenu.pcl"}));
}

TEST(BuilderProgram, SizeLimitedCopyEndsInFailure61) {
  ScratchDirectory directory;
  Text original = layOutTemplate(roomyLayout());
  directory.write("#PK.COM", original);
  directory.write("@CMENU.PCL", definition);

  testing::ProgramRequest request = buildIn(directory.path());
  // The limit applies to the builder's process, not to the test's, and bites in the middle of the
  // copy: 4096 bytes are 32 blocks of 128, while the template has 5,400 bytes.
  request.childSetup = testing::fileSizeLimit(4096);
  testing::ProgramResult run = testing::runRealProgram(request);

  ASSERT_EQ(run.status, exitStatus::unexpectedFailure) << run.output;
  std::vector<std::string> last = lastLines(run, 2);
  // Sixteen marks for the 32 blocks written, at one mark per two blocks. The failure message has
  // to start on a line of its own after them.
  EXPECT_EQ(last[0], "* Copying Menu Program      ☼☼☼☼☼☼☼☼☼☼☼☼☼☼☼☼") << run.output;
  EXPECT_TRUE(testing::isUnexpectedFailureLine(last[1], 61)) << last[1];
  EXPECT_EQ(run.output.find("* Completed!"), std::string::npos);
  // An unexpected failure ends the program without waiting, although Enters are ready on the pipe.
  EXPECT_EQ(run.output.find(testing::pausePrompt), std::string::npos);
  EXPECT_EQ(directory.read("@CMENU.COM"), original.substr(0, 4096)) << "the 32 blocks that fitted stay";
}

TEST(BuilderProgram, ATemplateCutShortEndsWithFailure5) {
  ScratchDirectory directory;
  // Only the table's first twelve words: the patch stops at word 19, before any menu record.
  Text original = layOutTemplate(roomyLayout()).substr(0, static_cast<std::size_t>(roomyLayout().table) + 2 * 12);
  // A template of this length still copies without error, so the failure can only come later, when
  // the patch reads beyond the end of the table.
  directory.write("#PK.COM", original);
  directory.write("@CMENU.PCL", definition);

  testing::ProgramResult run = testing::runRealProgram(buildIn(directory.path()));

  ASSERT_EQ(run.status, exitStatus::unexpectedFailure) << run.output;
  std::vector<std::string> last = lastLines(run, 2);
  // The bar is empty because no menu record was reached. The heading alone shows that the copy had
  // finished and the patch had begun.
  EXPECT_EQ(last[0], "* Building @CMENU.COM       ") << run.output;
  EXPECT_TRUE(testing::isUnexpectedFailureLine(last[1], 5)) << last[1];
  Text copy = directory.read("@CMENU.COM");
  // The fields patched before the failure stay in the copy: the program name here and the title
  // below. Nothing is rolled back.
  EXPECT_EQ(copy.substr(testing::patchLayout::programNameField, 10), "@CMENU.COM");
  // The title is centred in its field: 48 columns less the 6 of "Office" leave 42, so 21 blanks on
  // each side.
  EXPECT_EQ(copy.substr(roomyLayout().title + testing::patchLayout::textRecordText, testing::patchLayout::titleWidth),
            Text(21, ' ') + "Office" + Text(21, ' '))
      << "the title was patched";
  // Batch files are made after the menu program is patched, so a failed patch leaves none.
  EXPECT_FALSE(directory.exists("@C01.BAT"));
}

TEST(BuilderProgram, FullDiskInBatchFilesIsFailure61) {
  ScratchDirectory directory;
  // Declared after the scratch directory that holds it, so it is destroyed first, while its folder
  // still exists.
  testing::SmallFileSystem disk(directory.path() / "disk", "size=64k");
  // Such a file system cannot be set up on every machine, and then the test is skipped, not
  // failed.
  if (!disk.failure().empty()) GTEST_SKIP() << disk.failure();
  Text original = layOutTemplate(roomyLayout());
  testing::writeFile(disk.path() / "#PK.COM", original);
  testing::writeFile(disk.path() / "@CMENU.PCL", definition);
  // A copy from an earlier build: this build's copy and patch need no new room.
  testing::writeFile(disk.path() / "@CMENU.COM", original);
  // Must come after the three files are written, since it uses up the remaining room. The one page
  // left takes the first batch file and nothing more.
  disk.leavePagesFree(1);

  testing::ProgramResult run = testing::runRealProgram(buildIn(disk.path()));

  ASSERT_EQ(run.status, exitStatus::unexpectedFailure) << run.output;
  std::vector<std::string> last = lastLines(run, 2);
  // The single mark shows that the disk filled during this last step and not in the copy or the
  // patch before it.
  EXPECT_EQ(last[0], "* Generating Batch Files    ☼") << run.output;
  EXPECT_TRUE(testing::isUnexpectedFailureLine(last[1], 61)) << last[1];
  // The 7 is the length of "Letters", the text of choice 1. All 268 bytes must be there, as a file
  // that failed halfway would be shorter.
  EXPECT_EQ(testing::readFile(disk.path() / "@C01.BAT").size(), 259u + 7 + 2) << "the first batch file fitted whole";
  EXPECT_FALSE(std::filesystem::exists(disk.path() / "@C02.BAT")) << "the second is absent, not cut off";
  // The menu program was finished before the disk filled, so it must be patched completely even
  // though the build failed.
  testing::expectPatched(original, testing::readFile(disk.path() / "@CMENU.COM"), definedModel(), "@C");
}

}  // namespace
}  // namespace pickmate
