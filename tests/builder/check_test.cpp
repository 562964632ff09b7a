// A check: the very build that pickmate build runs, over a file system that
// writes nothing, so its errors are the build's; and the warnings about a
// definition that builds but whose effect differs from what it looks like.
#include <gtest/gtest.h>

#include "listed_build.h"
#include "menu_fixture.h"
#include "real_program.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

// The real builder, as pickmate check runs it, in the folder.
testing::ProgramResult checkProgram(const testing::ScratchDirectory& directory, bool warningsFail = false) {
  // The key string is empty because a check asks nothing. Without --werror a run with warnings
  // alone still ends in success, so the same folder can be judged both ways.
  std::vector<std::string> arguments{"--check", "--follow-choices"};
  if (warningsFail) arguments.push_back("--werror");
  return testing::runRealProgram(testing::builderRequest(directory.path(), "@C", ""), arguments);
}

// Builds inside the test process, in the current directory. followChoices is set to match the
// --follow-choices of checkProgram; otherwise the two lists could differ for a reason that has
// nothing to do with checking.
testing::ListedBuild build() {
  BuildSettings settings;
  settings.followChoices = true;
  return testing::buildWithoutDialog(settings);
}

// The list is everything the check is expected to report, in order, so a warning too many fails a
// case just as a missing one does.
struct WarningCase {
  const char* name;
  Text definition;
  Text list;
};

// In UTF-8 this is one letter of two bytes. Read as code page 437 the same bytes are two
// characters, "├" and "⌐", which is what the case with the stray byte E9 expects to be told.
const Text eAcute = "\xC3\xA9";

