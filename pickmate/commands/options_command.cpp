// pickmate options: the options program, in the current directory.
#include "command.h"
#include "command_status.h"
#include "hand_over.h"
#include "install_layout.h"

namespace pickmate {

namespace {

int performOptions(const CommandArguments&) {
  auto layout = layoutOrComplain();
  if (!layout) return failureStatus;
  return handOver({layout->options, {}, {}});
}

}  // namespace

extern const Command optionsCommand;
const Command optionsCommand{"options",
                             "",
                             "set the editor and prefix letter (#OPT.BAT)",
                             "Runs the options program in the current directory: it asks for the editor\n"
                             "and the prefix letter and writes #OPT.BAT and the cancel file.\n",
                             {},
                             0,
                             performOptions};

}  // namespace pickmate
