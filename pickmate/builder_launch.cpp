#include "builder_launch.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "chosen_menu_system.h"
#include "command_messages.h"
#include "command_status.h"
#include "hand_over.h"
#include "install_layout.h"
#include "menu_directory.h"
#include "menu_system.h"
#include "program_launch.h"
#include "text.h"

namespace pickmate {

namespace fs = std::filesystem;

namespace {

bool isStale(const fs::path& definition, const std::optional<fs::path>& program) {
  if (!program) return true;
  std::error_code definitionError, programError;
  auto definitionTime = fs::last_write_time(definition, definitionError);
  auto programTime = fs::last_write_time(*program, programError);
  return !definitionError && !programError && definitionTime > programTime;
}

}  // namespace

int handToBuilder(const Command& command, const CommandArguments& arguments,
                  const std::vector<std::string>& builderArguments) {
  if (!arguments.operands.empty() && !isOneLetter(arguments.operands[0])) {
    return refuseUsage(command, "'" + shown(arguments.operands[0]) + "' is no letter A to Z");
  }
  auto layout = layoutOrComplain();
  if (!layout) return failureStatus;
  int status = doneStatus;
  auto prefix = chosenPrefix(arguments.operands, std::string(command.name).c_str(), status);
  if (!prefix) return status;
  return handOver({layout->builder, builderArguments, {{"PFIX", *prefix}}});
}

std::vector<std::string> buildArguments(bool batch) {
  std::vector<std::string> arguments{"--follow-choices"};
  if (batch || isatty(STDOUT_FILENO) != 1) arguments.push_back("--batch");
  return arguments;
}

std::optional<int> buildWhenStale(const std::string& prefix) {
  const std::string system = upperCase(prefix);
  auto definition = entryNamedIn(".", definitionFileName(system));
  if (!definition || !isStale(*definition, entryNamedIn(".", menuProgramName(system)))) return std::nullopt;
  auto layout = layoutOrComplain();
  if (!layout) return failureStatus;
  std::fprintf(stderr, "pickmate: %sMENU.PCL is newer than %sMENU.COM: building first\n", system.c_str(),
               system.c_str());
  std::string reason;
  std::optional<int> built = runAndWait({layout->builder, buildArguments(false), {{"PFIX", system}}}, reason);
  if (!built) return fail("cannot start " + shown(layout->builder.string()) + ": " + reason);
  if (*built == doneStatus) return std::nullopt;
  std::fprintf(stderr, "pickmate: the build ended with status %d; the menu is not started\n", *built);
  return *built;
}

}  // namespace pickmate
