// cmake --install of this build into a scratch prefix, then the whole job
// of a menu directory through the installed pickmate command: new, options,
// build and run (with a stand-in dosbox that records its arguments).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sstream>

#include "expected_texts.h"
#include "failure.h"
#include "menu_fixture.h"
#include "real_program.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class InstalledPickmate : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string command = std::string("'") + PICKMATE_CMAKE_COMMAND + "' --install '" + PICKMATE_BUILD_DIR +
                          "' --prefix '" + prefix.string() + "' >install.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << testing::readFile(scratch.path() / "install.log");
    fs::create_directory(tools);
  }

  testing::ProgramResult pickmate(const std::vector<std::string>& arguments, const fs::path& directory,
                                  const std::string& keys = "", std::vector<std::string> environment = {}) {
    environment.push_back("PATH=" + tools.string());
    if (!withoutDisplay) environment.push_back("DISPLAY=:0");
    return testing::runRealProgram({(prefix / "bin/pickmate").string(), environment, directory, keys, testing::programDeadline, {}, {}},
                                   arguments);
  }

  bool withoutDisplay = false;  // as on a server: DOSBox would have no window
  testing::ScratchDirectory scratch;
  const fs::path prefix = scratch.path() / "usr";
  const fs::path share = prefix / "share/pickmate";
  const fs::path tools = scratch.path() / "tools";  // the PATH of every run
};

TEST_F(InstalledPickmate, BinLibexecAndShareHoldTheirParts) {
  std::vector<std::string> bin;
  for (const auto& entry : fs::directory_iterator(prefix / "bin")) bin.push_back(entry.path().filename().string());
  EXPECT_EQ(bin, std::vector<std::string>{"pickmate"});
  for (const char* program : {"bin/pickmate", "libexec/pickmate/builder", "libexec/pickmate/options"}) {
    EXPECT_EQ(fs::status(prefix / program).permissions() & fs::perms::owner_exec, fs::perms::owner_exec) << program;
  }
  EXPECT_EQ(testing::readFile(share / "#PK.COM"), testing::readFile(fs::path(PICKMATE_BUILD_DIR) / "dos/pk.com"));
  EXPECT_EQ(testing::readFile(share / "#TASK.COM"), testing::readFile(fs::path(PICKMATE_BUILD_DIR) / "dos/task.com"));
  EXPECT_TRUE(fs::exists(share / "#CANCEL.BAT"));
  EXPECT_TRUE(fs::exists(share / "@CMENU.PCL"));
}

TEST_F(InstalledPickmate, NewLaysOutAFolderButNotOverAMenu) {
  const fs::path menu = scratch.path() / "dos/office";  // the parent does not exist yet
  testing::ProgramResult made = pickmate({"new", menu.string()}, scratch.path());
  ASSERT_EQ(made.status, 0) << made.output;
  testing::FileTree expected;
  for (const char* name : {"#CANCEL.BAT", "#PK.COM", "#TASK.COM", "@C10@C01.BAT", "@CMENU.PCL"}) {
    expected.emplace_back(name, testing::readFile(share / name));
  }
  EXPECT_EQ(testing::snapshot(menu), expected);

  testing::writeFile(menu / "@CMENU.PCL", "TITLE=Mine\r\n");
  testing::ProgramResult again = pickmate({"new", menu.string()}, scratch.path());
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.errors.find("already holds a menu system"), std::string::npos) << again.errors;
  EXPECT_EQ(testing::readFile(menu / "@CMENU.PCL"), "TITLE=Mine\r\n") << "nothing changed";

  const fs::path other = scratch.path() / "other";
  fs::create_directory(other);
  testing::writeFile(other / "@zmenu.com", "built");
  EXPECT_EQ(pickmate({"new", other.string()}, scratch.path()).status, 1) << "a menu program in any case";
  EXPECT_EQ(testing::snapshot(other).size(), 1u);

  // The user's own batch file for the example's Set Options choice is no menu system, and it stays.
  const fs::path kept = scratch.path() / "kept";
  fs::create_directory(kept);
  testing::writeFile(kept / "@c10@c01.bat", "Echo mine\r\n");
  ASSERT_EQ(pickmate({"new", kept.string()}, scratch.path()).status, 0);
  EXPECT_EQ(testing::readFile(kept / "@c10@c01.bat"), "Echo mine\r\n");
  EXPECT_FALSE(fs::exists(kept / "@C10@C01.BAT")) << "no second file that DOS would see under the same name";
  EXPECT_EQ(testing::snapshot(kept).size(), 5u);

  EXPECT_EQ(pickmate({"new"}, scratch.path()).status, 2);
  EXPECT_EQ(pickmate({"new", "a", "b"}, scratch.path()).status, 2);
  EXPECT_FALSE(fs::exists(scratch.path() / "a"));
}

