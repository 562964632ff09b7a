// The manual page as man renders it, and the bash completion as bash runs
// it: both against the pickmate of the build tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "pty_terminal.h"
#include "real_program.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string searchPath = "/usr/local/bin:/usr/bin:/bin";

// The page as man shows it on an 80-column terminal; its warnings in the scratch folder's "warnings".
testing::ProgramResult renderedPage(const testing::ScratchDirectory& scratch) {
  // man keeps its own files under HOME and may want a pager: both kept to the scratch folder.
  const std::vector<std::string> environment = {"PATH=" + searchPath, "HOME=" + scratch.path().string(), "MANPAGER=cat",
                                                "MANWIDTH=80", "LANG=C.UTF-8"};
  return testing::runRealProgram({"/bin/sh", environment, scratch.path(), "", testing::programDeadline, {}, {}},
                                 {"-c", "man --warnings -l -P cat \"$0\" 2>warnings", PICKMATE_MAN_PAGE});
}

// The lines of one section of the rendered page, without the page's indent.
std::vector<std::string> sectionLines(const std::string& page, const std::string& heading) {
  std::vector<std::string> lines;
  std::istringstream text(page);
  bool inside = false;
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line[0] != ' ') {
      inside = line == heading;
    } else if (inside) {
      lines.push_back(line.size() > 7 ? line.substr(7) : "");
    }
  }
  return lines;
}

TEST(ManualPage, RendersWithoutWarningsAndTellsEveryCommand) {
  testing::ScratchDirectory scratch;
  testing::ProgramResult page = renderedPage(scratch);
  ASSERT_EQ(page.status, 0) << page.output;
  EXPECT_EQ(testing::readFile(scratch.path() / "warnings"), "");
  EXPECT_NE(page.output.find("pickmate - build menu systems for MS-DOS PCs"), std::string::npos) << page.output;
  for (const char* heading : {"SYNOPSIS", "DESCRIPTION", "COMMANDS", "ENVIRONMENT", "FILES", "EXIT STATUS"}) {
    EXPECT_NE(page.output.find("\n" + std::string(heading) + "\n"), std::string::npos) << heading;
  }
  for (const char* command : {"new [OPTION]... DIR", "options", "build [OPTION]... [LETTER]", "check [OPTION]... [LETTER]",
                              "run [LETTER]", "help [COMMAND]"}) {
    EXPECT_NE(page.output.find("\n   pickmate " + std::string(command) + "\n"), std::string::npos) << command;
  }
  // A minus written for roff as "\-" shows as a plain "-", never dropped.
  EXPECT_NE(page.output.find("pickmate new -- -dir"), std::string::npos) << page.output;
}

// Every status of the README's tables is a term of the page's EXIT STATUS.
TEST(ManualPage, ExitStatusesAreTheReadmes) {
  testing::ScratchDirectory scratch;
  testing::ProgramResult page = renderedPage(scratch);
  ASSERT_EQ(page.status, 0) << page.output;
  const std::vector<std::string> shown = sectionLines(page.output, "EXIT STATUS");
  std::istringstream readme(testing::readFile(fs::path(PICKMATE_SOURCE_DIR) / "README.md"));
  bool inside = false;
  int rows = 0;
  for (std::string line; std::getline(readme, line);) {
    if (line.starts_with("## ")) inside = line == "## Exit status";
    if (!inside || !line.starts_with("| ") || line.starts_with("| status ")) continue;
    const std::string status = line.substr(2, line.find(" |", 2) - 2);
    ++rows;
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const std::string& term) {
      return term == status || term.starts_with(status + "  ");
    })) << status;
  }
  EXPECT_GE(rows, 9) << "the README's two tables";
}

