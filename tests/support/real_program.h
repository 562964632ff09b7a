// Runs a real program of the system the way a script would, for the tests:
// keys from a pipe fed as the program reads them (so inputs larger than a
// pipe's buffer arrive whole), its screen as text lines in a file, a hard
// timeout, an optional step in the child before exec (a file-size limit,
// another user), a signal sent when a text shows, and the child's peak memory.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pickmate::testing {

// The deadline of a run: it only turns a hang into a failure, so it leaves
// room for a sanitizer build on a busy machine.
inline constexpr std::chrono::milliseconds programDeadline = std::chrono::seconds(60);

struct ProgramResult {
  std::optional<int> status;  // empty when killed at the timeout or ended by a signal
  bool timedOut = false;
  std::string output;  // standard output: the screen as text lines
  std::string errors;  // standard error: the list of errors, the refusals
  long peakMemoryKilobytes = 0;  // measured only when the request names measureMemoryAt or watches it
  std::chrono::milliseconds took{0};

  std::vector<std::string> lines() const;
  std::string lastLine() const;
};

struct ProgramRequest {
  std::string program;
  std::vector<std::string> environment;
  std::filesystem::path directory;
  std::string input;
  std::chrono::milliseconds timeout = programDeadline;
  // Runs in the child after fork, before exec; returns false to give up (exit 125).
  std::function<bool()> childSetup;
  // When set, no key is sent until the output shows this text; the program's
  // peak memory (VmHWM, which begins afresh at exec) is read at that moment.
  std::string measureMemoryAt;
  // The peak memory is read at every look (each 5 ms) until the program ends,
  // for a program that shows nothing to wait for; the last look is within
  // 5 ms of its end.
  bool watchMemory = false;
};

// A signal sent to the program once its output shows a text; the keys'
// pipe stays open until then, so the end of the keys does not come first.
struct SignalCue {
  int number = 0;  // 0: none
  std::string whenShown;
};

// Starts the program as the request says and waits for its end or the
// timeout. The arguments come after the program's own name, for a program
// that runs another one (a tracer).
ProgramResult runRealProgram(const ProgramRequest& request, const std::vector<std::string>& arguments = {},
                             const SignalCue& signal = SignalCue());

// A child setup step: writes past the size fail with EFBIG instead of killing
// the program, as a full disk would make them fail.
std::function<bool()> fileSizeLimit(unsigned long bytes);

// Requests for the builder with PFIX set (none when prefix is empty), and
// for the options program, in the folder with the keys; the other fields
// keep their defaults for the caller to change.
ProgramRequest builderRequest(const std::filesystem::path& directory, const std::string& prefix,
                              const std::string& keys, std::chrono::milliseconds timeout = programDeadline);
ProgramRequest optionsRequest(const std::filesystem::path& directory, const std::string& keys,
                              std::chrono::milliseconds timeout = programDeadline);

}  // namespace pickmate::testing
