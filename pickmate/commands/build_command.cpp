// pickmate build [--batch] [LETTER]: the builder, for the menu system meant,
// with placeholders that follow their choices.
#include "builder_launch.h"
#include "command.h"

namespace pickmate {

namespace {

// Describes the build command for the command table and hands its work to the builder, the
// function being declared ahead of its body because buildCommand stores its address while the body
// passes buildCommand on to handToBuilder.
int performBuild(const CommandArguments& arguments);

}  // namespace

// A const object at namespace scope has internal linkage unless an earlier declaration says
// extern. Without this line the reference to buildCommand in command_table.cpp would not link.
extern const Command buildCommand;
const Command buildCommand{
    "build",
    "[LETTER]",
    "build menu system LETTER from @LETTERMENU.PCL; without\n"
    "a letter: the one PFIX names, else the one definition here",
    "Builds menu system LETTER of the current directory from its definition\n"
    "@LETTERMENU.PCL: the menu program @LETTERMENU.COM and a batch file for\n"
    "each choice. Without a letter, the menu system that PFIX names, else the\n"
    "one definition in the directory. A definition's path in the letter's place\n"
    "(office/@CMENU.PCL) names the menu system and the folder to build in.\n"
    "A placeholder still as a build wrote it for an older text of its choice is\n"
    "written again, one whose choice is gone is removed; a batch file with any\n"
    "edit is kept; none is touched while the build counts an error, when the\n"
    "definition defines no choice, or when it is read-only. Every error counted\n"
    "is listed on standard error, as FILE:LINE:COLUMN: error: WHAT, and what\n"
    "the build did to the folder besides, as FILE: note: WHAT. When the\n"
    "definition has warnings, a last line says how many; pickmate check lists\n"
    "them.\n",
    {{"--batch", 'b', "", "no screen and no questions (also when the output is\nno terminal)"}},
    1,
    performBuild,
    "Exit status: that of builder once pickmate hands it the job (0 when the\n"
    "build counts no error, 1 when it counts errors); 1 when pickmate says why it\n"
    "cannot go on, 2 for a usage error or a failure.\n"};

namespace {

int performBuild(const CommandArguments& arguments) {
  // buildArguments turns the presence of --batch into the builder's own arguments, while
  // buildCommand and the parsed arguments go along for the operand. What handToBuilder returns is
  // passed on unchanged, so no status is made up here.
  return handToBuilder(buildCommand, arguments, buildArguments(arguments.given("--batch")), true);
}

}  // namespace

}  // namespace pickmate
