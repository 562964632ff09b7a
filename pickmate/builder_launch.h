// How pickmate runs the builder: placeholders that follow their choices,
// and no screen or questions for a script; and the check and the build that
// pickmate run makes first.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "command.h"

namespace pickmate {

// Hands the job to the builder with these arguments, for the menu system
// the command's operands mean (a letter or a definition's path, else PFIX,
// else the one definition); the list names files from where the command
// was given. A system without a definition here is refused, naming those
// that have one. With tellWarnings the build ends with a line that counts
// the definition's warnings and names the check that lists them.
int handToBuilder(const Command& command, const CommandArguments& arguments,
                  std::vector<std::string> builderArguments, bool tellWarnings = false);

// The builder's arguments for pickmate build; batch when asked for or when
// standard output is not a terminal.
std::vector<std::string> buildArguments(bool batch);

// For pickmate run and pack, before anything is started or written: a check
// of the system's definition (fast, and writing nothing), which lists the
// errors a build of it would count and refuses when there is one, so that
// no menu program of a failed build is started or carried, however new it
// is; the refusal ends with the consequence. Nothing when there is no
// definition or a build would count no error, else the status to end with.
// asNamed: the definition was named by its path, so it is read as named
// (through a link that leads out), as pickmate build reads it.
std::optional<int> refuseFailingBuild(const std::string& prefix, const std::string& folderAsGiven,
                                      const std::string& consequence = "the menu is not started",
                                      bool asNamed = false);

// Whether the menu program (none: not built) is older than the definition,
// so a build is due.
bool isStale(const std::filesystem::path& definition, const std::optional<std::filesystem::path>& program);

// Builds the menu system of the prefix when its definition is newer than its
// menu program (or there is none yet); nothing when no build was needed or it
// counted no error, else the status to end with.
std::optional<int> buildWhenStale(const std::string& prefix, const std::string& folderAsGiven, bool asNamed = false);

}  // namespace pickmate
