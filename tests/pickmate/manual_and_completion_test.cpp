// The manual page as man renders it, and the bash completion as bash runs
// it: both against the pickmate of the build tree.
#include <gtest/gtest.h>

#include "real_program.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string searchPath = "/usr/local/bin:/usr/bin:/bin";

TEST(ManualPage, RendersWithoutWarningsAndTellsEveryCommand) {
  testing::ScratchDirectory scratch;
  // man keeps its own files under HOME and may want a pager: both kept to the scratch folder.
  const std::vector<std::string> environment = {"PATH=" + searchPath, "HOME=" + scratch.path().string(), "MANPAGER=cat",
                                                "MANWIDTH=80", "LANG=C.UTF-8"};
  testing::ProgramResult page =
      testing::runRealProgram({"/bin/sh", environment, scratch.path(), "", 20s, {}, {}},
                              {"-c", "man --warnings -l -P cat \"$0\" 2>warnings", PICKMATE_MAN_PAGE});
  ASSERT_EQ(page.status, 0) << page.output;
  EXPECT_EQ(testing::readFile(scratch.path() / "warnings"), "");
  EXPECT_NE(page.output.find("pickmate - build menu systems for MS-DOS PCs"), std::string::npos) << page.output;
  for (const char* heading : {"SYNOPSIS", "DESCRIPTION", "COMMANDS", "ENVIRONMENT", "FILES", "EXIT STATUS"}) {
    EXPECT_NE(page.output.find("\n" + std::string(heading) + "\n"), std::string::npos) << heading;
  }
  for (const char* command : {"new DIR", "options", "build [OPTION]... [LETTER]", "check [OPTION]... [LETTER]",
                              "run [LETTER]", "help [COMMAND]"}) {
    EXPECT_NE(page.output.find("\n   pickmate " + std::string(command) + "\n"), std::string::npos) << command;
  }
  // A minus written for roff as "\-" shows as a plain "-", never dropped.
  EXPECT_NE(page.output.find("pickmate new -- -dir"), std::string::npos) << page.output;
}

struct Completion {
  const char* name;
  std::vector<std::string> words;  // the last is the word being completed
  std::string expected;            // the completions, one blank apart
};

void PrintTo(const Completion& completion, std::ostream* out) {
  for (const std::string& word : completion.words) *out << "'" << word << "' ";
}

class BashCompletion : public ::testing::TestWithParam<Completion> {};

// In a folder with the definitions of menu systems C (in lower case) and D.
TEST_P(BashCompletion, Completes) {
  testing::ScratchDirectory scratch;
  testing::writeFile(scratch.path() / "@cmenu.pcl", "");
  testing::writeFile(scratch.path() / "@DMENU.PCL", "");
  testing::writeFile(scratch.path() / "@EMENU.BAK", "");
  fs::create_directory(scratch.path() / "office");
  std::string words;
  for (const std::string& word : GetParam().words) words += " '" + word + "'";
  const std::string script = "source \"$0\" && COMP_WORDS=(" + words +
                             ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && _pickmate && echo \"${COMPREPLY[*]}\"";
  const std::string commandFolder = fs::path(PICKMATE_COMMAND_PATH).parent_path().string();
  testing::ProgramResult run = testing::runRealProgram(
      {"/bin/bash", {"PATH=" + commandFolder + ":" + searchPath}, scratch.path(), "", 20s, {}, {}},
      {"--norc", "--noprofile", "-c", script, PICKMATE_COMPLETION_SCRIPT});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, GetParam().expected + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    , BashCompletion,
    ::testing::Values(
        Completion{"command_b", {"pickmate", "b"}, "build"},
        Completion{"every_command", {"pickmate", ""}, "new options build check run shot preview help"},
        Completion{"top_option", {"pickmate", "--v"}, "--version"},
        Completion{"build_letters", {"pickmate", "build", ""}, "C D"},
        Completion{"run_lower_case_letter", {"pickmate", "run", "c"}, "c"},
        Completion{"build_after_letter", {"pickmate", "build", "C", ""}, ""},
        Completion{"build_options", {"pickmate", "build", "--"}, "--batch --help"},
        // An option with no short form is listed indented further in the help.
        Completion{"check_long_only_option", {"pickmate", "check", "--w"}, "--werror"},
        // An option's value: a file where it is a FILE, nothing to offer else, and no operand.
        Completion{"shot_output_file", {"pickmate", "shot", "-o", "@c"}, "@cmenu.pcl"},
        Completion{"shot_keys_value", {"pickmate", "shot", "--keys", ""}, ""},
        Completion{"shot_letter_after_values", {"pickmate", "shot", "--keys", "x", "--time", "12:00", ""}, "C D"},
        Completion{"help_command", {"pickmate", "help", "o"}, "options"},
        Completion{"new_folder", {"pickmate", "new", "of"}, "office"},
        Completion{"unknown_command", {"pickmate", "frob", ""}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pickmate