TEST(Check, WarnsOfEachStatementThatMisleads) {
  // Positions are line and column, both from 1. A missing "=" is reported just behind the line's
  // end: "F01F02-Draughts" has 15 characters, so column 16. A text that is too long is reported at
  // the first character dropped: "F01=" takes 4 columns and the field 30, so column 35; for the
  // title it is 6 + 46 + 1 = 53. Colours 44 and 88 are invisible because both digits are equal. F7
  // is there to draw no warning: were the background cut to three bits, it would become 7 on 7.
  const WarningCase cases[] = {
      {"a choice without \"=\", read as one with an empty text", "F01=Games\r\nF01F02-Draughts\r\n",
       "@CMENU.PCL:2:16: warning: no \"=\": the text of choice F2 of sub-menu 1 is empty\n"},
      {"a choice without \"=\" and with a blank", "F01=Games\r\nF01F01 Chess\r\n",
       "@CMENU.PCL:2:7: warning: blank in the key \"F01F01 Chess\": it still sets choice F1 of sub-menu 1\n"
       "@CMENU.PCL:2:13: warning: no \"=\": the text of choice F1 of sub-menu 1 is empty\n"},
      {"a title without \"=\"", "TITLE/1F\r\n", "@CMENU.PCL:1:9: warning: no \"=\": the text of the title is empty\n"},
      {"a heading without \"=\"", "F03=Tools\r\nF03F01=Sales\r\nF03HEAD/0E\r\n",
       "@CMENU.PCL:3:11: warning: no \"=\": the text of sub-menu 3's heading is empty\n"},
      {"a blank before \"=\" in the key", "F02 =Two\r\n",
       "@CMENU.PCL:1:4: warning: blank in the key \"F02 \": it still sets main-menu choice F2\n"},
      {"a blank between the colour and \"=\"", "TITLE/1F =Office\r\n",
       "@CMENU.PCL:1:9: warning: blank before \"=\": it is ignored\n"},
      {"tabs before \"=\", which are blanks too",
       "F01=Games\r\nF02\t=Writing\r\nF01F01\t=Chess\r\nTITLE/1F\t=Main\r\n",
       "@CMENU.PCL:2:4: warning: a tab in the key \"F02\", a tab: it still sets main-menu choice F2\n"
       "@CMENU.PCL:3:7: warning: a tab in the key \"F01F01\", a tab: it still sets choice F1 of sub-menu 1\n"
       "@CMENU.PCL:4:9: warning: a tab before \"=\": it is ignored\n"},
      {"tabs inside a key and a colour", "f3\tb=Tools\r\nTEXT/1F\tx\r\n",
       "@CMENU.PCL:1:3: warning: a tab in the key \"f3\", a tab, \"b\": it still sets main-menu choice F3\n"
       "@CMENU.PCL:2:8: warning: colour \"/1F\", a tab, \"x\" has 4 characters: only \"1F\" is read, as 1F\n"},
      {"a text that begins with a blank", "F01 = Word\r\n",
       "@CMENU.PCL:1:4: warning: blank in the key \"F01 \": it still sets main-menu choice F1\n"
       "@CMENU.PCL:1:6: warning: text begins with a blank: the menu shows \" Word\"\n"},
      {"colours of one digit, read as 0x", "TEXT/7\r\nBLOCK/9X\r\nBORDER/A\r\n",
       "@CMENU.PCL:1:6: warning: colour \"/7\" has one hexadecimal digit: it is read as 07\n"
       "@CMENU.PCL:2:7: warning: colour \"/9X\" has one hexadecimal digit: it is read as 09\n"
       "@CMENU.PCL:3:8: warning: colour \"/A\" has one hexadecimal digit: it is read as 0A\n"},
      {"colours of three digits, of which two are read", "TEXT/1FF\r\nSUBTL/1E0=Welcome\r\n",
       "@CMENU.PCL:1:8: warning: colour \"/1FF\" has 3 characters: only \"1F\" is read, as 1F\n"
       "@CMENU.PCL:2:9: warning: colour \"/1E0\" has 3 characters: only \"1E\" is read, as 1E\n"},
      {"colours on statements that take none", "F02/1F=Two\r\nEXIT/1F=OFF\r\n",
       "@CMENU.PCL:1:5: warning: main-menu choice F2 takes no colour: \"/1F\" is ignored\n"
       "@CMENU.PCL:2:6: warning: the exit takes no colour: \"/1F\" is ignored\n"},
      {"texts longer than their fields, counted over the whole line",
       "F01=" + Text(100, 'c') + "\r\nTITLE=" + Text(200, 't') + "\r\n",
       "@CMENU.PCL:1:35: warning: text of 100 characters is longer than its field of 30; the menu shows \"" +
           Text(30, 'c') + "\"\n"
           "@CMENU.PCL:2:53: warning: text of 200 characters is longer than its field of 46; the menu shows \"" +
           Text(46, 't') + "\"\n"},
      {"a UTF-8 file but for one byte, read as code page 437", "TITLE=Caf" + eAcute + " menu\r\nF01=Caf\xE9\r\n",
       "@CMENU.PCL:2:8: warning: byte E9 is not UTF-8, so the whole file is read as code page 437: \"" + eAcute +
           "\" (line 1) shows as \"├⌐\", this byte as \"Θ\"\n"},
      {"a file of comments only", "* nothing yet\r\n\r\n",
       "@CMENU.PCL:1:1: warning: the definition holds no statement: the menu shows no title and no choice\n"},
      {"an empty file", "",
       "@CMENU.PCL:1:1: warning: the definition holds no statement: the menu shows no title and no choice\n"},
      {"an invisible colour, its background taking all four bits", "TEXT/44\r\nBLOCK/F7\r\nBORDER/88\r\n",
       "@CMENU.PCL:1:6: warning: colour \"/44\" has its foreground equal to its background: the text is invisible\n"
       "@CMENU.PCL:3:8: warning: colour \"/88\" has its foreground equal to its background: the text is invisible\n"},
      {"colours that are not read keep the one before", "BORDER/G1\r\nTEXT/1F\r\nTEXT/00\r\n",
       "@CMENU.PCL:1:8: warning: invalid colour \"/G1\" (two hexadecimal digits, not 00): the colour of the frame "
       "stays 70\n"
       "@CMENU.PCL:3:6: warning: invalid colour \"/00\" (two hexadecimal digits, not 00): the colour of the "
       "choices stays 1F\n"},
      {"a colour statement with a value or with nothing", "TEXT=ZZ\r\nBLOCK\r\n",
       "@CMENU.PCL:1:6: warning: TEXT takes its colour after \"/\" (TEXT/07); the value \"ZZ\" is ignored\n"
       "@CMENU.PCL:2:1: warning: BLOCK gives no colour (BLOCK/07); the line changes nothing\n"},
      {"EXIT values", "EXIT=maybe\r\nEXIT=OFF\r\nEXIT=ON\r\n",
       "@CMENU.PCL:1:6: warning: EXIT value \"maybe\" is neither ON nor OFF; the exit stays on\n"
       "@CMENU.PCL:3:1: warning: EXIT=ON changes nothing after line 2's EXIT=OFF: the exit stays off\n"},
      {"sub-menus that no main-menu choice opens", "F04F01=Backup\r\nF03F01=Sales\r\nF03=Tools\r\n",
       "@CMENU.PCL:1:1: warning: sub-menu 4 has no main-menu choice F04; the main menu shows a blank \"F4\"\n"
       "@CMENU.PCL:3:1: warning: main-menu choice F03 comes after the choices of sub-menu 3, so it does not open it\n"},
      {"a statement given twice, its key as typed", "F01=Letters\r\nf01=Memos\r\n",
       "@CMENU.PCL:2:1: warning: \"f01\" given again: it replaces line 1's\n"},
  };
  for (const WarningCase& given : cases) {
    SCOPED_TRACE(given.name);
    testing::ScratchDirectory directory;
    // With a template in place, the definition is the only thing left to complain about.
    directory.write("#PK.COM", testing::smallTemplate());
    directory.write("@CMENU.PCL", given.definition);

    testing::ProgramResult lenient = checkProgram(directory);
    // The second run can use the same folder because a check writes nothing, so both see the same
    // files.
    testing::ProgramResult strict = checkProgram(directory, true);

    // Only the lenient run's list is compared. The strict run is there for its status, which is
    // the one thing --werror has to change here.
    EXPECT_EQ(lenient.errors, given.list);
    EXPECT_EQ(lenient.status, exitStatus::jobDone) << "a warning is no error";
    EXPECT_EQ(strict.status, exitStatus::doneWithErrors) << "with --werror it is";
  }
}

