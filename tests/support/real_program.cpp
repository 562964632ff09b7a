/*
 * Runs a program as a child process and polls it, sleeping 5 ms between looks, until it ends or
 * its deadline passes. Standard output and standard error go to temporary files, so the child
 * cannot block on a full pipe and the parent can search all the output so far at each look. The
 * keys travel through a pipe. One look goes in a fixed order: read the memory, let the shown text
 * release held keys or trigger the signal, feed keys, close the pipe if nothing holds it, then
 * check for the end.
 */
#include "real_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "scratch_directory.h"

namespace pickmate::testing {

namespace {

// Feeds the keys while the program runs; a program that stops reading
// (it ended, or waits for nothing) only leaves the rest unsent.
void feed(int keys, std::string_view& left) {
  while (!left.empty()) {
    // The pipe is non-blocking, so a full one gives -1 here and the next look carries on from
    // `left`. With 100000 bytes of keys and an unread pipe of 65536 bytes, 34464 wait for later
    // looks.
    ssize_t written = write(keys, left.data(), left.size());
    if (written <= 0) return;
    left.remove_prefix(static_cast<std::size_t>(written));
  }
}

// In kilobytes; 0 when the line is absent, as it is for a child that has ended but is not yet
// reaped.
long peakMemoryOf(pid_t child) {
  std::ifstream status("/proc/" + std::to_string(child) + "/status");
  for (std::string line; std::getline(status, line);) {
    // The label takes six characters; stol skips the blanks after it and stops before the unit.
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return 0;
}

}  // namespace

std::vector<std::string> ProgramResult::lines() const {
  std::vector<std::string> result;
  std::istringstream in(output);
  // A final newline adds no empty line: "a\nb\n" gives two lines, and empty output gives none.
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

std::string ProgramResult::lastLine() const {
  std::vector<std::string> all = lines();
  return all.empty() ? std::string() : all.back();
}

std::function<bool()> fileSizeLimit(unsigned long bytes) {
  return [bytes] {
    // Both the ignored signal and the limit survive execve, so a setting made in the child reaches
    // the program.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{bytes, bytes};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
  };
}

ProgramResult runRealProgram(const ProgramRequest& request, const std::vector<std::string>& extraArguments,
                             const SignalCue& cue) {
  std::string outputPath = (std::filesystem::temp_directory_path() / "pickmate-robust-XXXXXX").string();
  // mkstemp writes the real name over the X's in place, so the path can be read and removed later.
  int output = mkstemp(outputPath.data());
  std::string errorsPath = (std::filesystem::temp_directory_path() / "pickmate-robust-XXXXXX").string();
  int errors = mkstemp(errorsPath.data());
  int keys[2];
  if (output < 0 || errors < 0 || pipe(keys) != 0) throw std::runtime_error("cannot set up the run");
  std::vector<char*> arguments{const_cast<char*>(request.program.c_str())};
  for (const std::string& argument : extraArguments) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  std::vector<char*> variables;
  for (const std::string& entry : request.environment) variables.push_back(const_cast<char*>(entry.c_str()));
  variables.push_back(nullptr);
  std::string where = request.directory.string();
  signal(SIGPIPE, SIG_IGN);  // a program that ended before reading must not kill the test

  auto started = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    dup2(keys[0], 0);
    dup2(output, 1);
    dup2(errors, 2);
    close(keys[0]);
    // With its own copy of the write end open, the program would never see the end of its input.
    close(keys[1]);
    close(output);
    close(errors);
    // The codes 125 to 127 come back as an ordinary exit status. _exit skips the exit handlers and
    // buffered output that fork copied from the test.
    if (chdir(where.c_str()) != 0) _exit(126);
    if (request.childSetup && !request.childSetup()) _exit(125);
    execve(request.program.c_str(), arguments.data(), variables.data());
    _exit(127);
  }
  close(keys[0]);
  close(output);
  close(errors);
  // A blocking write to a program that does not read would hold the loop past its deadline.
  fcntl(keys[1], F_SETFL, fcntl(keys[1], F_GETFL) | O_NONBLOCK);

  ProgramResult run;
  std::string_view left = request.input;
  bool holdKeys = !request.measureMemoryAt.empty();
  // The end of the keys is itself an event for the program: it waits for the signal.
  bool signalled = cue.number == 0;
  bool keysClosed = false;
  auto closeKeysWhenDone = [&] {
    if (!keysClosed && left.empty() && !holdKeys && signalled) {
      close(keys[1]);
      keysClosed = true;
    }
  };
  closeKeysWhenDone();
  auto deadline = started + request.timeout;
  int status = 0;
  for (;;) {
    if (request.watchMemory) {
      long peak = peakMemoryOf(child);
      // A 0 read after the program has ended must not replace the last real figure.
      if (peak > 0) run.peakMemoryKilobytes = peak;
    }
    if (holdKeys && readFile(outputPath).find(request.measureMemoryAt) != std::string::npos) {
      run.peakMemoryKilobytes = peakMemoryOf(child);
      holdKeys = false;
    }
    if (!signalled && readFile(outputPath).find(cue.whenShown) != std::string::npos) {
      // The child is reaped further down, where the loop ends, so its pid cannot have passed to
      // another process yet.
      kill(child, cue.number);
      signalled = true;
    }
    if (!left.empty() && !holdKeys) feed(keys[1], left);
    closeKeysWhenDone();
    pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child, SIGKILL);
      // Waits for the kill to take effect, so no zombie is left and the child writes nothing more
      // before the files are read.
      waitpid(child, &status, 0);
      run.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!keysClosed) close(keys[1]);
  run.took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  if (!run.timedOut && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.output = readFile(outputPath);
  run.errors = readFile(errorsPath);
  std::filesystem::remove(outputPath);
  std::filesystem::remove(errorsPath);
  return run;
}

ProgramRequest builderRequest(const std::filesystem::path& directory, const std::string& prefix,
                              const std::string& keys, std::chrono::milliseconds timeout) {
  std::vector<std::string> environment;
  if (!prefix.empty()) environment.push_back("PFIX=" + prefix);
  // Freed memory is given back at once, so the peak measures what the program holds.
  environment.push_back("ASAN_OPTIONS=quarantine_size_mb=0:detect_leaks=1");
  // The two empty values are childSetup and measureMemoryAt, matched by field order; watchMemory
  // keeps its default.
  return {PICKMATE_BUILDER_PATH, environment, directory, keys, timeout, {}, {}};
}

ProgramRequest optionsRequest(const std::filesystem::path& directory, const std::string& keys,
                              std::chrono::milliseconds timeout) {
  return {PICKMATE_OPTIONS_PATH, {}, directory, keys, timeout, {}, {}};
}

}  // namespace pickmate::testing
