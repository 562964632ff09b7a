// pickmate build [LETTER]: the builder, for the menu system meant.
#include "command.h"
#include "command_help.h"
#include "command_status.h"
#include "command_support.h"

namespace pickmate {

namespace {

// Declared ahead because buildCommand below stores its address, while the body in turn needs
// buildCommand to word its usage refusal.
int runBuild(const CommandArguments& arguments);

}  // namespace

// A const at namespace scope is private to its file by default; this extern declaration gives
// buildCommand external linkage, so that other files can refer to it.
extern const Command buildCommand;
const Command buildCommand{"build",
                           "[LETTER]",
                           "build menu system LETTER from @LETTERMENU.PCL; without\n"
                           "a letter: the one PFIX names, else the one definition here",
                           "Builds menu system LETTER of the current directory from its definition\n"
                           "@LETTERMENU.PCL: the menu program @LETTERMENU.COM and a batch file for\n"
                           "each choice. Without a letter, the menu system that PFIX names, else the\n"
                           "one definition in the directory.\n",
                           {},
                           1,
                           runBuild};

namespace {

int runBuild(const CommandArguments& arguments) {
  // Must come before chosenPrefix, which puts "@" before the operand without looking at it: "7"
  // would become the prefix "@7".
  if (!arguments.operands.empty() && !isLetterArgument(arguments.operands[0])) {
    return refuseUsage(buildCommand, "'" + shown(arguments.operands[0]) + "' is no letter A to Z");
  }
  auto layout = layoutOrComplain();
  if (!layout) return failureStatus;
  int status = doneStatus;
  // chosenPrefix sets status whenever it returns nothing, so the doneStatus it starts with is not
  // what a refusal ends with.
  auto prefix = chosenPrefix(arguments.operands, "build", status);
  if (!prefix) return status;
  return handOver({layout->builder, {}, {{"PFIX", *prefix}}});
}

}  // namespace

}  // namespace pickmate