TEST(Check, NoWarningForAPlainDefinition) {
  testing::ScratchDirectory directory;
  directory.write("#PK.COM", testing::smallTemplate());
  directory.write("@CMENU.PCL", testing::smallDefinition + "TEXT/07\r\nEXIT=OFF\r\nHEAD/0A=Choose\r\n");

  // Run with warnings counted as failures, so the status checked below confirms by a second route
  // that none was found.
  testing::ProgramResult clean = checkProgram(directory, true);

  EXPECT_EQ(clean.errors, "");
  EXPECT_EQ(clean.status, exitStatus::jobDone);
}

// The build's errors that a batch file would show too: a control character
// of a choice text, which an Echo line cannot hold, is listed at its place in
// the definition, the line to mend.
TEST(Check, ListsTheBuildsErrorsAndWritesNothing) {
  testing::ScratchDirectory directory;
  directory.write("#PK.COM", testing::smallTemplate());
  directory.write("@CMENU.PCL", "F01=Arrow \xE2\x86\x90 here\nF02=Tab\there\n");
  directory.write("@C07.BAT", "Echo Off\r\nWP\r\n");  // a choice no longer defined, with the user's edits
  // Taken before the check so that the comparison covers contents as well as names, including the
  // edited batch file.
  const testing::FileTree before = testing::snapshot(directory.path());

  testing::ProgramResult checked = checkProgram(directory);

  EXPECT_EQ(checked.errors,
            "@CMENU.PCL:1:11: error: control character 27 in the text of main-menu choice F1: the menu shows "
            "\"\u2190\", a placeholder \"?\"\n"
            "@CMENU.PCL:2:8: error: control character 9 (a tab) in the text of main-menu choice F2: the menu shows "
            "\"\u25CB\", a placeholder \"?\"\n"
            "@C07.BAT: note: batch file of a choice no longer defined, with edits: the build keeps it\n");
  EXPECT_EQ(checked.status, exitStatus::doneWithErrors);
  // This comparison has to stay ahead of the build below, which does write into the folder.
  EXPECT_EQ(testing::snapshot(directory.path()), before) << "a check writes nothing";

  testing::ListedBuild built = build();
  // The lists can be compared unfiltered because this definition draws no warning. The note about
  // @C07.BAT is in both, as a check also works out what would happen to existing batch files.
  EXPECT_EQ(built.list, checked.errors) << "the build says the same";
  EXPECT_EQ(built.status, checked.status);
}

