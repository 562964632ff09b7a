// "cpack -G DEB" of this build, unpacked into a scratch root as dpkg would
// install it, and pickmate run from there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "real_program.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each test gets a package of its own: SetUp runs cpack on the finished build tree and leaves the
// path of the .deb in package, which dpkgDeb and the test body then read.
class DebianPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The package and cpack's own staging stay in the scratch folder.
    std::string command = std::string("'") + PICKMATE_CPACK_COMMAND + "' -G DEB --config '" + PICKMATE_BUILD_DIR +
                          "/CPackConfig.cmake' -B '" + scratch.path().string() + "/out' >cpack.log 2>&1";
    // The log is written under a relative name and read back from the scratch folder, so that
    // folder has to be the current directory here. A failed ASSERT in SetUp also keeps the test
    // body from running.
    ASSERT_EQ(std::system(command.c_str()), 0) << testing::readFile(scratch.path() / "cpack.log");
    // The output folder may hold cpack's staging as well, so the package is picked by its
    // extension.
    for (const auto& entry : fs::directory_iterator(scratch.path() / "out")) {
      if (entry.path().extension() == ".deb") package = entry.path();
    }
    ASSERT_FALSE(package.empty()) << testing::readFile(scratch.path() / "cpack.log");
  }

  // The package's path goes last, after the arguments. A failure is recorded without stopping, and
  // what dpkg-deb printed, errors included, is returned. Each call overwrites dpkg.out.
  std::string dpkgDeb(const std::string& arguments) {
    std::string command = "dpkg-deb " + arguments + " '" + package.string() + "' >dpkg.out 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << testing::readFile(scratch.path() / "dpkg.out");
    return testing::readFile(scratch.path() / "dpkg.out");
  }

  testing::ScratchDirectory scratch;
  fs::path package;
};

// One test, so that one cpack at a time works in the build folder.
TEST_F(DebianPackage, HoldsAllItNeedsAndRunsFromAScratchRoot) {
  std::string listing = dpkgDeb("--contents");
  std::vector<std::string> files;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("d")) continue;
    files.push_back(line.substr(line.find("./usr/")));
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files,
            (std::vector<std::string>{
                "./usr/bin/pickmate", "./usr/libexec/pickmate/builder", "./usr/libexec/pickmate/options",
                "./usr/share/bash-completion/completions/pickmate", "./usr/share/doc/pickmate/changelog.gz",
                "./usr/share/doc/pickmate/copyright", "./usr/share/man/man1/pickmate.1.gz",
                "./usr/share/pickmate/#CANCEL.BAT", "./usr/share/pickmate/#PK.COM", "./usr/share/pickmate/#TASK.COM",
                "./usr/share/pickmate/@C10@C01.BAT", "./usr/share/pickmate/@CMENU.PCL"}))
      << listing;

  const std::string depends = dpkgDeb("--field") + "\n";
  for (const char* library : {"libc6 (>=", "libstdc++6 (>=", "libx86emu3 (>=", "libfreetype6 (>=", "libpng16-16 (>="}) {
    EXPECT_NE(depends.find(library), std::string::npos) << depends;
  }
  EXPECT_NE(depends.find("\nPackage: pickmate\n"), std::string::npos) << depends;
  EXPECT_NE(depends.find("\nVersion: 4.2\n"), std::string::npos) << depends;
  EXPECT_NE(depends.find("\nRecommends: dosbox, xfonts-terminus-dos, mtools\n"), std::string::npos) << depends;
  EXPECT_NE(depends.find("\nMaintainer: Pickmate developers <pickmate@example.org>\n"), std::string::npos) << depends;

  // Unpacked into a root as dpkg installs it, its pickmate finds its programs and files there.
  const fs::path root = scratch.path() / "root";
  std::string command = "dpkg -x '" + package.string() + "' '" + root.string() + "' >dpkg.log 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << testing::readFile(scratch.path() / "dpkg.log");

  const std::string pickmate = (root / "usr/bin/pickmate").string();
  testing::ProgramResult version =
      testing::runRealProgram({pickmate, {}, scratch.path(), "", testing::programDeadline, {}, {}}, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "pickmate (Pickmate) 4.2\n");

  testing::ProgramResult made =
      testing::runRealProgram({pickmate, {}, scratch.path(), "", testing::programDeadline, {}, {}}, {"new", "office"});
  ASSERT_EQ(made.status, 0) << made.output;
  for (const char* name : {"#PK.COM", "#TASK.COM", "#CANCEL.BAT", "@CMENU.PCL", "@C10@C01.BAT"}) {
    EXPECT_EQ(testing::readFile(scratch.path() / "office" / name),
              testing::readFile(root / "usr/share/pickmate" / name))
        << name;
  }
  // The builder, found in the root's libexec, builds the example.
  testing::ProgramResult built =
      testing::runRealProgram({pickmate, {}, scratch.path() / "office", "\r", testing::programDeadline, {}, {}}, {"build", "C"});
  EXPECT_EQ(built.status, 0) << built.output;
  EXPECT_TRUE(fs::exists(scratch.path() / "office/@CMENU.COM"));

  // Debian's own checker: not one error, warning or pedantic remark.
  if (std::system("command -v lintian >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "lintian is not installed (tools/install-dependencies.sh installs it): the package is not checked";
  }
  // Its home and temporary files in the scratch folder too.
  command = "HOME=. TMPDIR=. lintian --pedantic '" + package.string() + "' >lintian.out 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(status, 0) << testing::readFile(scratch.path() / "lintian.out");
  std::istringstream verdict(testing::readFile(scratch.path() / "lintian.out"));
  for (std::string line; std::getline(verdict, line);) {
    EXPECT_FALSE(line.starts_with("E: ") || line.starts_with("W: ") || line.starts_with("P: ")) << line;
  }
}

}  // namespace
}  // namespace pickmate
