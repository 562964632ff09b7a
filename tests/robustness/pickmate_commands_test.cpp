// pickmate build, check and run as a script uses them: the build tree's
// pickmate, which finds the builder beside it, in a scratch menu directory,
// with a stand-in dosbox on PATH.
#include <gtest/gtest.h>

#include <filesystem>

#include "failure.h"
#include "menu_fixture.h"
#include "real_program.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class PickmateCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(menu);
    fs::create_directory(tools);
    ASSERT_EQ(pickmate({"new", menu.string()}, scratch.path()).status, 0);
    testing::writeFile(menu / "@CMENU.PCL", testing::smallDefinition);
    // The example's Set Options choice is not in these definitions.
    fs::remove(menu / "@C10@C01.BAT");
  }

  testing::ProgramResult pickmate(const std::vector<std::string>& arguments, const fs::path& directory) {
    return testing::runRealProgram({(fs::path(PICKMATE_BUILD_DIR) / "pickmate/pickmate").string(),
                                    {"PATH=" + tools.string(), "DISPLAY=:0"}, directory, "", testing::programDeadline, {}, {}},
                                   arguments);
  }

  // The definition saved after the last build, which is set ten seconds back
  // so that the times differ on any file system.
  void changeDefinition(const std::string& definition) {
    testing::writeFile(menu / "@CMENU.PCL", definition);
    fs::last_write_time(menu / "@CMENU.COM", fs::last_write_time(menu / "@CMENU.PCL") - 10s);
  }

  testing::ScratchDirectory scratch;
  const fs::path menu = scratch.path() / "office";
  const fs::path tools = scratch.path() / "tools";
};

// Output to a file: no screen, no key wait; the list on standard error and
// the status of a compiler.
TEST_F(PickmateCommands, BuildWithoutATerminalAsksNothing) {
  for (const std::vector<std::string>& command : {std::vector<std::string>{"build"}, {"build", "--batch", "C"}}) {
    SCOPED_TRACE(command.size());
    testing::writeFile(menu / "@CMENU.PCL", "F01=Mail\r\nF03F11=Sales\r\nF02=Backup\r\n");

    testing::ProgramResult run = pickmate(command, menu);

    ASSERT_FALSE(run.timedOut) << "waited for a key";
    EXPECT_EQ(run.status, exitStatus::doneWithErrors);
    EXPECT_EQ(run.output, "") << "no screen";
    EXPECT_EQ(run.errors, "@CMENU.PCL:2:4: error: syntax error at \"F11\", line skipped\n");
    EXPECT_TRUE(fs::exists(menu / "@C02.BAT")) << "the line after the error was read";
  }
  testing::writeFile(menu / "@CMENU.PCL", testing::smallDefinition);
  testing::ProgramResult clean = pickmate({"build"}, menu);
  EXPECT_EQ(clean.status, exitStatus::jobDone);
  EXPECT_EQ(clean.errors,
            "@C01.BAT: note: placeholder of an older text of its choice: the build writes it again\n"
            "@C02.BAT: note: placeholder of an older text of its choice: the build writes it again\n")
      << "what the build did besides the builder's own job";
  EXPECT_EQ(pickmate({"build", "--fast"}, menu).status, exitStatus::unexpectedFailure) << "an unknown option";
}

TEST_F(PickmateCommands, CheckEndsAsACompilerAndWritesNothing) {
  const testing::FileTree before = testing::snapshot(menu);
  testing::ProgramResult clean = pickmate({"check"}, menu);
  EXPECT_EQ(clean.status, 0) << clean.errors;
  EXPECT_EQ(clean.errors, "");

  testing::writeFile(menu / "@CMENU.PCL", "F01=Mail\r\nF01=Memos\r\n");
  testing::ProgramResult warned = pickmate({"check", "C"}, menu);
  EXPECT_EQ(warned.status, 0) << "a warning alone does not fail";
  EXPECT_EQ(warned.errors, "@CMENU.PCL:2:1: warning: \"F01\" given again: it replaces line 1's\n");
  EXPECT_EQ(pickmate({"check", "--werror"}, menu).status, 1);

  testing::writeFile(menu / "@CMENU.PCL", "F01=Mail\r\nHEAD1=x\r\n");
  testing::ProgramResult failed = pickmate({"check"}, menu);
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.errors, "@CMENU.PCL:2:1: error: syntax error at \"HEAD1\", line skipped\n");

  EXPECT_EQ(pickmate({"check", "C", "D"}, menu).status, 2);
  testing::FileTree after = testing::snapshot(menu);
  std::erase_if(after, [](const auto& file) { return file.first == "@CMENU.PCL"; });
  testing::FileTree expected = before;
  std::erase_if(expected, [](const auto& file) { return file.first == "@CMENU.PCL"; });
  EXPECT_EQ(after, expected) << "no menu program, no batch file";
}

