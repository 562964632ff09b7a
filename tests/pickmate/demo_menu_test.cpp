// The demo script's menu part with the build tree's pickmate: a demo folder
// that is not there is made from the example and built; one that is there
// is built as it is, with the user's edits kept.
#include <gtest/gtest.h>

#include "real_program.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

testing::ProgramResult demoMenu(const fs::path& demo, const std::string& keys) {
  return testing::runRealProgram(
      {"/bin/sh", {"PATH=/usr/bin:/bin"}, demo.parent_path(), keys, testing::programDeadline, {}, {}},
      {std::string(PICKMATE_SOURCE_DIR) + "/tools/demo_menu.sh", PICKMATE_COMMAND_PATH, demo.string()});
}

std::string replaced(std::string text, const std::string& old, const std::string& now) {
  return text.replace(text.find(old), old.size(), now);
}

TEST(DemoMenu, MakesADemoOnlyWhenThereIsNoneAndKeepsEdits) {
  testing::ScratchDirectory scratch;
  const fs::path demo = scratch.path() / "demo";
  testing::ProgramResult fresh = demoMenu(demo, "\r");
  ASSERT_EQ(fresh.status, 0) << fresh.output;
  EXPECT_NE(fresh.output.find("demo is a menu directory now"), std::string::npos) << fresh.output;
  // The files named are those the build made, each system's under its own letter.
  EXPECT_NE(fresh.output.find("menu systems: C (@CMENU.COM and @C01.BAT ..."), std::string::npos) << fresh.output;
  EXPECT_EQ(fresh.output.find("@x"), std::string::npos) << fresh.output;
  EXPECT_TRUE(fs::exists(demo / "@CMENU.COM") && fs::exists(demo / "@C01.BAT"));
  const std::string firstBuild = testing::readFile(demo / "@CMENU.COM");

  const std::string definition =
      replaced(testing::readFile(demo / "@CMENU.PCL"), "Brannock & White Office", "Our Own Office");
  testing::writeFile(demo / "@CMENU.PCL", definition);
  testing::writeFile(demo / "@C01.BAT", "Echo mine\r\n");
  testing::ProgramResult again = demoMenu(demo, "\r");
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_NE(again.output.find("as it is"), std::string::npos) << again.output;
  EXPECT_EQ(testing::readFile(demo / "@CMENU.PCL"), definition);
  EXPECT_EQ(testing::readFile(demo / "@C01.BAT"), "Echo mine\r\n");
  const std::string secondBuild = testing::readFile(demo / "@CMENU.COM");
  EXPECT_NE(secondBuild, firstBuild) << "the edited definition is built";
  EXPECT_NE(secondBuild.find("Our Own Office"), std::string::npos);

  // A folder that is there and holds no definition is said so, and left empty.
  const fs::path empty = scratch.path() / "empty";
  fs::create_directory(empty);
  testing::ProgramResult nothing = demoMenu(empty, "");
  EXPECT_EQ(nothing.status, 1);
  EXPECT_NE(nothing.errors.find("holds no definition"), std::string::npos) << nothing.errors;
  EXPECT_TRUE(fs::is_empty(empty));
}

}  // namespace
}  // namespace pickmate
