// A check: the errors a build would count and the warnings about a
// definition that builds but is not what its writer meant, with nothing
// written.
#include <gtest/gtest.h>

#include "listed_build.h"
#include "menu_fixture.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

// In the scratch directory, which is the current one.
testing::ListedBuild check(bool warningsFail = false) {
  BuildSettings settings;
  settings.checkOnly = true;
  settings.warningsFail = warningsFail;
  return testing::buildWithoutDialog(settings);
}

// One line of each kind; the choice text is the example's F10F01 of 31 characters.
const Text definitionWithOneOfEach =
    "TITLE/1F=Office\r\n"                          // 1
    "F01=Letters\r\n"                              // 2
    "F02=Invoices and the yearly account\r\n"      // 3: 35 characters
    "TEXT/44\r\n"                                  // 4: red on red
    "BORDER/G1\r\n"                                // 5
    "TEXT=ZZ\r\n"                                  // 6: a value, no colour; and TEXT again
    "EXIT=maybe\r\n"                               // 7
    "F04F01=Backup\r\n"                            // 8: no F04 in the main menu
    "F01=Letters and memos\r\n"                    // 9: F01 again
    "F03F01=Sales\r\n"                             // 10
    "F03=Tools\r\n"                                // 11: after its sub-menu's choices
    "F05=Caf\xC3\xA9 \xE2\x82\xAC\r\n";            // 12: an error, not a warning

TEST(Check, ListsEachWarningKindAndTheErrorsWritingNothing) {
  testing::ScratchDirectory directory;
  directory.write("#PK.COM", testing::smallTemplate());
  directory.write("@CMENU.PCL", definitionWithOneOfEach);
  directory.write("@C07.BAT", "Echo Off\r\nWP\r\n");  // a choice no longer defined, with the user's edits
  const testing::FileTree before = testing::snapshot(directory.path());

  testing::ListedBuild checked = check();

  EXPECT_EQ(checked.list,
            "@CMENU.PCL:3:35: warning: text of 31 characters is longer than its field of 30; the menu shows "
            "\"Invoices and the yearly accoun\"\n"
            "@CMENU.PCL:4:6: warning: colour \"/44\" has its foreground equal to its background: the text is "
            "invisible\n"
            "@CMENU.PCL:5:8: warning: invalid colour \"/G1\" (two hexadecimal digits, not 00); the colour stays as it "
            "was\n"
            "@CMENU.PCL:6:6: warning: TEXT takes its colour after \"/\" (TEXT/07); the value \"ZZ\" is ignored\n"
            "@CMENU.PCL:6:1: warning: \"TEXT\" given again: it replaces line 4's\n"
            "@CMENU.PCL:7:6: warning: EXIT value \"maybe\" is neither ON nor OFF; the exit stays on\n"
            "@CMENU.PCL:9:1: warning: \"F01\" given again: it replaces line 2's\n"
            "@CMENU.PCL:12:10: error: \"\xE2\x82\xAC\" has no CP437 character, shown as \"?\"\n"
            "@CMENU.PCL:11:1: warning: main-menu choice F03 comes after the choices of sub-menu 3, so it does not "
            "open it\n"
            "@CMENU.PCL:8:1: warning: sub-menu 4 has no main-menu choice F04; the main menu shows a blank \"F4\"\n"
            "@C07.BAT: warning: batch file of a choice no longer defined; it holds edits and is kept\n");
  EXPECT_EQ(checked.status, exitStatus::doneWithErrors) << "an error fails the check";
  EXPECT_EQ(testing::snapshot(directory.path()), before) << "a check writes nothing";
}

TEST(Check, FailsOnWarningsOnlyWhenAskedTo) {
  testing::ScratchDirectory directory;
  directory.write("#PK.COM", testing::smallTemplate());
  directory.write("@CMENU.PCL", "F01=Letters\r\nF01=Memos\r\n");

  testing::ListedBuild lenient = check();
  testing::ListedBuild strict = check(true);

  EXPECT_EQ(lenient.list, "@CMENU.PCL:2:1: warning: \"F01\" given again: it replaces line 1's\n");
  EXPECT_EQ(lenient.status, exitStatus::jobDone);
  EXPECT_EQ(strict.list, lenient.list);
  EXPECT_EQ(strict.status, exitStatus::doneWithErrors);

  directory.write("@CMENU.PCL", "TITLE/1F=Office\r\nEXIT=OFF\r\nF01=Letters\r\n");
  testing::ListedBuild clean = check(true);
  EXPECT_EQ(clean.list, "");
  EXPECT_EQ(clean.status, exitStatus::jobDone);
}

}  // namespace
}  // namespace pickmate