// The stand-in dosbox notes whether the choice added since the last build
// has its batch file when the menu starts.
TEST_F(PickmateCommands, RunBuildsFirstWhenTheDefinitionIsNewer) {
  testing::writeFile(tools / "dosbox", "#!/bin/sh\nif [ -f @C05.BAT ]; then echo built; else echo stale; fi >> '" +
                                           (scratch.path() / "dosbox.saw").string() + "'\nexit 0\n");
  fs::permissions(tools / "dosbox", fs::perms::owner_all);
  ASSERT_EQ(pickmate({"build"}, menu).status, 0);

  changeDefinition(testing::smallDefinition + "F05=Notes\r\n");
  testing::ProgramResult changed = pickmate({"run"}, menu);
  EXPECT_EQ(changed.status, 0) << changed.errors;
  EXPECT_NE(changed.errors.find("@CMENU.PCL is newer than @CMENU.COM: building first"), std::string::npos)
      << changed.errors;

  // Unchanged since: no build, so the removed file stays away.
  fs::remove(menu / "@C05.BAT");
  testing::ProgramResult unchanged = pickmate({"run"}, menu);
  EXPECT_EQ(unchanged.status, 0) << unchanged.errors;
  EXPECT_EQ(unchanged.errors, "");
  EXPECT_EQ(testing::readFile(scratch.path() / "dosbox.saw"), "built\nstale\n");

  // A build that counts an error does not start the menu.
  changeDefinition("F01=Mail\r\nHEAD1=x\r\n");
  testing::ProgramResult failed = pickmate({"run"}, menu);
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.errors.find("@CMENU.PCL:2:1: error: syntax error at \"HEAD1\""), std::string::npos) << failed.errors;
  EXPECT_EQ(testing::readFile(scratch.path() / "dosbox.saw"), "built\nstale\n") << "DOSBox was not started";
}

// A build that counts an error still writes its menu program, newer than
// the definition; run checks first, every time, so it starts none.
TEST_F(PickmateCommands, RunNeverStartsTheMenuOfAFailedBuild) {
  const fs::path started = scratch.path() / "dosbox.started";
  testing::writeFile(tools / "dosbox", "#!/bin/sh\necho started >> '" + started.string() + "'\nexit 0\n");
  fs::permissions(tools / "dosbox", fs::perms::owner_all);
  testing::writeFile(menu / "@CMENU.PCL", "F01=Mail\r\nHEAD1=x\r\n");
  ASSERT_EQ(pickmate({"build"}, menu).status, exitStatus::doneWithErrors);
  ASSERT_TRUE(fs::exists(menu / "@CMENU.COM"));

  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    testing::ProgramResult refused = pickmate({"run"}, menu);
    EXPECT_EQ(refused.status, exitStatus::doneWithErrors);
    EXPECT_EQ(refused.errors,
              "@CMENU.PCL:2:1: error: syntax error at \"HEAD1\", line skipped\n"
              "pickmate: a build of @CMENU.PCL counts errors, so the menu is not started\n");
  }
  EXPECT_FALSE(fs::exists(started)) << "DOSBox was started";

  testing::writeFile(menu / "@CMENU.PCL", "F01=Mail\r\n");
  EXPECT_EQ(pickmate({"run"}, menu).status, exitStatus::jobDone);
  EXPECT_TRUE(fs::exists(started));
}