// Drops the warning lines and keeps the others byte for byte, each with its newline. It expects a
// list in which every line, the last included, ends in a newline.
Text withoutWarnings(const Text& list) {
  Text kept;
  for (std::size_t start = 0, end; start < list.size(); start = end + 1) {
    end = list.find('\n', start);
    const Text line = list.substr(start, end - start + 1);
    // The colons and blanks are part of the marker, so a quoted menu text that merely contains the
    // word is not taken for a warning.
    if (line.find(": warning: ") == Text::npos) kept += line;
  }
  return kept;
}

// A control character is an error of the text that holds it, wherever the
// text ends up (the menu shows its glyph, a placeholder "?"), and only in
// the part of it the menu keeps: check and build list it alike, at its line.
TEST(Check, ControlCharactersAreErrorsOfTheirDefinitionLine) {
  // One definition is both checked and built, and a single list serves both expectations: whole
  // for the check, with its warnings removed for the build.
  struct ControlCase {
    const char* name;
    Text definition;
    Text usersBatchFile;  // written as @C01.BAT unless empty
    Text list;            // of the check; the build lists the same but the warnings
  };
  // The placeholder "?" is mentioned for choices only, not for the title or the heading. A batch
  // file that belongs to the user, or a choice that opens a sub-menu, changes nothing about the
  // error. In the last case the 30 characters of the field end at column 34, so the tab at column
  // 35 never reaches the menu: the length warning remains and there is no error.
  const ControlCase cases[] = {
      {"in a title", "TITLE=Main\tmenu\r\nF01=One\r\n", "",
       "@CMENU.PCL:1:11: error: control character 9 (a tab) in the text of the title: the menu shows \"\u25CB\"\n"},
      {"in a heading", "HEAD=\x1B[2J\r\nF01=One\r\n", "",
       "@CMENU.PCL:1:6: error: control character 27 in the text of the main menu's heading: the menu shows "
       "\"\u2190\"\n"},
      {"in a choice whose batch file is the user's", "F01=Tab\there\r\n", "Echo Off\r\nWP\r\n",
       "@CMENU.PCL:1:8: error: control character 9 (a tab) in the text of main-menu choice F1: the menu shows "
       "\"\u25CB\", a placeholder \"?\"\n"},
      {"in a main-menu choice that opens a sub-menu", "F03=Tools\x7F\r\nF03F01=Sales\r\n", "",
       "@CMENU.PCL:1:10: error: control character 127 in the text of main-menu choice F3: the menu shows "
       "\"\u2302\", a placeholder \"?\"\n"},
      {"behind the choice's field, which the menu drops", "F01=" + Text(30, 'x') + "\t\r\n", "",
       "@CMENU.PCL:1:35: warning: text of 31 characters is longer than its field of 30; the menu shows \"" +
           Text(30, 'x') + "\"\n"},
  };
  for (const ControlCase& given : cases) {
    SCOPED_TRACE(given.name);
    testing::ScratchDirectory directory;
    directory.write("#PK.COM", testing::smallTemplate());
    directory.write("@CMENU.PCL", given.definition);
    // The file has to exist before both runs, so that check and build meet a batch file with the
    // user's own commands.
    if (!given.usersBatchFile.empty()) directory.write("@C01.BAT", given.usersBatchFile);

    // The check goes first: it leaves the folder as it was, so the build after it starts from the
    // same files. In the opposite order the check would meet the build's results.
    testing::ProgramResult checked = checkProgram(directory);
    testing::ProgramResult built =
        testing::runRealProgram(testing::builderRequest(directory.path(), "@C", ""), {"--batch", "--follow-choices"});

    EXPECT_EQ(checked.errors, given.list);
    // A build lists no warnings, so its expectation is the check's list without them.
    EXPECT_EQ(built.errors, withoutWarnings(given.list));
    // Derived from the same filtered list: if anything is left, an error was expected and both
    // programs must say so in their status. The case that holds only a warning must succeed in
    // both.
    const int status = withoutWarnings(given.list).empty() ? exitStatus::jobDone : exitStatus::doneWithErrors;
    EXPECT_EQ(checked.status, status);
    EXPECT_EQ(built.status, status);
  }
}

