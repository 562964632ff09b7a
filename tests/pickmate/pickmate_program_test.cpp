// The pickmate command of the build tree as a program of its own: its help
// and the help of each command, the usage errors with their status, and
// the names it writes in its messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "real_program.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// An empty status compares unequal to every number, so a run without one fails the EXPECT_EQ on
// it.
struct Streams {
  std::optional<int> status;
  std::string out, err;
};

class PickmateProgram : public ::testing::Test {
 protected:
  // Must come before the first run, which uses this folder as its current directory.
  void SetUp() override { fs::create_directory(work); }

  // Standard output and standard error apart, which the run's own output mixes.
  Streams pickmate(const std::vector<std::string>& arguments, std::vector<std::string> environment = {},
                   const std::string& keys = "") {
    std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" 2>'" + (scratch.path() / "stderr").string() + "'",
                                      PICKMATE_COMMAND_PATH};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    testing::ProgramResult run =
        testing::runRealProgram({"/bin/sh", environment, work, keys, testing::programDeadline, {}, {}}, shell);
    return {run.status, run.output, testing::readFile(scratch.path() / "stderr")};
  }

  // Reads the names out of the help itself, so a newly listed command is taken into the help
  // test's loop without a change here.
  std::vector<std::string> commandNames() {
    std::vector<std::string> names;
    std::istringstream help(pickmate({"--help"}).out);
    bool listed = false;
    for (std::string line; std::getline(help, line);) {
      if (line == "Commands:") {
        listed = true;
      } else if (listed && line.empty()) {
        // The first empty line after "Commands:" ends the list; what follows it is not read.
        break;
      } else if (listed && line.starts_with("  ") && line[2] != ' ') {
        // A command's line is indented by exactly two blanks; deeper ones are skipped. In "  build
        // ..." the next blank is at 7, so 7 - 2 = 5 characters are taken: "build". For a name
        // alone on its line the count is huge and substr stops at the end.
        names.push_back(line.substr(2, line.find(' ', 2) - 2));
      }
    }
    return names;
  }

  // Must stay above work, whose initializer calls scratch.path(): members are initialized in the
  // order they are declared.
  testing::ScratchDirectory scratch;
  const fs::path work = scratch.path() / "work";  // the current directory of every run
};