// The list names each file as a path from where the command was given, so
// an editor's jump to the line works from there.
TEST_F(PickmateCommands, PathOrMinusCNamesTheFolder) {
  testing::writeFile(menu / "@CMENU.PCL", "F01=Mail\r\nF01=Memos\r\n");
  const std::string given = "office/@CMENU.PCL:2:1: warning: \"F01\" given again: it replaces line 1's\n";
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string list;
  };
  const Case cases[] = {
      {"a definition's path", {"check", "office/@CMENU.PCL"}, given},
      {"-C before the command", {"-C", "office", "check"}, given},
      {"-C among the command's options", {"check", "-C", "office", "C"}, given},
      {"-C twice", {"-C", "tools", "-C", "../office", "check"}, "tools/../office/" + given.substr(7)},
      {"an absolute path", {"check", menu.string() + "/@CMENU.PCL"}, menu.string() + "/" + given.substr(7)},
  };
  for (const Case& given : cases) {
    SCOPED_TRACE(given.what);
    testing::ProgramResult checked = pickmate(given.arguments, scratch.path());
    EXPECT_EQ(checked.status, exitStatus::jobDone);
    EXPECT_EQ(checked.errors, given.list);
  }

  // The name as the directory spells it, which is the one an editor opens.
  fs::rename(menu / "@CMENU.PCL", menu / "@cmenu.pcl");
  testing::ProgramResult lower = pickmate({"build", "office/@cmenu.pcl"}, scratch.path());
  EXPECT_EQ(lower.status, exitStatus::jobDone);
  EXPECT_EQ(lower.errors, "office/@cmenu.pcl: 1 warning not listed here: 'pickmate -C office/ check C' lists them\n")
      << "the build tells of the warning, and how to list it from here";
  EXPECT_TRUE(fs::exists(menu / "@C01.BAT")) << "built in the definition's folder";
  EXPECT_EQ(pickmate({"check", "--werror", "office/@cmenu.pcl"}, scratch.path()).errors,
            "office/@cmenu.pcl:2:1: warning: \"F01\" given again: it replaces line 1's\n");

  testing::ProgramResult missing = pickmate({"check", "office/@DMENU.PCL"}, scratch.path());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.errors, "pickmate: no definition office/@DMENU.PCL: No such file or directory\n");
  testing::ProgramResult nowhere = pickmate({"-C", "nowhere", "build"}, scratch.path());
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_EQ(nowhere.errors, "pickmate: cannot work in nowhere: No such file or directory\n");
  ASSERT_EQ(pickmate({"-C", "office", "new", "annex"}, scratch.path()).status, 0);
  EXPECT_TRUE(fs::exists(menu / "annex/#PK.COM")) << "every command works in the folder -C names";
}

// A folder fresh from pickmate new with the user's own definition, which has
// no Set Options choice: the shipped batch file of that choice goes, with a
// note, and no warning is left.
TEST_F(PickmateCommands, WerrorPassesInAFreshFolder) {
  const fs::path fresh = scratch.path() / "fresh";
  ASSERT_EQ(pickmate({"new", fresh.string()}, scratch.path()).status, 0);
  testing::writeFile(fresh / "@CMENU.PCL", "TITLE/1F=Office\r\nF01=Letters\r\nF02=Accounts\r\n");
  const std::string note =
      "@C10@C01.BAT: note: Set Options batch file as pickmate new ships it, of a choice no longer defined: the build "
      "removes it\n";

  testing::ProgramResult checked = pickmate({"check", "--werror"}, fresh);
  EXPECT_EQ(checked.status, exitStatus::jobDone);
  EXPECT_EQ(checked.errors, note);
  testing::ProgramResult built = pickmate({"build"}, fresh);
  EXPECT_EQ(built.status, exitStatus::jobDone);
  EXPECT_EQ(built.errors, note);
  EXPECT_FALSE(fs::exists(fresh / "@C10@C01.BAT"));
  testing::ProgramResult again = pickmate({"check", "--werror"}, fresh);
  EXPECT_EQ(again.status, exitStatus::jobDone);
  EXPECT_EQ(again.errors, "");
}

}  // namespace
}  // namespace pickmate
