#include "program_launch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace pickmate {

namespace fs = std::filesystem;

fs::path ownExecutable() {
  std::error_code error;
  fs::path found = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : found;
}

std::optional<fs::path> findOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    std::size_t colon = folders.find(':');
    std::string_view folder = folders.substr(0, colon);
    fs::path candidate = fs::path(folder.empty() ? "." : std::string(folder)) / name;
    std::error_code error;
    if (fs::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return std::nullopt;
    folders.remove_prefix(colon + 1);
  }
}

std::string replaceProcess(const Launch& launch) {
  for (const auto& [name, value] : launch.setVariables) {
    if (setenv(name.c_str(), value.c_str(), 1) != 0) return std::strerror(errno);
  }
  std::string program = launch.program.string();
  std::vector<char*> arguments{program.data()};
  std::vector<std::string> copies = launch.arguments;
  for (std::string& argument : copies) arguments.push_back(argument.data());
  arguments.push_back(nullptr);
  execv(program.c_str(), arguments.data());
  return std::strerror(errno);
}

namespace {

// The settings this process waits under, and back: Ctrl-C and Ctrl-\ are
// the program's, and SIGTERM, SIGHUP and the child's end wait, blocked, for
// sigwaitinfo, so that none can slip in between a check and the wait.
class WaitingSignals {
 public:
  WaitingSignals() {
    struct sigaction ignore {}, byDefault {};
    ignore.sa_handler = SIG_IGN;
    byDefault.sa_handler = SIG_DFL;
    sigaction(SIGINT, &ignore, &savedInterrupt_);
    sigaction(SIGQUIT, &ignore, &savedQuit_);
    sigaction(SIGCHLD, &byDefault, &savedChild_);  // an ignored SIGCHLD would never be waited for
    sigemptyset(&waited_);
    for (int number : {SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&waited_, number);
    sigprocmask(SIG_BLOCK, &waited_, &savedMask_);
  }
  ~WaitingSignals() { restore(); }
  WaitingSignals(const WaitingSignals&) = delete;
  WaitingSignals& operator=(const WaitingSignals&) = delete;

  void restore() {
    sigaction(SIGINT, &savedInterrupt_, nullptr);
    sigaction(SIGQUIT, &savedQuit_, nullptr);
    sigaction(SIGCHLD, &savedChild_, nullptr);
    sigprocmask(SIG_SETMASK, &savedMask_, nullptr);
  }

  // The next of them to arrive.
  int next() const {
    int number;
    do {
      number = sigwaitinfo(&waited_, nullptr);
    } while (number < 0 && errno == EINTR);
    return number;
  }

 private:
  struct sigaction savedInterrupt_ {}, savedQuit_ {}, savedChild_ {};
  sigset_t waited_{}, savedMask_{};
};

}  // namespace

// SIGTERM and SIGHUP are passed on to the program, so that this process
// outlives it and can clean up after it.
Finished runToEnd(const Launch& launch) {
  WaitingSignals waiting;
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return {2, std::strerror(errno)};
  pid_t child = fork();
  if (child == 0) {
    waiting.restore();
    std::string reason = replaceProcess(launch);
    // The reason reaches the parent through the pipe, which exec would have closed.
    ssize_t ignored = write(pipeEnds[1], reason.data(), reason.size());
    (void)ignored;
    _exit(127);
  }
  int error = errno;
  close(pipeEnds[1]);
  if (child < 0) {
    close(pipeEnds[0]);
    return {2, std::strerror(error)};
  }
  // The signals are blocked meanwhile, so they wait for the loop below.
  std::string reason;
  char piece[256];
  for (ssize_t got; (got = read(pipeEnds[0], piece, sizeof piece)) != 0;) {
    if (got > 0) reason.append(piece, static_cast<std::size_t>(got));
    else if (errno != EINTR) break;
  }
  close(pipeEnds[0]);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    int number = waiting.next();
    if (number == SIGTERM || number == SIGHUP) kill(child, number);
    if (number < 0) {
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
  }
  if (!reason.empty()) return {2, reason};
  return {WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status), ""};
}