TEST_F(PickmateProgram, HelpListsEveryCommandSameHelpBothWays) {
  Streams help = pickmate({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: pickmate COMMAND [ARGUMENT]\n")) << help.out;
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(pickmate({"help"}).out, help.out);
  EXPECT_EQ(pickmate({"-h"}).out, help.out);

  std::vector<std::string> names = commandNames();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
            (std::set<std::string>{"new", "options", "build", "check", "run", "shot", "pack", "preview", "help"}))
      << help.out;
  for (const std::string& name : names) {
    Streams asked = pickmate({"help", name});
    EXPECT_EQ(asked.status, 0) << name;
    EXPECT_TRUE(asked.out.starts_with("Usage: pickmate " + name)) << asked.out;
    EXPECT_NE(asked.out.find("  -h, --help"), std::string::npos) << asked.out;
    // Read on an 80-column terminal, no line wraps.
    std::istringstream lines(asked.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << name << ": " << line;
    for (const std::vector<std::string>& same : {std::vector<std::string>{name, "--help"}, {name, "-h"}}) {
      Streams direct = pickmate(same);
      EXPECT_EQ(direct.status, 0) << name;
      EXPECT_EQ(direct.out, asked.out) << name;
    }
  }
  EXPECT_TRUE(fs::is_empty(work)) << "a help touches no file";
}

// A command's help names, of the programs pickmate hands jobs to, only the
// one it hands its own job to, and of pickmate's statuses only those it can give.
TEST_F(PickmateProgram, EachHelpNamesOnlyTheStatusesItCanGive) {
  struct Case {
    std::string command;
    std::set<std::string> programs;  // whose status may be the command's
    std::set<std::string> statuses;  // named, its own and those it tells of the other program
  };
  const std::vector<Case> cases = {
      {"new", {}, {"0", "1", "2"}},          {"options", {"options"}, {"0", "2"}},
      {"build", {"builder"}, {"0", "1", "2"}}, {"check", {"builder"}, {"0", "1", "2"}},
      {"run", {"DOSBox", "builder"}, {"1", "2"}}, {"shot", {}, {"0", "1", "2"}},
      {"preview", {}, {"0", "1", "2"}},      {"help", {}, {"0", "2"}},
      {"pack", {"builder"}, {"0", "1", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string help = pickmate({"help", c.command}).out;
    const std::size_t start = help.rfind("\nExit status");
    ASSERT_NE(start, std::string::npos) << help;
    std::string paragraph = help.substr(start + 1);
    std::replace(paragraph.begin(), paragraph.end(), '\n', ' ');
    std::set<std::string> programs, statuses;
    for (const char* program : {"builder", "options", "DOSBox"}) {
      if (paragraph.find(program) != std::string::npos) programs.insert(program);
    }
    // Each status is said as "N when" or "N for", or, for the help, as "0,".
    for (const char* status : {"0", "1", "2"}) {
      for (const char* before : {" ", "("}) {
        for (const char* after : {" when", " for", ","}) {
          if (paragraph.find(before + std::string(status) + after) != std::string::npos) statuses.insert(status);
        }
      }
    }
    EXPECT_EQ(programs, c.programs) << paragraph;
    EXPECT_EQ(statuses, c.statuses) << paragraph;
  }
}

TEST_F(PickmateProgram, VersionOnStandardOutput) {
  Streams version = pickmate({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "pickmate (Pickmate) 4.2\n");
}

struct UsageError {
  const char* name;
  std::vector<std::string> arguments;
  std::string problem;  // the first line on standard error
  std::string usage;    // the usage line that follows it
};

// Names a failing case by its arguments in gtest's output.
void PrintTo(const UsageError& error, std::ostream* out) {
  for (const std::string& word : error.arguments) *out << "'" << word << "' ";
}

// Takes WithParamInterface rather than TestWithParam, because the latter also derives from
// ::testing::Test and the class would then have that base twice.
class PickmateUsageError : public PickmateProgram, public ::testing::WithParamInterface<UsageError> {};

// Each is refused with status 2 before anything is made: no folder, no file.
TEST_P(PickmateUsageError, RefusedWithUsage) {
  const UsageError& error = GetParam();
  Streams refused = pickmate(error.arguments);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  std::istringstream lines(refused.err);
  std::string problem, usage, hint;
  std::getline(lines, problem);
  std::getline(lines, usage);
  std::getline(lines, hint);
  EXPECT_EQ(problem, error.problem);
  EXPECT_EQ(usage, error.usage);
  EXPECT_TRUE(hint.starts_with("See 'pickmate ")) << refused.err;
  EXPECT_TRUE(fs::is_empty(work)) << refused.err;
}

// Used where no known command has been reached yet; an error after a command's name shows that
// command's own usage.
const std::string topUsage = "Usage: pickmate COMMAND [ARGUMENT]";

INSTANTIATE_TEST_SUITE_P(
    , PickmateUsageError,
    ::testing::Values(
        UsageError{"unknown_command", {"frob"}, "pickmate: unknown command 'frob'", topUsage},
        UsageError{"unknown_option", {"--bogus"}, "pickmate: unknown option '--bogus'", topUsage},
        UsageError{"argument_after_help", {"--help", "x"}, "pickmate: unexpected argument 'x' after --help", topUsage},
        UsageError{"new_unknown_option", {"new", "-x"}, "pickmate new: unknown option '-x'", "Usage: pickmate new [OPTION]... DIR"},
        UsageError{"new_help_and_unknown",
                   {"new", "--help", "-x"},
                   "pickmate new: unknown option '-x'",
                   "Usage: pickmate new [OPTION]... DIR"},
        UsageError{
            "new_two_folders", {"new", "a", "b"}, "pickmate new: unexpected argument 'b'", "Usage: pickmate new [OPTION]... DIR"},
        UsageError{"new_no_folder",
                   {"new"},
                   "pickmate new: the folder to make is missing, e.g. 'pickmate new office'",
                   "Usage: pickmate new [OPTION]... DIR"},
        UsageError{"new_letter_no_letter",
                   {"new", "--letter", "LM", "lab"},
                   "pickmate new: 'LM' is no letter A to Z",
                   "Usage: pickmate new [OPTION]... DIR"},
        UsageError{"options_argument",
                   {"options", "x"},
                   "pickmate options: unexpected argument 'x'",
                   "Usage: pickmate options"},
        UsageError{"build_unknown_option",
                   {"build", "--fast"},
                   "pickmate build: unknown option '--fast'",
                   "Usage: pickmate build [OPTION]... [LETTER]"},
        UsageError{"build_two_letters",
                   {"build", "CC"},
                   "pickmate build: 'CC' is no letter A to Z nor a definition (@xMENU.PCL)",
                   "Usage: pickmate build [OPTION]... [LETTER]"},
        UsageError{"run_digit",
                   {"run", "7"},
                   "pickmate run: '7' is no letter A to Z nor a definition (@xMENU.PCL)",
                   "Usage: pickmate run [LETTER]"},
        UsageError{"run_dash_letter",
                   {"run", "--", "-C"},
                   "pickmate run: '-C' is no letter A to Z nor a definition (@xMENU.PCL)",
                   "Usage: pickmate run [LETTER]"},
        UsageError{"help_unknown_command",
                   {"help", "frob"},
                   "pickmate help: no command 'frob'; 'pickmate help' lists them",
                   "Usage: pickmate help [COMMAND]"},
        // A control byte in a refused word reaches the terminal as '?'.
        UsageError{"build_control_bytes",
                   {"build", "\x1b]0;owned\x07"},
                   "pickmate build: '?]0;owned?' is no letter A to Z nor a definition (@xMENU.PCL)",
                   "Usage: pickmate build [OPTION]... [LETTER]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickmateProgram, NoArgumentsGetTheHelpOnStderrStatus2) {
  Streams bare = pickmate({});
  EXPECT_EQ(bare.status, 2);
  EXPECT_EQ(bare.out, "");
  EXPECT_EQ(bare.err, pickmate({"--help"}).out);
}

// Without the "--" these words would ask for the help of new; with it, "--help" is the name of the
// folder.
TEST_F(PickmateProgram, AfterDoubleDashAFolderMayStartWithADash) {
  Streams made = pickmate({"new", "--", "--help"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(fs::exists(work / "--help/@CMENU.PCL"));
  EXPECT_TRUE(made.out.starts_with("--help is a menu directory now")) << made.out;
}

// The message of pickmate new ends with the commands to go on; pasted into
// a shell, its "cd" must reach the new folder whatever the folder's name.
// The steps the README's first menu takes after "pickmate new", one a line
// as typed there, without their comments.
std::vector<std::string> readmeStepsAfterNew() {
  std::istringstream readme(testing::readFile(fs::path(PICKMATE_SOURCE_DIR) / "README.md"));
  std::vector<std::string> steps;
  bool after = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.starts_with("    pickmate new ~/dos/office")) {
      after = true;
    } else if (after && line.empty()) {
      break;
    } else if (after) {
      line = line.substr(4, line.find('#') - 4);
      steps.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    }
  }
  return steps;
}

// The hint names the next steps as the README takes them, with the pickmate
// that ran: by its name when it is the one on PATH, else by its path.
TEST_F(PickmateProgram, NewHintFollowsTheReadmeWithThisPickmate) {
  const std::vector<std::string> readme = readmeStepsAfterNew();
  ASSERT_EQ(readme.size(), 5u);
  ASSERT_EQ(readme[0], "cd ~/dos/office");
  fs::create_directory(scratch.path() / "bin");
  fs::create_symlink(PICKMATE_COMMAND_PATH, scratch.path() / "bin/pickmate");
  const std::string elsewhere = fs::canonical(PICKMATE_COMMAND_PATH).string();
  const std::vector<std::pair<std::string, std::string>> paths = {
      {"/usr/bin:/bin", elsewhere}, {(scratch.path() / "bin").string() + ":/usr/bin:/bin", "pickmate"}};
  for (const auto& [path, typed] : paths) {
    SCOPED_TRACE(path);
    const std::string folder = typed == "pickmate" ? "office" : "other";
    Streams made = pickmate({"new", folder}, {"PATH=" + path});
    ASSERT_EQ(made.status, 0) << made.err;
    std::vector<std::string> hint;
    std::istringstream lines(made.out);
    std::getline(lines, hint.emplace_back());
    for (std::string line; std::getline(lines, line);) hint.push_back(line.substr(line.find_first_not_of(' ', 5)));
    ASSERT_EQ(hint.size(), 1 + readme.size()) << made.out;
    EXPECT_EQ(hint[1], "cd " + folder);
    for (std::size_t i = 1; i < readme.size(); ++i) {
      std::string expected = readme[i];
      if (expected.starts_with("pickmate ")) expected.replace(0, 8, typed);
      EXPECT_EQ(hint[1 + i], expected) << made.out;
    }
  }
}

TEST_F(PickmateProgram, TheSuggestedCdReachesTheNewFolder) {
  struct Case {
    std::vector<std::string> words;
    std::string folder;  // where the new folder is, from where pickmate was given
  };
  std::vector<Case> cases;
  for (std::string folder : {"office", "my menus/Office 2", "it's here", "a;b&c", "$HOME", "-dir"}) {
    cases.push_back({{"new", "--", folder}, folder});
  }
  // Made in the folder -C names, which the cd must pass through too.
  fs::create_directories(work / "menus/it's");
  cases.push_back({{"-C", "menus", "new", "office"}, "menus/office"});
  cases.push_back({{"-C", "menus", "new", "-C", "it's", "annex"}, "menus/it's/annex"});
  for (const auto& [words, folder] : cases) {
    SCOPED_TRACE(folder);
    Streams made = pickmate(words);
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out.find(folder + " is a menu directory now"), 0u) << made.out;
    const std::string before = "Next: ";
    const std::size_t start = made.out.find(before), end = made.out.find('\n', start);
    ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << made.out;
    const std::string cd = made.out.substr(start + before.size(), end - start - before.size());
    testing::ProgramResult shell =
        testing::runRealProgram({"/bin/sh", {}, work, "", testing::programDeadline, {}, {}}, {"-c", cd + " && pwd"});
    EXPECT_EQ(shell.status, 0) << cd;
    EXPECT_EQ(shell.output, (fs::canonical(work) / folder).string() + "\n") << cd;
  }
}

// Under another letter the example is that menu system's throughout: its
// files, the menu its Set Options choice goes back to, and the builder's
// knowledge that this batch file was shipped and never edited.
TEST_F(PickmateProgram, NewUnderALetterLaysOutNothingOfC) {
  Streams made = pickmate({"new", "--letter", "l", "lab"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(made.out.starts_with("lab is a menu directory now: #PK.COM, #TASK.COM, #CANCEL.BAT, @LMENU.PCL, "
                                   "@L10@L01.BAT.\n")) << made.out;
  EXPECT_NE(made.out.find("$EDITOR @LMENU.PCL\n"), std::string::npos) << made.out;
  EXPECT_NE(made.out.find(" build L\n"), std::string::npos) << made.out;
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(work / "lab")) {
    names.insert(entry.path().filename().string());
    EXPECT_EQ(testing::readFile(entry.path()).find("@C"), std::string::npos) << entry.path();
  }
  EXPECT_EQ(names, (std::set<std::string>{"#PK.COM", "#TASK.COM", "#CANCEL.BAT", "@LMENU.PCL", "@L10@L01.BAT"}));
  const std::string setOptions = testing::readFile(work / "lab/@L10@L01.BAT");
  EXPECT_NE(setOptions.find("\r\nCall @LMENU F10\r\n"), std::string::npos) << setOptions;

  // Built alone, as the one definition there; its Set Options choice gone, the shipped file goes with it.
  Streams built = pickmate({"-C", "lab", "build", "--batch"});
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_TRUE(fs::exists(work / "lab/@LMENU.COM"));
  EXPECT_EQ(testing::readFile(work / "lab/@L10@L01.BAT"), setOptions) << "the builder keeps the shipped file";
  testing::writeFile(work / "lab/@LMENU.PCL", "F01=Letters\r\n");
  Streams rebuilt = pickmate({"-C", "lab", "build", "--batch", "L"});
  ASSERT_EQ(rebuilt.status, 0) << rebuilt.err;
  EXPECT_NE(rebuilt.err.find("@L10@L01.BAT: note: Set Options batch file as pickmate new ships it"), std::string::npos)
      << rebuilt.err;
  EXPECT_FALSE(fs::exists(work / "lab/@L10@L01.BAT"));
}

// pickmate options ends with one line naming the files and the values the
// options program wrote; when that program wrote nothing, no such line.
TEST_F(PickmateProgram, OptionsEndsNamingWhatItWrote) {
  Streams written = pickmate({"options"}, {}, "edit\rl\r");
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_TRUE(written.out.ends_with("\npickmate: wrote #OPT.BAT with PFIX @L and editor EDIT, and @LCANCEL.BAT\n"))
      << written.out;
  EXPECT_TRUE(fs::exists(work / "#OPT.BAT") && fs::exists(work / "@LCANCEL.BAT"));

  fs::remove(work / "#OPT.BAT");
  Streams cut = pickmate({"options"}, {}, "edit\r");  // the input ends before the prefix
  EXPECT_EQ(cut.status, 130);
  EXPECT_EQ(cut.out.find("pickmate: wrote"), std::string::npos) << cut.out;
  EXPECT_FALSE(fs::exists(work / "#OPT.BAT"));
}

// Newlines are allowed, since messages end in them. The cast matters where char is signed: bytes
// from 128 up, as in UTF-8 names, would be negative and count as below 32.
bool holdsControlByte(const std::string& text) {
  for (char byte : text) {
    if ((static_cast<unsigned char>(byte) < 32 && byte != '\n') || byte == 127) return true;
  }
  return false;
}

// A folder named to drive the terminal (set its title, clear it) is made as
// named; the messages that name it show '?' for each control byte.
TEST_F(PickmateProgram, ControlBytesInNamesShowAsQuestionMarks) {
  const std::string hostile = "office\x1b]0;owned\x07\x1b[2J\x7f";
  Streams made = pickmate({"new", hostile});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(fs::exists(work / hostile / "#PK.COM"));
  EXPECT_FALSE(holdsControlByte(made.out)) << made.out;
  EXPECT_NE(made.out.find("office?]0;owned??[2J? is a menu directory now"), std::string::npos) << made.out;

  Streams again = pickmate({"new", hostile});
  EXPECT_EQ(again.status, 1);
  EXPECT_FALSE(holdsControlByte(again.err)) << again.err;
  EXPECT_NE(again.err.find("office?]0;owned??[2J? already holds a menu system"), std::string::npos) << again.err;

  testing::writeFile(work / "file\x1b[2J", "");
  Streams notFolder = pickmate({"new", "file\x1b[2J"});
  EXPECT_EQ(notFolder.status, 1);
  EXPECT_EQ(notFolder.err, "pickmate: file?[2J exists and is no folder\n");

  Streams badPrefix = pickmate({"run"}, {"PFIX=@\x1b[2J"});
  EXPECT_EQ(badPrefix.status, 1);
  EXPECT_FALSE(holdsControlByte(badPrefix.err)) << badPrefix.err;
}

TEST_F(PickmateProgram, RefusalsOfTheMenuSystemMeantAreStatus1) {
  Streams none = pickmate({"build"});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("no definition (@xMENU.PCL) in this directory"), std::string::npos) << none.err;
  testing::writeFile(work / "@cmenu.pcl", "");
  testing::writeFile(work / "@DMENU.PCL", "");
  Streams two = pickmate({"run"});
  EXPECT_EQ(two.status, 1);
  EXPECT_EQ(two.err, "pickmate: menu systems C, D are here: say which one, e.g. 'pickmate run C'\n");
  // A system with no definition here: no build would help, so the commands
  // say so, with the systems that are here.
  const std::vector<std::vector<std::string>> forSystemE = {
      {"build", "e"}, {"build", "--batch", "e"}, {"check", "e"},          {"preview", "e"},
      {"run", "e"},   {"shot", "e", "-o", "e.png"}, {"shot", "--all", "e", "-o", "pictures"},
      {"pack", "e", "-o", "stick/"}};
  for (const std::vector<std::string>& arguments : forSystemE) {
    SCOPED_TRACE(arguments[0] + " " + arguments[1]);
    Streams undefined = pickmate(arguments);
    EXPECT_EQ(undefined.status, 1);
    EXPECT_EQ(undefined.err, "pickmate: there is no @EMENU.PCL here; menu systems here: C, D\n");
  }
  Streams undefinedByPfix = pickmate({"check"}, {"PFIX=@E"});
  EXPECT_EQ(undefinedByPfix.err, "pickmate: there is no @EMENU.PCL here; menu systems here: C, D\n");
  // With its definition, a build is what is missing.
  Streams notBuilt = pickmate({"preview", "d"});
  EXPECT_EQ(notBuilt.status, 1);
  EXPECT_EQ(notBuilt.err, "pickmate: @DMENU.COM is not built yet: 'pickmate build d' first\n");

  // Told to work elsewhere, the command suggested works from where it was typed.
  fs::create_directories(work / "my office");
  testing::writeFile(work / "my office" / "@CMENU.PCL", "");
  testing::writeFile(work / "my office" / "@DMENU.PCL", "");
  Streams twoThere = pickmate({"-C", "my office", "run"});
  EXPECT_EQ(twoThere.err,
            "pickmate: menu systems C, D are here: say which one, e.g. 'pickmate -C 'my office/' run C'\n");
  Streams notBuiltThere = pickmate({"preview", "-C", "my office", "d"});
  EXPECT_EQ(notBuiltThere.err, "pickmate: @DMENU.COM is not built yet: 'pickmate -C 'my office/' build d' first\n");
}

}  // namespace
}  // namespace pickmate
