// Starting another program (the builder, the options program, DOSBox): in
// place of this one, for a command that hands it the whole job, so that the
// terminal, the current directory and the exit status are that program's
// own; or as a child, on this terminal or away from any, for a command that
// goes on after it (waited for, or looked at while this process goes on
// answering its user).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pickmate {

// The file this process runs, symlinks resolved; empty when it is not known.
std::filesystem::path ownExecutable();

// The first executable file of that name in the folders of PATH.
std::optional<std::filesystem::path> findOnPath(const std::string& name);

struct Launch {
  std::filesystem::path program;
  std::vector<std::string> arguments;  // after the program's own name
  std::vector<std::pair<std::string, std::string>> setVariables;
};

// Replaces this process with the program. Returns only when that failed,
// with the reason.
std::string replaceProcess(const Launch& launch);

struct Finished {
  int status = 0;      // the program's exit status, or 128 and the signal that ended it
  std::string reason;  // why it could not be started; empty when it ran
};

// Runs the program as a child and waits for its end, for a command that has
// something to clean up afterwards. Ctrl-C and Ctrl-\ reach the program
// from the terminal; this process waits on through them, and passes SIGTERM
// and SIGHUP on to the program.
Finished runToEnd(const Launch& launch);

struct QuietRun {
  std::optional<int> status;  // its exit status or 128 and the signal; none when it could not be started
  std::string errors;         // the start of what it wrote on standard error, or why it could not be started
};

// A program run as a child away from any terminal, in a session of its own:
// nothing to read, its standard output dropped, its standard error kept.
// For a program run behind a screen this process draws, which the program
// must neither read nor write, and which goes on answering its user while
// the program runs.
class QuietProgram {
 public:
  explicit QuietProgram(const Launch& launch);
  // A program still running goes on to its end by itself: what it writes
  // is whole however long that takes, no terminal can stop it, and its
  // standard error then goes nowhere (it ignores SIGPIPE).
  ~QuietProgram();
  QuietProgram(const QuietProgram&) = delete;
  QuietProgram& operator=(const QuietProgram&) = delete;

  // Its end once it has ended, nothing while it runs; never waits. Each look
  // takes what it wrote meanwhile, so it never waits on a full pipe.
  std::optional<QuietRun> ended();
  QuietRun waitForEnd();
  // What becomes readable when there is something for ended() to take:
  // the pipe of its standard error while it is open, and the child's end
  // (a pidfd, where the kernel has them). For a wait that sleeps in poll.
  std::vector<int> wakeDescriptors() const;

 private:
  void takeErrors(bool waitForMore);
  std::optional<QuietRun> reaped(int options);

  pid_t child_ = -1;
  int errors_ = -1;  // the pipe's end to read its standard error from, until it is closed
  int ending_ = -1;  // a pidfd, readable once the child has ended; until it is reaped
  QuietRun run_;
};

// The same, waited for.
QuietRun runWithoutTerminal(const Launch& launch);

// Runs the program as a child on this terminal and waits for it: its exit
// status, 128 + the signal that ended it, or nothing with the reason set when
// it could not be started.
std::optional<int> runAndWait(const Launch& launch, std::string& reason);

}  // namespace pickmate
