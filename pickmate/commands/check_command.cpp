// pickmate check [--werror] [LETTER]: the build of pickmate build with
// nothing written, and what builds but misleads.
#include "builder_launch.h"
#include "command.h"

namespace pickmate {

namespace {

// Describes the check command for the command table and runs the builder in its checking mode
// through handToBuilder, the same way the build command goes, so that both give the builder the
// operand to interpret by one route.
int performCheck(const CommandArguments& arguments);

}  // namespace

// The extern declaration gives the const object below external linkage; command_table.cpp takes
// its address and would not link without it.
extern const Command checkCommand;
const Command checkCommand{
    "check",
    "[LETTER]",
    "list the errors and notes a build of LETTER would give,\n"
    "and warnings; writes nothing",
    "Runs the very build that pickmate build runs, over the current directory\n"
    "as it is, and writes nothing (LETTER, or a definition's path, as pickmate\n"
    "build takes them). Lists on standard error, as\n"
    "FILE:LINE:COLUMN: error: WHAT, in line order, the errors that build counts\n"
    "(its batch files' included), its notes, and a warning for each statement\n"
    "whose effect differs from what it looks like, with what the menu shows (a\n"
    "tab is a blank to them all):\n"
    "  a choice, title or heading without \"=\" (an empty text); a blank in a key\n"
    "  or before \"=\"; a text that begins with a blank; a colour of one digit\n"
    "  (read as 0x) or of more than two characters (two are read); a colour on\n"
    "  a statement that takes none; a text longer than its field, counted over\n"
    "  the whole line; a colour whose foreground is its background; an invalid\n"
    "  colour; a colour statement with a value or with nothing; an EXIT value\n"
    "  other than ON or OFF; a sub-menu choice without its main-menu choice; a\n"
    "  main-menu choice after its sub-menu's choices; a statement given twice;\n"
    "  a byte that is not UTF-8 in a file that is UTF-8 but for some bytes (the\n"
    "  whole file is then read as code page 437); a definition without any\n"
    "  statement.\n"
    "A hundred of each kind of warning are listed, and the rest counted.\n",
    {{"--werror", 0, "", "a warning fails the check too"}},
    1,
    performCheck,
    "Exit status: that of builder, which checks: 0 when a build would count no\n"
    "error, 1 when it would (with --werror a warning gives 1 too; a note never\n"
    "does); 1 when pickmate says why it cannot go on, 2 for a usage error or a\n"
    "failure.\n"};

namespace {

int performCheck(const CommandArguments& arguments) {
  // These two flags go to the builder on each check, whatever the user typed. --check must stay in
  // the list, since it is what tells the builder to check rather than build; --follow-choices is
  // passed along with it.
  std::vector<std::string> builderArguments{"--check", "--follow-choices"};
  // The option has the same spelling for pickmate and for the builder, so it is forwarded as it
  // is, e.g. 'pickmate check --werror' gives --check --follow-choices --werror. Without it the
  // list ends after two entries.
  if (arguments.given("--werror")) builderArguments.push_back("--werror");
  return handToBuilder(checkCommand, arguments, builderArguments);
}

}  // namespace

}  // namespace pickmate