QuietProgram::QuietProgram(const Launch& launch) {
  int errorPipe[2];
  if (pipe2(errorPipe, O_CLOEXEC) != 0) {
    run_.errors = std::strerror(errno);
    return;
  }
  child_ = fork();
  if (child_ == 0) {
    // Its own session: no controlling terminal to read keys from or to draw on.
    setsid();
    // Once this process stops looking, what it writes on its standard error
    // goes nowhere, and it goes on to its end.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, nullptr);
    const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nothing < 0 || dup2(nothing, STDIN_FILENO) < 0 || dup2(nothing, STDOUT_FILENO) < 0 ||
        dup2(errorPipe[1], STDERR_FILENO) < 0) {
      _exit(127);
    }
    const std::string reason = replaceProcess(launch);
    ssize_t ignored = write(STDERR_FILENO, reason.data(), reason.size());
    (void)ignored;
    _exit(127);
  }
  const int forkError = errno;
  close(errorPipe[1]);
  if (child_ < 0) {
    close(errorPipe[0]);
    run_.errors = std::strerror(forkError);
    return;
  }
  errors_ = errorPipe[0];
  // Without a pidfd (a kernel before 5.3) the end is seen at the next look.
  // The system call itself: glibc 2.36's <sys/pidfd.h> declares it without C linkage.
  ending_ = static_cast<int>(syscall(SYS_pidfd_open, child_, 0));
}

QuietProgram::~QuietProgram() {
  if (errors_ >= 0) close(errors_);
  if (ending_ >= 0) close(ending_);
}

std::vector<int> QuietProgram::wakeDescriptors() const {
  std::vector<int> descriptors;
  if (errors_ >= 0) descriptors.push_back(errors_);
  if (ending_ >= 0) descriptors.push_back(ending_);
  return descriptors;
}

// All of it is read, so that the program never waits on a full pipe; the
// start is kept, where a list of errors begins.
void QuietProgram::takeErrors(bool waitForMore) {
  constexpr std::size_t errorsKept = 64 * 1024;
  char piece[4096];
  while (errors_ >= 0) {
    pollfd ready{errors_, POLLIN, 0};
    if (!waitForMore && poll(&ready, 1, 0) == 0) return;
    const ssize_t got = read(errors_, piece, sizeof piece);
    if (got > 0) {
      const std::size_t room = errorsKept - std::min(errorsKept, run_.errors.size());
      run_.errors.append(piece, std::min(static_cast<std::size_t>(got), room));
    } else if (got == 0 || errno != EINTR) {
      close(errors_);
      errors_ = -1;
    }
  }
}

std::optional<QuietRun> QuietProgram::reaped(int options) {
  int status = 0;
  pid_t ended;
  while ((ended = waitpid(child_, &status, options)) < 0 && errno == EINTR) {
  }
  if (ended == 0) return std::nullopt;
  child_ = -1;
  if (ending_ >= 0) {
    close(ending_);
    ending_ = -1;
  }
  if (ended > 0 && WIFSIGNALED(status)) {
    run_.status = 128 + WTERMSIG(status);
  } else if (ended > 0 && WEXITSTATUS(status) != 127) {
    run_.status = WEXITSTATUS(status);
  }
  return run_;
}

std::optional<QuietRun> QuietProgram::ended() {
  if (child_ < 0) return run_;
  takeErrors(false);
  if (!reaped(WNOHANG)) return std::nullopt;
  // What it wrote just before its end.
  takeErrors(false);
  return run_;
}

QuietRun QuietProgram::waitForEnd() {
  if (child_ < 0) return run_;
  takeErrors(true);
  return *reaped(0);
}

QuietRun runWithoutTerminal(const Launch& launch) { return QuietProgram(launch).waitForEnd(); }

std::optional<int> runAndWait(const Launch& launch, std::string& reason) {
  pid_t child = fork();
  if (child < 0) {
    reason = std::strerror(errno);
    return std::nullopt;
  }
  if (child == 0) {
    replaceProcess(launch);
    _exit(127);  // the reason cannot reach the parent; 127 is the shell's "cannot run"
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      reason = std::strerror(errno);
      return std::nullopt;
    }
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  if (WEXITSTATUS(status) == 127) {
    reason = "it could not be started";
    return std::nullopt;
  }
  return WEXITSTATUS(status);
}

}  // namespace pickmate
