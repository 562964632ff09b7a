// pickmate build's placeholders follow their choices: one still exactly as
// a build wrote it for an older text is written again, one whose choice is
// gone is removed; a batch file with any edit is kept, and listed when its
// choice is gone. Each is a note. None is touched while the build counts an
// error, when the definition defines no choice, or when it is read-only.
// The bare builder touches no existing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "listed_build.h"
#include "menu_fixture.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

// Runs in the current directory, so the caller first needs a live scratch directory holding
// #PK.COM and @CMENU.PCL. Only followChoices is set: true lets the build refresh and remove
// placeholders, false is the bare builder. The result carries the exit status and the list of
// errors and notes.
testing::ListedBuild build(bool followChoices) {
  BuildSettings settings;
  settings.followChoices = followChoices;
  return testing::buildWithoutDialog(settings);
}

// Choices 1 to 4 and choice 1 of sub-menu 5, each text with the characters a
// placeholder writes otherwise.
const Text firstDefinition =
    "F01=Letters\r\nF02=Backup <A:> | 100%\r\nF03=Sales\r\nF04=Games\r\nF05F01=Stock\r\n";
// Choice 1 and 2 renamed, 3 and sub-menu 5 gone, 4 unchanged; choice 3
// written by the user meanwhile, renamed too.
const Text secondDefinition = "F01=Mail\r\nF02=Backup <B:>\r\nF04=Games\r\nF06=Notes\r\n";

// What a build from scratch writes for the definition.
testing::FileTree freshBuildOf(const Text& definition) {
  // The snapshot is returned by value, so the expected bytes outlive this directory.
  testing::ScratchDirectory fresh;
  fresh.write("#PK.COM", testing::smallTemplate());
  fresh.write("@CMENU.PCL", definition);
  // With no batch file in the folder yet there is nothing to follow, so the bare builder serves.
  // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
  EXPECT_EQ(build(false).status, exitStatus::jobDone);
  return testing::snapshot(fresh.path());
}

// A missing name gives "(none)" and not an empty text, so that it can't pass for an empty file in
// a comparison.
Text fileOf(const testing::FileTree& files, const Text& name) {
  for (const auto& [found, bytes] : files) {
    if (found == name) return bytes;
  }
  return "(none)";
}

// One folder built twice, with a choice for each outcome: 1 and 2 refreshed, 3 kept for its edit,
// 4 unchanged, choice 1 of sub-menu 5 removed, 6 new. The refreshed and new files are compared
// with a build from scratch, so the test spells out no placeholder format of its own.
TEST(PlaceholdersFollow, RefreshedRemovedOrKeptAndListed) {
  const testing::FileTree expected = freshBuildOf(secondDefinition);
  testing::ScratchDirectory directory;
  directory.write("#PK.COM", testing::smallTemplate());
  directory.write("@CMENU.PCL", firstDefinition);
  ASSERT_EQ(build(true).status, exitStatus::jobDone);
  const Text games = directory.read("@C04.BAT");
  // A placeholder ends with the end-of-file byte 26, so this line lands behind it, where DOS no
  // longer reads. It must count as an edit all the same.
  const Text edited = directory.read("@C03.BAT") + "WP.EXE\r\n";
  directory.write("@C03.BAT", edited);
  directory.write("@CMENU.PCL", secondDefinition);

  testing::ListedBuild second = build(true);

  EXPECT_EQ(second.status, exitStatus::jobDone) << "a kept file is no error";
  // The whole list is compared, so the unchanged choice 4 and the new choice 6 must give no note.
  // Notes on changed texts come before those on choices gone.
  EXPECT_EQ(second.list,
            "@C01.BAT: note: placeholder of an older text of its choice: the build writes it again\n"
            "@C02.BAT: note: placeholder of an older text of its choice: the build writes it again\n"
            "@C03.BAT: note: batch file of a choice no longer defined, with edits: the build keeps it\n"
            "@C05@C01.BAT: note: placeholder of a choice no longer defined: the build removes it\n");
  EXPECT_EQ(directory.read("@C01.BAT"), fileOf(expected, "@C01.BAT"));
  // The old text of choice 2 holds <, >, | and %, which a placeholder writes otherwise. The build
  // can only know the file as its own by allowing for that.
  EXPECT_EQ(directory.read("@C02.BAT"), fileOf(expected, "@C02.BAT")) << "the escaped characters were recognised";
  EXPECT_EQ(directory.read("@C04.BAT"), games);
  EXPECT_EQ(directory.read("@C06.BAT"), fileOf(expected, "@C06.BAT"));
  EXPECT_EQ(directory.read("@C03.BAT"), edited);
  EXPECT_FALSE(directory.exists("@C05@C01.BAT")) << "the placeholder of a choice gone";
}

