// pickmate options: the options program, in the current directory.
#include <cstdio>

#include "command.h"
#include "command_messages.h"
#include "command_status.h"
#include "install_layout.h"
#include "options_summary.h"
#include "program_launch.h"

namespace pickmate {

namespace {

// The options program as a child rather than in pickmate's place, so that
// pickmate can say what it wrote once it has ended.
int performOptions(const CommandArguments&) {
  auto layout = layoutOrComplain();
  if (!layout) return failureStatus;
  Finished finished = runToEnd({layout->options, {}, {}});
  if (!finished.reason.empty()) return fail("cannot start " + shown(layout->options.string()) + ": " + finished.reason);
  if (finished.status == doneStatus) {
    if (auto summary = optionsSummary(".")) std::printf("pickmate: %s\n", summary->c_str());
  }
  return finished.status;
}

}  // namespace

extern const Command optionsCommand;
const Command optionsCommand{"options",
                             "",
                             "set the editor and prefix letter (#OPT.BAT)",
                             "Runs the options program in the current directory: it asks for the editor\n"
                             "and the prefix letter and writes #OPT.BAT and the cancel file, then names\n"
                             "both and the values written.\n",
                             {},
                             0,
                             performOptions,
                             "Exit status: that of the options program (0 when both files are written;\n"
                             "see 'options --help'), 2 when pickmate cannot start it or for a usage error.\n"};

}  // namespace pickmate
