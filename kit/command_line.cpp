/*
 * Answers a command's arguments before its real work starts. answerCommandLine checks them all,
 * then either refuses the first unknown one or prints the help or version. The number returned is
 * the exit status, and an empty result means the program should run.
 */
#include "command_line.h"

#include <cstdio>
#include <string_view>

#include "text.h"

namespace pickmate {

std::string printable(std::string_view text) {
  std::string shown(text);
  for (char& byte : shown) {
    if (isControlByte(byte)) byte = '?';
  }
  return shown;
}

const std::string& pickmateVersion() {
  static const std::string version = PICKMATE_VERSION;
  return version;
}

bool isHelpOrVersion(std::string_view argument) {
  return argument == "--help" || argument == "-h" || argument == "--version";
}

int answerHelpOrVersion(std::string_view argument, const CommandDescription& command) {
  if (argument == "--version") {
    std::printf("%s (Pickmate) %s\n", command.name.c_str(), pickmateVersion().c_str());
  } else {
    std::fputs(command.usage.c_str(), stdout);
  }
  // Output may wait in the buffer, so a full disk can show up only at the flush; the status is
  // then 2.
  return std::fflush(stdout) == 0 ? 0 : 2;
}

int refuseArgument(std::string_view argument, const CommandDescription& command) {
  std::fprintf(stderr, "%s: unknown argument '%s'; see '%s --help'\n", command.name.c_str(),
               printable(argument).c_str(), command.name.c_str());
  return 2;
}

std::optional<int> answerCommandLine(int argc, const char* const* argv, const CommandDescription& command) {
  if (argc < 2) return std::nullopt;
  // Every argument is looked at first, so "--help --bogus" does not print a help that then fails.
  for (int i = 1; i < argc; ++i) {
    if (!isHelpOrVersion(argv[i])) return refuseArgument(argv[i], command);
  }
  // The first argument alone picks the answer: "--version --help" prints the version.
  return answerHelpOrVersion(argv[1], command);
}

}  // namespace pickmate
