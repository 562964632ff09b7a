// Reading a trace of `strace -f -qq -o FILE`: the system calls that write one
// file, each named as strace names it and counted among the calls of that
// name, so a test can have strace kill the program before exactly that call
// (-e inject=NAME:signal=KILL:when=ORDINAL).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "real_program.h"

namespace pickmate::testing {

struct TracedCall {
  std::string name;  // as strace names it: "openat", "linkat", "rename"
  int ordinal;       // among the calls of that name in the run, from 1
};

// Says whether a trace line (the whole line, and its call's name) opens a new file.
using OpensNewFile = std::function<bool(const std::string& name, const std::string& line)>;

// The calls from the open of new file number `file` (from 1) up to and
// including the first call whose name starts with `last` ("close", "rename").
std::vector<TracedCall> tracedCallsOfFile(const std::string& trace, int file, const OpensNewFile& opensNewFile,
                                          const std::string& last);

// Whether strace is there to run a program under.
bool canTrace();

// Runs the request's program under `strace -f -qq -o traceFile`, with the
// further strace options `more` ("-e", "inject=...") before the program.
ProgramResult runTraced(ProgramRequest request, const std::filesystem::path& traceFile,
                        const std::vector<std::string>& more = {});

}  // namespace pickmate::testing