// The build tree's pickmate finds the same programs and files under the tree's own names.
TEST_F(InstalledPickmate, FromTheBuildTreeNewLaysOutTheSameFiles) {
  const fs::path installed = scratch.path() / "installed", built = scratch.path() / "built";
  ASSERT_EQ(pickmate({"new", installed.string()}, scratch.path()).status, 0);
  testing::ProgramResult run = testing::runRealProgram(
      {(fs::path(PICKMATE_BUILD_DIR) / "pickmate/pickmate").string(), {}, scratch.path(), "", testing::programDeadline, {}, {}},
      {"new", built.string()});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(testing::snapshot(built), testing::snapshot(installed));
}

TEST_F(InstalledPickmate, OptionsAndBuildWorkInTheCurrentFolder) {
  const fs::path menu = scratch.path() / "office";
  ASSERT_EQ(pickmate({"new", menu.string()}, scratch.path()).status, 0);

  testing::ProgramResult options = pickmate({"options"}, menu, "EDLIN\rC\r");
  ASSERT_EQ(options.status, 0) << options.output;
  EXPECT_TRUE(fs::exists(menu / "#OPT.BAT"));
  EXPECT_TRUE(fs::exists(menu / "@CCANCEL.BAT"));

  // Without a letter: the one definition in the directory. Output to a
  // file: no screen, no pause, and no error to list.
  testing::ProgramResult build = pickmate({"build"}, menu);
  ASSERT_EQ(build.status, 0) << build.errors;
  EXPECT_EQ(build.output, "");
  EXPECT_EQ(build.errors, "");
  EXPECT_TRUE(fs::exists(menu / "@CMENU.COM"));
  EXPECT_TRUE(fs::exists(menu / "@C01.BAT"));

  // A lower-case letter given, another PFIX exported: the letter wins, the names are upper case.
  testing::writeFile(menu / "@dmenu.pcl", testing::smallDefinition);
  testing::ProgramResult lower = pickmate({"build", "d"}, menu, "\r", {"PFIX=@C"});
  ASSERT_EQ(lower.status, 0) << lower.output;
  for (const char* made : {"@DMENU.COM", "@D01.BAT", "@D03@D01.BAT"}) EXPECT_TRUE(fs::exists(menu / made)) << made;

  testing::ProgramResult which = pickmate({"build"}, menu);
  EXPECT_EQ(which.status, 1);
  EXPECT_NE(which.errors.find("menu systems C, D are here: say which one"), std::string::npos) << which.errors;
  fs::remove(menu / "@DMENU.COM");
  testing::ProgramResult exported = pickmate({"build"}, menu, "", {"PFIX=@D"});
  EXPECT_EQ(exported.status, 0) << exported.errors;
  EXPECT_TRUE(fs::exists(menu / "@DMENU.COM"));

  // The bare builder keeps its screen and pause wherever its output goes.
  testing::ProgramResult direct = testing::runRealProgram(
      {(prefix / "libexec/pickmate/builder").string(), {"PFIX=@C"}, menu, "", testing::programDeadline, {}, {}});
  EXPECT_EQ(direct.status, exitStatus::jobDone) << direct.output;
  EXPECT_EQ(direct.lastLine(), testing::pausePrompt);

  EXPECT_EQ(pickmate({"build", "CC"}, menu).status, 2);
  EXPECT_EQ(pickmate({"build", "@"}, menu).status, 2);
}