// Each "$ " line of EXAMPLES is typed, in turn, into one shell in a fresh
// folder, with the pickmate of the build tree on PATH; what each writes, on
// either stream, must be the lines the page shows below it.
TEST(ManualPage, ExamplesDoWhatTheySay) {
  testing::ScratchDirectory scratch;
  testing::ProgramResult page = renderedPage(scratch);
  ASSERT_EQ(page.status, 0) << page.output;
  std::vector<std::string> commands, expected;
  bool inBlock = false;
  for (const std::string& line : sectionLines(page.output, "EXAMPLES")) {
    if (line.starts_with("$ ")) {
      commands.push_back(line.substr(2));
      expected.emplace_back();
      inBlock = true;
    } else if (line.empty()) {
      inBlock = false;
    } else if (inBlock) {
      expected.back() += line + "\n";
    }
  }
  ASSERT_GE(commands.size(), 5u) << page.output;
  // A marker before each command keeps the status of the one before it, for "echo $?".
  std::string script = "mark() { status=$?; echo \"@@@ $1\"; return $status; }\nexec 2>&1\n";
  for (std::size_t i = 0; i < commands.size(); ++i) script += "mark " + std::to_string(i) + "\n" + commands[i] + "\n";
  script += "mark end\n";
  fs::create_directory(scratch.path() / "home");
  const std::string commandFolder = fs::path(PICKMATE_COMMAND_PATH).parent_path().string();
  testing::ProgramResult run = testing::runRealProgram(
      {"/bin/bash", {"PATH=" + commandFolder + ":" + searchPath, "HOME=" + (scratch.path() / "home").string(),
                     "LANG=C.UTF-8"}, scratch.path() / "home", "", 60s, {}, {}},
      {"--norc", "--noprofile", "-c", script});
  ASSERT_FALSE(run.timedOut) << run.output;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const std::string from = "@@@ " + std::to_string(i) + "\n";
    const std::string to = "@@@ " + (i + 1 < commands.size() ? std::to_string(i + 1) : std::string("end")) + "\n";
    const std::size_t start = run.output.find(from), end = run.output.find(to);
    ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << run.output;
    EXPECT_EQ(run.output.substr(start + from.size(), end - start - from.size()), expected[i]) << "$ " << commands[i];
  }
}

struct Completion {
  const char* name;
  std::vector<std::string> words;     // the last is the word being completed
  std::vector<std::string> expected;  // the completions, in any order
};

void PrintTo(const Completion& completion, std::ostream* out) {
  for (const std::string& word : completion.words) *out << "'" << word << "' ";
}

// The folder every case completes in: the definitions of menu systems C (in
// lower case) and D, a backup, a folder, and names made to glob or to run a
// command if the completion ever expanded one: none of them is a definition.
const std::vector<std::string> folderFiles = {
    "@cmenu.pcl", "@DMENU.PCL", "@EMENU.BAK", "@*MENU.PCL", "@$MENU.PCL", "@[MENU.PCL", "@`MENU.PCL",
    "@1MENU.PCL", "@\xC3\xA9MENU.PCL", "@ABMENU.PCL", "$(${BASH}<X)", "X", "`touch PWNED-backquote`",
    "$(touch PWNED-dollar)", "$(id>pwned-lower)", "a\nb", "* star"};

std::vector<std::string> everyName() {
  std::vector<std::string> names = folderFiles;
  names.insert(names.end(), {"office", "sub"});
  return names;
}

std::vector<std::string> sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

class BashCompletion : public ::testing::TestWithParam<Completion> {};

// Nothing in the folder runs, only letters are offered where a letter is
// meant, and file names are offered whole, as they are.
TEST_P(BashCompletion, Completes) {
  testing::ScratchDirectory scratch;
  for (const std::string& name : folderFiles) testing::writeFile(scratch.path() / name, "");
  // What "$(${BASH}<X)" would run.
  testing::writeFile(scratch.path() / "X", "touch PWNED-X\n");
  fs::create_directory(scratch.path() / "office");
  // Another menu folder, for -C DIR and a definition's path.
  fs::create_directory(scratch.path() / "sub");
  testing::writeFile(scratch.path() / "sub/@QMENU.PCL", "");
  testing::writeFile(scratch.path() / "sub/@ZMENU.TXT", "");
  std::string words;
  for (const std::string& word : GetParam().words) words += " '" + word + "'";
  const std::string script = "source \"$0\" && COMP_WORDS=(" + words +
                             ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && _pickmate && "
                             "{ ((${#COMPREPLY[@]} == 0)) || printf '%s\\0' \"${COMPREPLY[@]}\"; }";
  const std::string commandFolder = fs::path(PICKMATE_COMMAND_PATH).parent_path().string();
  testing::ProgramResult run = testing::runRealProgram(
      {"/bin/bash", {"PATH=" + commandFolder + ":" + searchPath}, scratch.path(), "", testing::programDeadline, {}, {}},
      {"--norc", "--noprofile", "-c", script, PICKMATE_COMPLETION_SCRIPT});
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  std::vector<std::string> offered;
  for (std::size_t at = 0; at < run.output.size();) {
    const std::size_t end = run.output.find('\0', at);
    ASSERT_NE(end, std::string::npos) << run.output;
    offered.push_back(run.output.substr(at, end - at));
    at = end + 1;
  }
  EXPECT_EQ(sorted(offered), sorted(GetParam().expected));
  std::vector<std::string> after;
  for (const auto& entry : fs::directory_iterator(scratch.path())) after.push_back(entry.path().filename().string());
  EXPECT_EQ(sorted(after), sorted(everyName())) << "a name in the folder ran as a command";
  EXPECT_EQ(testing::readFile(scratch.path() / "X"), "touch PWNED-X\n");
}