// The choice stays defined and only its text changes, from Letters to Mail. An unedited
// placeholder would be written again here, so each row shows that its one small edit is enough to
// stop that.
TEST(PlaceholdersFollow, AnyEditKeepsTheFileOfAChoice) {
  const struct {
    const char* name;
    std::function<Text(const Text&)> edit;
  } edits[] = {
      {"a line added", [](const Text& bytes) { return bytes.substr(0, bytes.size() - 1) + "Rem\r\n\x1A"; }},
      {"no end-of-file byte", [](const Text& bytes) { return bytes.substr(0, bytes.size() - 1); }},
      {"an unsafe character in the text", [](const Text& bytes) {
         // Seven characters replace seven, so the file keeps its size and differs in a single
         // byte: a check of length or of the lines around the text would miss it.
         Text changed = bytes;
         changed.replace(changed.find("Letters"), 7, "Let>ers");
         return changed;
       }},
      {"a lone % in the text, which DOS takes for a variable", [](const Text& bytes) {
         // A build never writes a lone % for a text, so reading the file back must not take this
         // one for the text "Let%ers".
         Text changed = bytes;
         changed.replace(changed.find("Letters"), 7, "Let%ers");
         return changed;
       }},
  };
  for (const auto& given : edits) {
    SCOPED_TRACE(given.name);
    testing::ScratchDirectory directory;
    directory.write("#PK.COM", testing::smallTemplate());
    directory.write("@CMENU.PCL", "F01=Letters\r\n");
    ASSERT_EQ(build(true).status, exitStatus::jobDone);
    const Text users = given.edit(directory.read("@C01.BAT"));
    directory.write("@C01.BAT", users);
    directory.write("@CMENU.PCL", "F01=Mail\r\n");

    testing::ListedBuild second = build(true);

    // No note either: an edited file is listed only when its choice is gone.
    EXPECT_EQ(second.list, "");
    EXPECT_EQ(directory.read("@C01.BAT"), users);
  }
}

// One reason for the build to hold back: what the second build reads, and the whole list and
// status it must give. Notes alone leave the status at jobDone; only the counted syntax error
// changes it.
struct HeldCase {
  const char* name;
  Text secondDefinition;
  bool readOnly;  // the placeholders of the first build without write bits (mode 0444)
  Text list;
  int status;
};

