// cmake --install of this build into a scratch prefix, then a new menu
// directory started from the installed files the way README describes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "menu_fixture.h"
#include "program_run.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;

TEST(Install, PutsTheProgramsInBinAndTheDosFilesInShareAndTheyStartAMenuDirectory) {
  if (!fs::exists(fs::path(PICKMATE_BUILD_DIR) / "dos")) GTEST_SKIP() << "the DOS programs are not part of this build";
  testing::ScratchDirectory scratch;
  fs::path prefix = scratch.path() / "usr";
  std::string command = std::string("'") + PICKMATE_CMAKE_COMMAND + "' --install '" + PICKMATE_BUILD_DIR +
                        "' --prefix '" + prefix.string() + "' >install.log 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << testing::readFile(scratch.path() / "install.log");

  for (const char* program : {"bin/builder", "bin/options"}) {
    EXPECT_EQ(fs::status(prefix / program).permissions() & fs::perms::owner_exec, fs::perms::owner_exec) << program;
  }
  fs::path share = prefix / "share/pickmate";
  EXPECT_EQ(testing::readFile(share / "#PK.COM"), testing::readFile(fs::path(PICKMATE_BUILD_DIR) / "dos/pk.com"));
  EXPECT_EQ(testing::readFile(share / "#TASK.COM"), testing::readFile(fs::path(PICKMATE_BUILD_DIR) / "dos/task.com"));
  EXPECT_TRUE(fs::exists(share / "#CANCEL.BAT"));

  // README: copy the shared files into a new folder, run options, then builder.
  fs::path menu = scratch.path() / "office";
  fs::create_directory(menu);
  for (const auto& entry : fs::directory_iterator(share)) fs::copy_file(entry.path(), menu / entry.path().filename());
  testing::ProgramRun options =
      testing::runProgram({(prefix / "bin/options").string(), {}, menu, "EDLIN\rC\r", std::chrono::seconds(10), {}, {}});
  ASSERT_EQ(options.status, 0) << options.output;
  testing::ProgramRun build = testing::runProgram(
      {(prefix / "bin/builder").string(), {"PFIX=@C"}, menu, "\r", std::chrono::seconds(10), {}, {}});
  ASSERT_EQ(build.status, 0) << build.output;
  EXPECT_NE(build.output.find("* Completed!"), std::string::npos) << build.output;
  EXPECT_EQ(build.lastLine(), testing::pausePrompt);
  for (const char* made : {"#OPT.BAT", "@CCANCEL.BAT", "@CMENU.COM", "@C01.BAT"}) EXPECT_TRUE(fs::exists(menu / made)) << made;
}

}  // namespace
}  // namespace pickmate
