// pickmate check [--werror] [LETTER]: what a build would count, and what
// builds but is likely wrong, with nothing written.
#include "builder_launch.h"
#include "command.h"

namespace pickmate {

namespace {

int runCheck(const CommandArguments& arguments);

}  // namespace

extern const Command checkCommand;
const Command checkCommand{
    "check",
    "[LETTER]",
    "list the errors a build of LETTER would count and the\n"
    "warnings; writes nothing",
    "Reads the definition @LETTERMENU.PCL and the batch files of the current\n"
    "directory and writes nothing. Lists on standard error, as\n"
    "FILE:LINE:COLUMN: error: WHAT, the errors a build would count, and as\n"
    "warnings: a text longer than its field, a colour whose foreground is its\n"
    "background, an invalid colour or EXIT value, a colour statement given a\n"
    "value, a sub-menu choice without its main-menu choice, a main-menu choice\n"
    "after its sub-menu's choices, a statement given twice, a batch file of a\n"
    "choice no longer defined. Exit status 0 when a build would count no\n"
    "error, 1 when it would; with --werror a warning gives 1 too.\n",
    {{"--werror", 0, "", "a warning fails the check too"}},
    1,
    runCheck};

namespace {

int runCheck(const CommandArguments& arguments) {
  std::vector<std::string> builderArguments{"--check", "--follow-choices"};
  if (arguments.given("--werror")) builderArguments.push_back("--werror");
  return handToBuilder(checkCommand, arguments, builderArguments);
}

}  // namespace

}  // namespace pickmate
