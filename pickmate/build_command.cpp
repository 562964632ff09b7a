#include "build_command.h"

#include <cstdio>
#include <filesystem>

#include "command_support.h"
#include "text.h"

namespace pickmate {

namespace fs = std::filesystem;

namespace {

// The one letter argument a command takes, if any; refused when there is more.
bool takeLetter(const std::vector<std::string>& rest, int& status) {
  if (rest.size() > 1 || (rest.size() == 1 && !isLetterArgument(rest[0]))) {
    status = refuseArgument(rest.back(), pickmateCommandDescription());
    return false;
  }
  return true;
}

bool has(const std::vector<std::string>& options, const char* option) {
  for (const std::string& given : options) {
    if (given == option) return true;
  }
  return false;
}

// The builder's arguments for pickmate build: a script or a log gets no
// screen and no questions.
std::vector<std::string> buildArguments(bool batch) {
  std::vector<std::string> arguments{"--follow-choices"};
  if (batch || !outputIsTerminal()) arguments.push_back("--batch");
  return arguments;
}

// The entry of that DOS name in any case, if the directory holds one.
std::optional<fs::path> entryNamed(const std::string& name) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(".", error)) {
    if (upperCase(entry.path().filename().string()) == name) return entry.path();
  }
  return std::nullopt;
}

}  // namespace

int commandBuild(std::vector<std::string> rest) {
  int status = commandStatus::done;
  auto options = takeOptions(rest, {"--batch"}, status);
  if (!options || !takeLetter(rest, status)) return status;
  auto layout = layoutOrComplain();
  if (!layout) return commandStatus::failed;
  std::string prefix = chosenPrefix(rest, "build", status);
  if (prefix.empty()) return status;
  return handOver({layout->builder, buildArguments(has(*options, "--batch")), {{"PFIX", prefix}}});
}

int commandCheck(std::vector<std::string> rest) {
  int status = commandStatus::done;
  auto options = takeOptions(rest, {"--werror"}, status);
  if (!options || !takeLetter(rest, status)) return status;
  auto layout = layoutOrComplain();
  if (!layout) return commandStatus::failed;
  std::string prefix = chosenPrefix(rest, "check", status);
  if (prefix.empty()) return status;
  std::vector<std::string> arguments{"--check"};
  if (has(*options, "--werror")) arguments.push_back("--werror");
  return handOver({layout->builder, arguments, {{"PFIX", prefix}}});
}

std::optional<int> buildWhenStale(const std::string& prefix) {
  const std::string system = upperCase(prefix);
  auto definition = entryNamed(system + "MENU.PCL");
  auto program = entryNamed(system + "MENU.COM");
  if (!definition) return std::nullopt;  // nothing to build from: the run says what is missing
  std::error_code error;
  if (program) {
    auto definitionTime = fs::last_write_time(*definition, error);
    auto programTime = fs::last_write_time(*program, error);
    if (error || definitionTime <= programTime) return std::nullopt;
  }
  auto layout = layoutOrComplain();
  if (!layout) return commandStatus::failed;
  std::fprintf(stderr, "pickmate: %sMENU.PCL is newer than %sMENU.COM: building first\n", system.c_str(),
               system.c_str());
  std::string reason;
  std::optional<int> built =
      runAndWait({layout->builder, buildArguments(false), {{"PFIX", system}}}, reason);
  if (!built) {
    std::fprintf(stderr, "pickmate: cannot start %s: %s\n", layout->builder.c_str(), reason.c_str());
    return commandStatus::failed;
  }
  if (*built == commandStatus::done) return std::nullopt;
  std::fprintf(stderr, "pickmate: the build did not end cleanly (status %d); the menu is not started\n", *built);
  return *built;
}

}  // namespace pickmate