TEST_F(InstalledPickmate, RunStartsTheMenuInDosBoxFromDriveC) {
  const fs::path menu = scratch.path() / "office";
  ASSERT_EQ(pickmate({"new", menu.string()}, scratch.path()).status, 0);

  // Without a definition there is nothing to build first.
  fs::remove(menu / "@CMENU.PCL");
  testing::ProgramResult missing = pickmate({"run", "C"}, menu);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.errors,
            "pickmate: there is no @CMENU.PCL here, nor any other definition; start one with 'pickmate new DIR'\n");
  testing::writeFile(menu / "@CMENU.PCL", testing::smallDefinition);
  ASSERT_EQ(pickmate({"build"}, menu).status, 0);

  testing::ProgramResult noDosBox = pickmate({"run"}, menu);
  EXPECT_EQ(noDosBox.status, 1);
  EXPECT_NE(noDosBox.errors.find("no 'dosbox' on PATH"), std::string::npos) << noDosBox.errors;

  // A stand-in that records its arguments one a line and ends with a status of its own.
  testing::writeFile(tools / "dosbox", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                           (scratch.path() / "dosbox.args").string() + "'\nexit 7\n");
  fs::permissions(tools / "dosbox", fs::perms::owner_all);
  testing::ProgramResult run = pickmate({"run", "c"}, menu);
  EXPECT_EQ(run.status, 7) << "DOSBox's own exit status";
  const std::string arguments = testing::readFile(scratch.path() / "dosbox.args");
  // First the configuration of pickmate's making, which keeps DOSBox from writing one into the home folder.
  const std::string configuration = "-conf\n", mountStart = "/pickmate.conf\n-c\nmount c \"",
                    mountEnd = "\"\n-c\nc:\n-c\nset PFIX=@C\n-c\ncall @CMENU\n";
  EXPECT_TRUE(arguments.starts_with(configuration) && arguments.find(mountStart) != std::string::npos &&
              arguments.ends_with(mountEnd))
      << arguments;
}

// On a server with no display DOSBox would draw in the terminal, or never
// end through a pipe: run says so and names the commands that show the menu.
TEST_F(InstalledPickmate, RunWithoutADisplayPointsToPreview) {
  const fs::path menu = scratch.path() / "office";
  ASSERT_EQ(pickmate({"new", menu.string()}, scratch.path()).status, 0);
  ASSERT_EQ(pickmate({"build"}, menu, "\r").status, 0);
  const fs::path started = scratch.path() / "dosbox.started";
  testing::writeFile(tools / "dosbox", "#!/bin/sh\n: > '" + started.string() + "'\nexit 0\n");
  fs::permissions(tools / "dosbox", fs::perms::owner_all);

  withoutDisplay = true;
  testing::ProgramResult headless = pickmate({"run"}, menu);
  EXPECT_EQ(headless.status, 1);
  EXPECT_NE(headless.errors.find("DOSBox needs a display"), std::string::npos) << headless.errors;
  EXPECT_NE(headless.errors.find("'pickmate preview C' shows the menu in this terminal"), std::string::npos)
      << headless.errors;
  EXPECT_FALSE(fs::exists(started)) << "DOSBox was started without a display";

  // A video driver the user names (as the DOS tests name "dummy") is a choice.
  testing::ProgramResult chosen = pickmate({"run"}, menu, "", {"SDL_VIDEODRIVER=dummy"});
  EXPECT_EQ(chosen.status, 0) << chosen.errors;
  EXPECT_TRUE(fs::exists(started));
}