INSTANTIATE_TEST_SUITE_P(
    , BashCompletion,
    ::testing::Values(
        Completion{"command_b", {"pickmate", "b"}, {"build"}},
        Completion{"every_command",
                   {"pickmate", ""},
                   {"new", "options", "build", "check", "run", "shot", "pack", "preview", "help"}},
        Completion{"top_option", {"pickmate", "--v"}, {"--version"}},
        Completion{"build_letters", {"pickmate", "build", ""}, {"C", "D"}},
        Completion{"preview_letters", {"pickmate", "preview", ""}, {"C", "D"}},
        Completion{"run_lower_case_letter", {"pickmate", "run", "c"}, {"c"}},
        // A file named "$(id>pwned-lower)" once ran here.
        Completion{"shot_lower_case_letter", {"pickmate", "shot", "c"}, {"c"}},
        Completion{"build_after_letter", {"pickmate", "build", "C", ""}, {}},
        Completion{"build_options", {"pickmate", "build", "--"}, {"--batch", "--help"}},
        // An option with no short form is listed indented further in the help.
        Completion{"check_long_only_option", {"pickmate", "check", "--w"}, {"--werror"}},
        // An option's value: a file where it is a FILE, nothing to offer else, and no operand.
        Completion{"shot_output_file", {"pickmate", "shot", "-o", "@c"}, {"@cmenu.pcl"}},
        Completion{"shot_output_any_file", {"pickmate", "shot", "-o", ""}, everyName()},
        Completion{"shot_keys_value", {"pickmate", "shot", "--keys", ""}, {}},
        Completion{"pack_options", {"pickmate", "pack", "--f"}, {"--format", "--force"}},
        Completion{"pack_size_value", {"pickmate", "pack", "--format", ""}, {}},
        Completion{"pack_letter_after_values", {"pickmate", "pack", "-o", "a.img", "--format", "720", ""}, {"C", "D"}},
        Completion{"shot_letter_after_values", {"pickmate", "shot", "--keys", "x", "--time", "12:00", ""}, {"C", "D"}},
        // -C DIR: its value a folder, and the letters those of that folder.
        Completion{"folder_option", {"pickmate", "shot", "-C", ""}, {"office", "sub"}},
        Completion{"letters_in_that_folder", {"pickmate", "build", "-C", "sub", ""}, {"Q"}},
        // -C DIR before the command, as git takes it; the names then are DIR's, as pickmate reads them.
        Completion{"folder_before_the_command", {"pickmate", "-C", "s"}, {"sub"}},
        Completion{"command_after_the_folder", {"pickmate", "-C", "sub", "b"}, {"build"}},
        Completion{"letters_after_the_folder", {"pickmate", "-C", "sub", "build", ""}, {"Q"}},
        Completion{"path_in_the_folder", {"pickmate", "-C", "sub", "check", "./@"}, {"./@QMENU.PCL"}},
        Completion{"output_in_the_folder", {"pickmate", "-C", "sub", "shot", "-o", "@Z"}, {"@ZMENU.TXT"}},
        // A definition's path in the letter's place, once the word begins as a path or a name does.
        // In a definition's place: the definitions and the folders on the path, no other file.
        Completion{"definition_path", {"pickmate", "run", "sub/"}, {"sub/@QMENU.PCL"}},
        Completion{"definition_here", {"pickmate", "check", "@"}, {"@cmenu.pcl", "@DMENU.PCL"}},
        Completion{"definitions_and_folders",
                   {"pickmate", "build", "./"},
                   {"./@cmenu.pcl", "./@DMENU.PCL", "./office", "./sub"}},
        Completion{"help_command", {"pickmate", "help", "o"}, {"options"}},
        Completion{"new_folder", {"pickmate", "new", "of"}, {"office"}},
        Completion{"unknown_command", {"pickmate", "frob", ""}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// bash breaks a line at "@", ":" and "=" before a completion function sees
// it, and readline then replaces only the last piece: every menu file's
// name starts with "@". Typed into a real interactive bash on a terminal,
// each word still comes out whole; and so it does where bash-completion has
// taken "@" out of the characters that break a word.
TEST(BashCompletionTyped, WordsThatBashBreaksComeOutWhole) {
  testing::ScratchDirectory scratch;
  testing::writeFile(scratch.path() / "@CMENU.PCL", "");
  fs::create_directories(scratch.path() / "sub/inner");
  testing::writeFile(scratch.path() / "sub/@QMENU.PCL", "");
  // A built menu folder: a definition's place offers its definition alone, not the files the build made.
  fs::create_directory(scratch.path() / "lab");
  for (const char* name : {"@LMENU.PCL", "@LMENU.COM", "@L01.BAT", "@L10@L01.BAT"}) {
    testing::writeFile(scratch.path() / "lab" / name, "");
  }
  testing::writeFile(scratch.path() / "sub/inner/@RMENU.PCL", "");
  const std::string commandFolder = fs::path(PICKMATE_COMMAND_PATH).parent_path().string();
  testing::PtyTerminal terminal(25, 100);
  terminal.start("/bin/bash",
                 {"PATH=" + commandFolder + ":" + searchPath, "HOME=" + scratch.path().string(), "TERM=xterm",
                  "PS1=$ ", "INPUTRC=/dev/null", "HISTFILE="},
                 scratch.path(), {"--norc", "--noprofile", "-i"});
  terminal.send(std::string("source '") + PICKMATE_COMPLETION_SCRIPT + "'; clear\r");
  // The line at the cursor, without the backslashes bash quotes an "@" with.
  const auto line = [&terminal] {
    std::string text = terminal.row(terminal.cursorRow());
    std::erase(text, '\\');
    return text;
  };
  ASSERT_TRUE(terminal.waitUntil([&] { return line() == "$"; })) << terminal.screenText();
  const std::pair<std::string, std::string> typedAndCompleted[] = {
      {"pickmate check @C", "pickmate check @CMENU.PCL"},
      {"pickmate check sub/@", "pickmate check sub/@QMENU.PCL"},
      {"pickmate build lab/", "pickmate build lab/@LMENU.PCL"},
      {"pickmate -C sub check -C inner ./@", "pickmate -C sub check -C inner ./@RMENU.PCL"},
      {"pickmate shot -o @", "pickmate shot -o @CMENU.PCL"},
      {"pickmate shot --time 12:00 ", "pickmate shot --time 12:00 C"},
      {"pickmate shot --time=12:00 -C su", "pickmate shot --time=12:00 -C sub/"},
  };
  for (const char* breaks : {"as bash has them", "as bash-completion has them"}) {
    SCOPED_TRACE(breaks);
    for (const auto& typedThenCompleted : typedAndCompleted) {
      const std::string& typed = typedThenCompleted.first;
      const std::string completed = "$ " + typedThenCompleted.second;
      terminal.send(typed + "\t");
      EXPECT_TRUE(terminal.waitUntil([&] { return line() == completed; })) << typed << " gave " << line();
      terminal.send("\x15");  // Ctrl-U: the line emptied for the next
      ASSERT_TRUE(terminal.waitUntil([&] { return line() == "$"; })) << terminal.screenText();
    }
    terminal.send("COMP_WORDBREAKS=${COMP_WORDBREAKS//@}; clear\r");
    ASSERT_TRUE(terminal.waitUntil([&] { return line() == "$" && terminal.cursorRow() == 1; })) << terminal.screenText();
  }
  terminal.send("exit\r");
  EXPECT_EQ(terminal.waitForExit(), 0);
}

}  // namespace
}  // namespace pickmate
