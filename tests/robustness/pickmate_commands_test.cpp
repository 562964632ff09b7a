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
                                    {"PATH=" + tools.string(), "DISPLAY=:0"}, directory, "", 20s, {}, {}},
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

}  // namespace
}  // namespace pickmate
