// The list of errors a build gives: one line per counted error, with the
// file, the line and column, the character or key, and the OS reason, and as
// many lines as the closing dialog counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "listed_build.h"
#include "menu_fixture.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;

// One build and what it must report. An empty list also means that the build must end with the
// status for a job done without errors.
struct ListCase {
  const char* name;
  Text definition;  // written as @CMENU.PCL unless empty
  std::function<void(const testing::ScratchDirectory&)> setUp;
  Text list;
  const char* errorsRow;  // the closing dialog's count; nullptr when the build ends before it
};

// For cases where the definition alone causes the errors and the folder needs no other change.
const auto nothingMore = [](const testing::ScratchDirectory&) {};

// A build without a dialog, as pickmate build runs it for a script.
testing::ListedBuild buildWithoutDialog(const ListCase& given) {
  testing::ScratchDirectory directory;
  directory.write("#PK.COM", testing::smallTemplate());
  // No file is written for an empty text, so the build meets a missing definition rather than an
  // empty one.
  if (!given.definition.empty()) directory.write("@CMENU.PCL", given.definition);
  // This runs last because some cases undo what was just written: one removes the template,
  // another replaces it with three bytes.
  given.setUp(directory);
  return testing::buildWithoutDialog();
}

// Columns count characters from 1, not bytes. In the first case the é is character 10 and takes
// two bytes, yet the euro sign after the blank is at column 12. In F03F11 the error is at column
// 4, where the second key starts. Each list is compared whole, so an extra line fails as much as a
// missing one.
TEST(ErrorList, EachCountedErrorIsOneLineWithItsPlace) {
  const Text euro = "\xE2\x82\xAC", snowman = "\xE2\x98\x83";
  const ListCase cases[] = {
      {"a character with no CP437 form, in a title", "TITLE=Caf\xC3\xA9 " + euro + "\r\nF01=One\r\n", nothingMore,
       "@CMENU.PCL:1:12: error: \"" + euro + "\" has no CP437 character, shown as \"?\"\n", "Errors: 1"},
      {"two in one choice, after a comment that holds one too",
       "* prices in " + euro + "\r\nF01=" + snowman + "x" + snowman + "\r\n", nothingMore,
       "@CMENU.PCL:2:5: error: \"" + snowman + "\" has no CP437 character, shown as \"?\"\n"
       "@CMENU.PCL:2:7: error: \"" + snowman + "\" has no CP437 character, shown as \"?\"\n",
       "Errors: 2"},
      {"a line over 255 characters", "F01=One\r\nF02=" + Text(300, 'x') + "\r\n", nothingMore,
       "@CMENU.PCL:2: error: line over 255 characters, cut\n", "Errors: 1"},
      {"a long comment is no error", "*" + Text(300, '-') + "\r\nF01=One\r\n", nothingMore, "", "Errors: 0"},
      {"syntax errors, skipped", "F01=One\r\nHEAD1=x\r\nF03F11=y\r\nF11HEAD=z\r\n", nothingMore,
       "@CMENU.PCL:2:1: error: syntax error at \"HEAD1\", line skipped\n"
       "@CMENU.PCL:3:4: error: syntax error at \"F11\", line skipped\n"
       "@CMENU.PCL:4:1: error: syntax error at \"F11HEAD\", line skipped\n",
       "Errors: 3"},
      {"a batch file that cannot be read", "F01=One\r\nF02=Two\r\n",
       [](const testing::ScratchDirectory& directory) { fs::create_directory(directory.path() / "@C02.BAT"); },
       "@C02.BAT: error: cannot read: Is a directory\n", "Errors: 1"},
      {"no definition", "", nothingMore, "@CMENU.PCL: error: cannot open: No such file or directory\n", nullptr},
      {"no template", "F01=One\r\n",
       [](const testing::ScratchDirectory& directory) { fs::remove(directory.path() / "#PK.COM"); },
       "#PK.COM: error: cannot open: No such file or directory\n", nullptr},
      {"a template too short for its pointer word: an unexpected failure", "F01=One\r\n",
       [](const testing::ScratchDirectory& directory) { directory.write("#PK.COM", "abc"); },
       "@CMENU.COM: error: pointer word past the end of the file (Error 5 at pgm-ctr: 20)\n", nullptr},
      {"a menu program that is a directory", "F01=One\r\n",
       [](const testing::ScratchDirectory& directory) { fs::create_directory(directory.path() / "@CMENU.COM"); },
       "@CMENU.COM: error: cannot open: Is a directory\n", nullptr},
  };
  for (const ListCase& given : cases) {
    SCOPED_TRACE(given.name);
    testing::ListedBuild build = buildWithoutDialog(given);
    EXPECT_EQ(build.list, given.list);
    // A null row stands for a build that stops early: no summary is expected, and the status has
    // to tell what happened.
    if (given.errorsRow) {
      EXPECT_EQ(build.errorsRow, given.errorsRow);
      EXPECT_EQ(build.status, given.list.empty() ? exitStatus::jobDone : exitStatus::doneWithErrors);
    } else {
      EXPECT_EQ(build.errorsRow, "") << "the build ends before its summary";
      // Stopping early has two statuses. A missing file counts as done with errors, while a
      // message that carries "(Error " and a number, as the one for the three-byte template does,
      // is an unexpected failure.
      EXPECT_EQ(build.status, given.list.find("(Error ") == Text::npos ? exitStatus::doneWithErrors
                                                                        : exitStatus::unexpectedFailure);
    }
  }
}

}  // namespace
}  // namespace pickmate