// In the syntax error case "F01 One" lacks its =, so the line is skipped and choice 1 looks gone.
// Removing @C01.BAT then would punish a slip of typing, which is why a counted error holds back
// removals and refreshes alike, even that of the sound line F02=Deux.
TEST(PlaceholdersFollow, NoneTouchedWhereTheBuildMayNot) {
  const Text first = "F01=One\r\nF02=Two\r\n";
  const HeldCase cases[] = {
      {"read-only, its choice gone or its text changed", "F01=Uno\r\n", true,
       "@C01.BAT: note: placeholder of an older text of its choice: the build keeps it, as it is read-only\n"
       "@C02.BAT: note: placeholder of a choice no longer defined: the build keeps it, as it is read-only\n",
       exitStatus::jobDone},
      {"while a syntax error is counted", "F01 One\r\nF02=Deux\r\n", false,
       "@CMENU.PCL:1:4: error: syntax error at \" One\", line skipped\n"
       "@C02.BAT: note: placeholder of an older text of its choice: the build keeps it, as it counts errors\n"
       "@C01.BAT: note: placeholder of a choice no longer defined: the build keeps it, as it counts errors\n",
       exitStatus::doneWithErrors},
      {"a definition without any choice", "* to be written\r\n", false,
       "@C01.BAT: note: placeholder of a choice no longer defined: the build keeps it, as the definition defines "
       "no choice\n"
       "@C02.BAT: note: placeholder of a choice no longer defined: the build keeps it, as the definition defines "
       "no choice\n",
       exitStatus::jobDone},
  };
  for (const HeldCase& given : cases) {
    SCOPED_TRACE(given.name);
    testing::ScratchDirectory directory;
    directory.write("#PK.COM", testing::smallTemplate());
    directory.write("@CMENU.PCL", first);
    ASSERT_EQ(build(true).status, exitStatus::jobDone);
    // Taken before the definition changes, as the bytes both files must still have at the end.
    const testing::FileTree placeholders = testing::snapshot(directory.path());
    if (given.readOnly) {
      for (const char* name : {"@C01.BAT", "@C02.BAT"}) {
        // The directory itself stays writable, and POSIX asks no more than that to delete a file.
        // So the build has to look at the file's own bits to keep it.
        std::filesystem::permissions(directory.path() / name, std::filesystem::perms::owner_read |
                                                                  std::filesystem::perms::group_read |
                                                                  std::filesystem::perms::others_read);
      }
    }
    directory.write("@CMENU.PCL", given.secondDefinition);

    testing::ListedBuild second = build(true);

    EXPECT_EQ(second.list, given.list);
    EXPECT_EQ(second.status, given.status);
    for (const char* name : {"@C01.BAT", "@C02.BAT"}) {
      EXPECT_EQ(directory.read(name), fileOf(placeholders, name)) << name << " as the first build wrote it";
    }
  }
}

// The Set Options batch file that pickmate new copies in is no placeholder,
// but while it is byte for byte as shipped it was never edited either.
TEST(PlaceholdersFollow, ShippedOptionsFileGoesWithItsChoice) {
  // Read before the scratch directory becomes the current one, so that a relative path would still
  // be found.
  const Text shipped = testing::readFile(PICKMATE_EXAMPLE_OPTIONS_PATH);
  testing::ScratchDirectory directory;
  directory.write("#PK.COM", testing::smallTemplate());
  directory.write("@C10@C01.BAT", shipped);

  // The choice's text is not the shipped one, yet the file is neither rewritten nor listed.
  directory.write("@CMENU.PCL", "F10=Utilities\r\nF10F01=Options, renamed\r\n");
  testing::ListedBuild kept = build(true);
  EXPECT_EQ(kept.list, "");
  EXPECT_EQ(directory.read("@C10@C01.BAT"), shipped) << "it runs #OPT, whatever its choice's text";

  // One choice has to remain, since a definition without any would make the build keep the file.
  directory.write("@CMENU.PCL", "F01=Letters\r\n");
  testing::ListedBuild removed = build(true);
  EXPECT_EQ(removed.list,
            "@C10@C01.BAT: note: Set Options batch file as pickmate new ships it, of a choice no longer defined: "
            "the build removes it\n");
  EXPECT_FALSE(directory.exists("@C10@C01.BAT"));

  // The step before removed the file, so it is put back with one line more. That line alone turns
  // removal into keeping.
  directory.write("@C10@C01.BAT", shipped + "Rem mine\r\n");
  EXPECT_EQ(build(true).list,
            "@C10@C01.BAT: note: batch file of a choice no longer defined, with edits: the build keeps it\n");
}

// The same change of definition as in the first test, without following: no refresh, no removal
// and no note, but the new choice 6 still gets its file.
TEST(PlaceholdersFollow, TheBareBuilderLeavesEveryExistingFile) {
  testing::ScratchDirectory directory;
  directory.write("#PK.COM", testing::smallTemplate());
  directory.write("@CMENU.PCL", firstDefinition);
  ASSERT_EQ(build(false).status, exitStatus::jobDone);
  const Text letters = directory.read("@C01.BAT");
  directory.write("@CMENU.PCL", secondDefinition);

  testing::ListedBuild second = build(false);

  EXPECT_EQ(second.list, "");
  EXPECT_EQ(directory.read("@C01.BAT"), letters) << "the old text stays";
  EXPECT_TRUE(directory.exists("@C05@C01.BAT"));
  EXPECT_TRUE(directory.exists("@C06.BAT"));
}

}  // namespace
}  // namespace pickmate
