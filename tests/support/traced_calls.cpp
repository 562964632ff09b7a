/*
 * Runs a program under strace and picks out of the resulting trace the calls that belong to one
 * newly opened file. The caller's predicate decides which calls open a new file.
 */
#include "traced_calls.h"

#include <unistd.h>

#include <map>
#include <regex>
#include <sstream>

namespace pickmate::testing {

std::vector<TracedCall> tracedCallsOfFile(const std::string& trace, int file, const OpensNewFile& opensNewFile,
                                          const std::string& last) {
  // "1234  openat(AT_FDCWD, ..."; "+++ exited" and signal lines hold no call
  static const std::regex callPattern("^[0-9]+ +([a-z0-9_]+)\\(");
  std::istringstream lines(trace);
  std::map<std::string, int> seen;
  std::vector<TracedCall> calls;
  int opens = 0;
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    std::smatch call;
    if (!std::regex_search(line, call, callPattern)) continue;
    const std::string name = call[1];
    // Counted for every call, also those before the wanted file, since the ordinal covers the
    // whole run.
    const int ordinal = ++seen[name];
    // With file 2, the first open leaves this false, the second makes it true, and a third would
    // end the range.
    if (opensNewFile(name, line)) inside = ++opens == file;
    if (inside) calls.push_back({name, ordinal});
    // Tested after the push, so the closing call is part of the result.
    if (inside && name.starts_with(last)) break;
  }
  return calls;
}

namespace {
const char* const stracePath = "/usr/bin/strace";
}

bool canTrace() { return access(stracePath, X_OK) == 0; }

ProgramRun runTraced(ProgramRequest request, const std::filesystem::path& traceFile,
                     const std::vector<std::string>& more) {
  std::vector<std::string> arguments{"-f", "-qq", "-o", traceFile.string()};
  arguments.insert(arguments.end(), more.begin(), more.end());
  // The program follows all strace options, and its name must be taken before strace replaces it
  // in the request.
  arguments.push_back(request.program);
  request.program = stracePath;
  return runRealProgram(request, arguments);
}

}  // namespace pickmate::testing