// As a compiler lists them: errors, warnings and notes of the definition by
// line and, within a line, by column (what the whole file tells at its line
// too), keys as typed, then what the build does to the other files.
TEST(Check, ListsEverythingInLineOrder) {
  testing::ScratchDirectory directory;
  directory.write("#PK.COM", testing::smallTemplate());
  directory.write("@CMENU.PCL", "F04F01=Backup\r\nTEXT/7\r\nf11=x\r\nF02=Tab\there\r\nF03 =\xE2\x82\xAC" +
                                    Text(300, 'x') + "\r\n");
  directory.write("@C07.BAT", "Echo Off\r\nWP\r\n");

  testing::ProgramResult checked = checkProgram(directory);

  EXPECT_EQ(checked.errors,
            "@CMENU.PCL:1:1: warning: sub-menu 4 has no main-menu choice F04; the main menu shows a blank \"F4\"\n"
            "@CMENU.PCL:2:6: warning: colour \"/7\" has one hexadecimal digit: it is read as 07\n"
            "@CMENU.PCL:3:1: error: syntax error at \"f11\", line skipped\n"
            "@CMENU.PCL:4:8: error: control character 9 (a tab) in the text of main-menu choice F2: the menu shows "
            "\"\u25CB\", a placeholder \"?\"\n"
            "@CMENU.PCL:5: error: line over 255 characters, cut\n"
            "@CMENU.PCL:5:4: warning: blank in the key \"F03 \": it still sets main-menu choice F3\n"
            "@CMENU.PCL:5:6: error: \"\u20AC\" has no CP437 character, shown as \"?\"\n"
            "@CMENU.PCL:5:36: warning: text of 250 characters is longer than its field of 30; the menu shows \"?" +
                Text(29, 'x') +
                "\"\n"
                "@C07.BAT: note: batch file of a choice no longer defined, with edits: the build keeps it\n");
}

TEST(Check, ListsAHundredWarningsOfAKindAndCountsTheRest) {
  testing::ScratchDirectory directory;
  directory.write("#PK.COM", testing::smallTemplate());
  Text definition;
  // The first line sets the choice and the other 249 repeat it, so there are 249 warnings of this
  // kind.
  for (int line = 0; line < 250; ++line) definition += "F01=Letters\r\n";
  // The colour warning comes long after the hundredth repeat. It must still be listed, since the
  // limit counts each kind by itself.
  directory.write("@CMENU.PCL", definition + "TEXT/7\r\n");

  testing::ProgramResult checked = checkProgram(directory);

  Text expected;
  for (int line = 2; line <= 101; ++line) {
    expected += "@CMENU.PCL:" + std::to_string(line) + ":1: warning: \"F01\" given again: it replaces line " +
                std::to_string(line - 1) + "'s\n";
  }
  expected += "@CMENU.PCL:251:6: warning: colour \"/7\" has one hexadecimal digit: it is read as 07\n";
  expected += "@CMENU.PCL: warning: 149 more warnings not listed: a statement given twice\n";
  EXPECT_EQ(checked.errors, expected);
}

}  // namespace
}  // namespace pickmate