// DOSBox expands "%" in its arguments, so a folder whose path holds one
// would mount another folder; a path of 240 characters or more overruns its
// buffer. It gets a short private link to the folder instead, removed after
// the run, and pickmate says which folder that is.
TEST_F(InstalledPickmate, RunGivesDosBoxAPrivateLinkToTheFolder) {
  const fs::path record = scratch.path() / "record";
  testing::writeFile(tools / "dosbox",
                     "#!/bin/sh\n"
                     "for a; do case $a in 'mount c '*) mount=${a#mount c \\\"}; mount=${mount%\\\"} ;; esac; done\n"
                     "{ printf '%s\\n' \"$mount\"; cd \"$mount\" && pwd -P; /bin/ls -ld \"${mount%/*}\"; } > '" +
                         record.string() + "'\nexit 0\n");
  fs::permissions(tools / "dosbox", fs::perms::owner_all);
  const fs::path deep = scratch.path() / std::string(120, 'd') / std::string(120, 'e') / "office";
  // The link goes to TMPDIR, unless DOSBox would expand it or it is long.
  const fs::path usableTemporary = scratch.path() / "tmp", oddTemporary = scratch.path() / "t%TMP%";
  fs::create_directories(usableTemporary);
  fs::create_directories(oddTemporary);
  const std::pair<fs::path, fs::path> cases[] = {{scratch.path() / "100%" / "%PATH%", oddTemporary},
                                                 {deep, usableTemporary}};
  for (const auto& [menu, temporary] : cases) {
    SCOPED_TRACE(menu.string());
    fs::create_directories(menu.parent_path());
    ASSERT_EQ(pickmate({"new", menu.string()}, scratch.path()).status, 0);
    ASSERT_EQ(pickmate({"build"}, menu, "\r").status, 0);

    testing::ProgramResult run = pickmate({"run"}, menu, "", {"TMPDIR=" + temporary.string()});

    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> lines;
    std::istringstream recorded(testing::readFile(record));
    for (std::string line; std::getline(recorded, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << testing::readFile(record) << run.output;
    const std::string& mounted = lines[0];
    EXPECT_EQ(mounted.find_first_of("%\""), std::string::npos) << mounted;
    const fs::path base = temporary == usableTemporary ? usableTemporary : fs::path("/tmp");
    EXPECT_TRUE(mounted.starts_with((base / "pickmate-").string())) << mounted;
    EXPECT_LT(mounted.size(), 100u) << mounted;
    EXPECT_EQ(lines[1], fs::canonical(menu).string()) << "the link leads to the folder";
    EXPECT_TRUE(lines[2].starts_with("drwx------")) << "only this user enters the link's folder: " << lines[2];
    EXPECT_FALSE(fs::exists(fs::symlink_status(mounted))) << "removed after the run";
    EXPECT_FALSE(fs::exists(fs::path(mounted).parent_path()));
    EXPECT_NE(run.output.find("pickmate: DOSBox mounts " + fs::canonical(menu).string() + " as C:"), std::string::npos);
  }
}

// TMPDIR comes from the environment: pickmate shows it as it shows a file
// name (a control byte as "?"), and one that cannot hold the link is named,
// with why, and the link goes in /tmp instead.
TEST_F(InstalledPickmate, RunShowsTmpdirSafelyAndItsFallBack) {
  const fs::path menu = scratch.path() / "office", record = scratch.path() / "record";
  ASSERT_EQ(pickmate({"new", menu.string()}, scratch.path()).status, 0);
  ASSERT_EQ(pickmate({"build"}, menu, "\r").status, 0);
  testing::writeFile(tools / "dosbox", "#!/bin/sh\nmount=${2#mount c \\\"}; printf '%s' \"${mount%\\\"}\" > '" +
                                           record.string() + "'\n");
  fs::permissions(tools / "dosbox", fs::perms::owner_all);
  const fs::path long70 = scratch.path() / std::string(70 - scratch.path().string().size() - 1, 'l');
  const fs::path owned = scratch.path() / "t\x1b]2;owned\x07";
  fs::create_directory(long70);
  fs::create_directory(owned);
  struct Case {
    std::string temporary, shown, refusal;  // no refusal: the link goes in TMPDIR
  };
  const Case cases[] = {
      {owned.string(), (scratch.path() / "t?]2;owned?").string(), ""},
      {"tmp", "tmp", "is no absolute path"},
      {long70.string(), long70.string(), "is longer than the 64 characters DOSBox takes"},
      {(scratch.path() / "missing").string(), (scratch.path() / "missing").string(),
       "cannot hold a temporary directory: No such file or directory"},
  };
  for (const Case& given : cases) {
    SCOPED_TRACE(given.shown);
    testing::ProgramResult run = pickmate({"run"}, menu, "", {"TMPDIR=" + given.temporary});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ((run.output + run.errors).find('\x1b'), std::string::npos) << "no byte of TMPDIR drives the terminal";
    const std::string mounted = testing::readFile(record);
    if (given.refusal.empty()) {
      EXPECT_EQ(run.errors, "");
      EXPECT_TRUE(mounted.starts_with(given.temporary + "/pickmate-")) << mounted;
      EXPECT_NE(run.output.find("(through " + given.shown + "/pickmate-"), std::string::npos) << run.output;
    } else {
      EXPECT_EQ(run.errors, "pickmate: TMPDIR " + given.shown + " " + given.refusal +
                                "; the link to the folder goes in /tmp instead\n");
      EXPECT_TRUE(mounted.starts_with("/tmp/pickmate-")) << mounted;
    }
  }
}

// Stopped from outside while DOSBox runs, pickmate passes the signal on and
// still removes the link.
TEST_F(InstalledPickmate, RunPassesSigtermOnAndRemovesTheLink) {
  const fs::path menu = scratch.path() / "office", record = scratch.path() / "record";
  ASSERT_EQ(pickmate({"new", menu.string()}, scratch.path()).status, 0);
  ASSERT_EQ(pickmate({"build"}, menu, "\r").status, 0);
  testing::writeFile(tools / "dosbox", "#!/bin/sh\nmount=${2#mount c \\\"}; mount=${mount%\\\"}\n"
                                       "printf '%s' \"$mount\" > '" + record.string() + "'\n"
                                       "echo DOSBox is up\nexec /bin/sleep 20\n");
  fs::permissions(tools / "dosbox", fs::perms::owner_all);
  std::vector<std::string> environment{"PATH=" + tools.string(), "DISPLAY=:0"};
  testing::ProgramResult run =
      testing::runRealProgram({(prefix / "bin/pickmate").string(), environment, menu, "", testing::programDeadline, {}, {}}, {"run"},
                              {SIGTERM, "DOSBox is up"});
  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.status, 128 + SIGTERM) << "DOSBox's end, passed on: " << run.output;
  const fs::path mounted = testing::readFile(record);
  EXPECT_FALSE(mounted.empty());
  EXPECT_FALSE(fs::exists(fs::symlink_status(mounted)));
  EXPECT_FALSE(fs::exists(mounted.parent_path()));
}

TEST_F(InstalledPickmate, HelpVersionAndUnknownArguments) {
  testing::ProgramResult help = pickmate({"--help"}, scratch.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.output.starts_with("Usage: pickmate COMMAND [ARGUMENT]\n")) << help.output;
  testing::ProgramResult version = pickmate({"--version"}, scratch.path());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "pickmate (Pickmate) 4.2\n");
  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"frob"}, {"--help", "x"}, {"options", "x"}, {"run", "7"}, {}}) {
    testing::ProgramResult refused = pickmate(wrong, scratch.path());
    EXPECT_EQ(refused.status, 2) << refused.output;
  }
  EXPECT_EQ(pickmate({"frob"}, scratch.path()).errors,
            "pickmate: unknown command 'frob'\nUsage: pickmate COMMAND [ARGUMENT]\nSee 'pickmate --help'.\n");
}

}  // namespace
}  // namespace pickmate
