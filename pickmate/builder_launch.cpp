/*
 * Starts the builder for one menu system, which it names through PFIX, in one of two ways.
 * handToBuilder gives the job away with handOver as its last step, so whatever can be refused is
 * refused before that. refuseFailingBuild and buildWhenStale run the builder with runAndWait and
 * carry on afterwards; from them nothing means "go on" and a value is the status to end with.
 * Definitions and menu programs are looked up in ".", so the command must already be in the folder
 * it works in.
 */
#include "builder_launch.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "chosen_menu_system.h"
#include "command_messages.h"
#include "command_status.h"
#include "definition_operand.h"
#include "hand_over.h"
#include "install_layout.h"
#include "menu_directory.h"
#include "menu_system.h"
#include "program_launch.h"
#include "text.h"

namespace pickmate {

namespace fs = std::filesystem;

namespace {

// The builder names each file of its list as a path from where the command was given.
void listFrom(std::vector<std::string>& builderArguments, const std::string& folderAsGiven) {
  // For "office/" this adds "--list-folder=office/"; an empty folder adds no option at all.
  if (!folderAsGiven.empty()) builderArguments.push_back("--list-folder=" + folderAsGiven);
}

void readAsNamed(std::vector<std::string>& builderArguments, bool asNamed) {
  if (asNamed) builderArguments.push_back("--as-named");
}

}  // namespace

bool isStale(const fs::path& definition, const std::optional<fs::path>& program) {
  if (!program) return true;
  std::error_code definitionError, programError;
  auto definitionTime = fs::last_write_time(definition, definitionError);
  auto programTime = fs::last_write_time(*program, programError);
  // Equal times count as up to date, since only a strictly later definition is stale. If either
  // time cannot be read the answer is false, so an unreadable time starts no build.
  return !definitionError && !programError && definitionTime > programTime;
}

int handToBuilder(const Command& command, const CommandArguments& arguments,
                  std::vector<std::string> builderArguments, bool tellWarnings) {
  int status = doneStatus;
  auto meant = operandsOfDefinition(command, arguments, status);
  if (!meant) return status;
  auto layout = layoutOrComplain();
  if (!layout) return failureStatus;
  // Takes the operands and folder that operandsOfDefinition worked out, not the raw ones, since
  // the user may have named the definition by its path.
  auto prefix = chosenPrefix(meant->operands, std::string(command.name).c_str(), meant->folderAsGiven, status);
  if (!prefix) return status;
  // Has to precede the handover, as control does not come back from a builder that started.
  if (auto undefined = refuseUndefined(*prefix)) return *undefined;
  listFrom(builderArguments, meant->folderAsGiven);
  readAsNamed(builderArguments, meant->namedByPath);
  if (tellWarnings) {
    // substr(1) drops the "@", so the prefix "@c" suggests "check C".
    builderArguments.push_back("--tell-warnings=" +
                               suggested(meant->folderAsGiven, "check " + upperCase(prefix->substr(1))));
  }
  return handOver({layout->builder, builderArguments, {{"PFIX", *prefix}}});
}

std::vector<std::string> buildArguments(bool batch) {
  std::vector<std::string> arguments{"--follow-choices"};
  // isatty gives 1 only for a terminal, so output sent to a pipe or a file turns on --batch even
  // when the caller passed false.
  if (batch || isatty(STDOUT_FILENO) != 1) arguments.push_back("--batch");
  return arguments;
}

std::optional<int> refuseFailingBuild(const std::string& prefix, const std::string& folderAsGiven,
                                      const std::string& consequence, bool asNamed) {
  const std::string system = upperCase(prefix);
  auto definition = entryNamedIn(".", definitionFileName(system));
  // Without a definition there is nothing to check, and a system that has only its menu program is
  // let through.
  if (!definition) return std::nullopt;
  auto layout = layoutOrComplain();
  if (!layout) return failureStatus;
  std::vector<std::string> arguments{"--check", "--follow-choices", "--errors-only"};
  listFrom(arguments, folderAsGiven);
  readAsNamed(arguments, asNamed);
  std::string reason;
  std::optional<int> checked = runAndWait({layout->builder, arguments, {{"PFIX", system}}}, reason);
  // An empty result means the builder never ran and reason says why; a value is the status it
  // ended with.
  if (!checked) return fail("cannot start " + shown(layout->builder.string()) + ": " + reason);
  if (*checked == doneStatus) return std::nullopt;
  std::fprintf(stderr, "pickmate: a build of %s counts errors, so %s\n",
               shown(folderAsGiven + definition->filename().string()).c_str(), consequence.c_str());
  return *checked;
}

std::optional<int> buildWhenStale(const std::string& prefix, const std::string& folderAsGiven, bool asNamed) {
  const std::string system = upperCase(prefix);
  auto definition = entryNamedIn(".", definitionFileName(system));
  // The missing definition is tested first because isStale needs a real path; the menu program may
  // be missing, which isStale takes as a build being due.
  if (!definition || !isStale(*definition, entryNamedIn(".", menuProgramName(system)))) return std::nullopt;
  auto layout = layoutOrComplain();
  if (!layout) return failureStatus;
  std::fprintf(stderr, "pickmate: %sMENU.PCL is newer than %sMENU.COM: building first\n", system.c_str(),
               system.c_str());
  std::vector<std::string> arguments = buildArguments(false);
  listFrom(arguments, folderAsGiven);
  readAsNamed(arguments, asNamed);
  std::string reason;
  std::optional<int> built = runAndWait({layout->builder, arguments, {{"PFIX", system}}}, reason);
  if (!built) return fail("cannot start " + shown(layout->builder.string()) + ": " + reason);
  if (*built == doneStatus) return std::nullopt;
  std::fprintf(stderr, "pickmate: the build ended with status %d; the menu is not started\n", *built);
  // The builder's own status is passed on, so a script sees the same number as from a direct
  // build.
  return *built;
}

}  // namespace pickmate
