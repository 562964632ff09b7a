// A menu folder with links that lead out of it, as pickmate check and build
// meet it: a definition or template that is such a link is refused by name,
// and nothing of the file it leads to reaches the terminal or any file. A
// definition the user names by its path is the user's choice: read as named.
#include <gtest/gtest.h>

#include <filesystem>

#include "real_program.h"
#include "scratch_directory.h"
#include "text.h"

namespace pickmate::testing {
namespace {

namespace fs = std::filesystem;

const std::string secret = "host secret 42";

ProgramResult pickmate(const fs::path& folder, const std::vector<std::string>& arguments) {
  ProgramRequest request{PICKMATE_COMMAND_PATH, {"PFIX="}, folder, "", programDeadline, {}, {}};
  return runRealProgram(request, arguments);
}

// Whether any file of the folder holds the text, in any case.
bool folderHolds(const fs::path& folder, const std::string& text) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() && !entry.is_symlink() && upperCase(readFile(entry.path())).find(upperCase(text)) != std::string::npos) {
      return true;
    }
  }
  return false;
}

struct LinksOut : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(pickmate(scratch.path(), {"new", "menu"}).status, 0);
    fs::create_directory(outside);
    writeFile(outside / "G.PCL", "TITLE/1F=" + secret + "\r\nF01=Letters\r\n");
    writeFile(outside / "PK.COM", readFile(menu / "#PK.COM") + secret);
  }
  ScratchDirectory scratch;
  fs::path menu = scratch.path() / "menu", outside = scratch.path() / "outside";
};

TEST_F(LinksOut, CheckAndBuildRefuseThemByName) {
  fs::create_symlink("../outside/G.PCL", menu / "@GMENU.PCL");
  fs::remove(menu / "#PK.COM");
  fs::create_symlink(outside / "PK.COM", menu / "#PK.COM");
  struct Case {
    std::vector<std::string> arguments;
    std::string says;
  };
  const Case cases[] = {
      {{"check", "G"}, "@GMENU.PCL: error: cannot open: leads out of the folder"},
      {{"build", "--batch", "G"}, "@GMENU.PCL: error: cannot open: leads out of the folder"},
      {{"check", "C"}, "#PK.COM"},
      {{"build", "--batch", "C"}, "#PK.COM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments.back());
    const ProgramResult run = pickmate(menu, c.arguments);
    EXPECT_EQ(run.status, 1) << run.output << run.errors;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    EXPECT_EQ(upperCase(run.output + run.errors).find(upperCase(secret)), std::string::npos) << run.output << run.errors;
    EXPECT_FALSE(folderHolds(menu, secret));
  }
}

TEST_F(LinksOut, ADefinitionNamedByItsPathIsReadAsNamed) {
  fs::create_symlink("../outside/G.PCL", menu / "@GMENU.PCL");
  const ProgramResult run = pickmate(scratch.path(), {"build", "--batch", "menu/@GMENU.PCL"});
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  EXPECT_NE(readFile(menu / "@GMENU.COM").find(secret), std::string::npos);
}

// pickmate run checks and builds first, and reads the definition named by
// its path as build does; a stand-in dosbox notes that it was started.
TEST_F(LinksOut, RunReadsADefinitionNamedByItsPathAsNamed) {
  fs::create_symlink("../outside/G.PCL", menu / "@GMENU.PCL");
  const fs::path tools = scratch.path() / "tools", started = scratch.path() / "dosbox.started";
  fs::create_directory(tools);
  writeFile(tools / "dosbox", "#!/bin/sh\n: > '" + started.string() + "'\nexit 0\n");
  fs::permissions(tools / "dosbox", fs::perms::owner_all);
  ProgramRequest request{PICKMATE_COMMAND_PATH, {"PFIX=", "PATH=" + tools.string(), "DISPLAY=:0"}, scratch.path(), "",
                         programDeadline, {}, {}};
  const ProgramResult run = runRealProgram(request, {"run", "menu/@GMENU.PCL"});
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  EXPECT_NE(readFile(menu / "@GMENU.COM").find(secret), std::string::npos);
  EXPECT_TRUE(fs::exists(started)) << run.errors;
}

}  // namespace
}  // namespace pickmate::testing
