/*
 * Picks out of a strace log the calls around one newly opened file, and runs a program under
 * strace to get such a log. callName reduces a line to its call's name or rejects it;
 * tracedCallsOfFile counts names over the log while collecting just the stretch wanted. runTraced
 * turns a request into one that starts strace, with the original program as its argument.
 */
#include "traced_calls.h"

#include <unistd.h>

#include <cctype>
#include <map>
#include <optional>
#include <sstream>

namespace pickmate::testing {

namespace {

// "1234  openat(AT_FDCWD, ...": the call's name; "+++ exited" and signal lines hold no call.
std::optional<std::string> callName(const std::string& line) {
  std::size_t at = 0;
  while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) ++at;
  if (at == 0 || at >= line.size() || line[at] != ' ') return std::nullopt;
  while (at < line.size() && line[at] == ' ') ++at;
  const std::size_t start = at;
  while (at < line.size() && (std::islower(static_cast<unsigned char>(line[at])) ||
                              std::isdigit(static_cast<unsigned char>(line[at])) || line[at] == '_')) {
    ++at;
  }
  // "1234 <... read resumed>" has no name in front of a bracket, so a call split over two lines
  // counts once.
  if (at == start || at >= line.size() || line[at] != '(') return std::nullopt;
  return line.substr(start, at - start);
}

}  // namespace

std::vector<TracedCall> tracedCallsOfFile(const std::string& trace, int file, const OpensNewFile& opensNewFile,
                                          const std::string& last) {
  std::istringstream lines(trace);
  std::map<std::string, int> seen;
  std::vector<TracedCall> calls;
  int opens = 0;
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    const std::optional<std::string> call = callName(line);
    if (!call) continue;
    const std::string& name = *call;
    // Calls before the wanted file count too: after one earlier openat, the file's own gets
    // ordinal 2.
    const int ordinal = ++seen[name];
    // The next new file turns this off again, so its calls stay out even if `last` did not come.
    if (opensNewFile(name, line)) inside = ++opens == file;
    if (inside) calls.push_back({name, ordinal});
    if (inside && name.starts_with(last)) break;
  }
  return calls;
}

namespace {
const char* const stracePath = "/usr/bin/strace";
}

bool canTrace() { return access(stracePath, X_OK) == 0; }

ProgramResult runTraced(ProgramRequest request, const std::filesystem::path& traceFile,
                        const std::vector<std::string>& more) {
  std::vector<std::string> arguments{"-f", "-qq", "-o", traceFile.string()};
  arguments.insert(arguments.end(), more.begin(), more.end());
  // strace takes what follows the program's name as that program's arguments, so its own options
  // must come first.
  arguments.push_back(request.program);
  request.program = stracePath;
  return runRealProgram(request, arguments);
}

}  // namespace pickmate::testing
