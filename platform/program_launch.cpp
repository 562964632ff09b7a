/*
 * Locates programs and starts them, either in place of this process or as a child that is waited
 * for. Both ways go through replaceProcess, which runAndWait calls in the forked child. Failures
 * come back as an empty path, an empty optional or the errno text, not as exceptions of the file
 * or process calls.
 */
#include "program_launch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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

// The first match wins. An empty field means the current folder: "/usr/bin::/bin" tries /usr/bin,
// then ".", then /bin.
std::optional<fs::path> findOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    std::size_t colon = folders.find(':');
    std::string_view folder = folders.substr(0, colon);
    fs::path candidate = fs::path(folder.empty() ? "." : std::string(folder)) / name;
    std::error_code error;
    // access alone would accept a folder, whose X bit means it can be searched.
    if (fs::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return std::nullopt;
    folders.remove_prefix(colon + 1);
  }
}

// Returns only on failure; variables already set then stay set in the calling process.
std::string replaceProcess(const Launch& launch) {
  for (const auto& [name, value] : launch.setVariables) {
    if (setenv(name.c_str(), value.c_str(), 1) != 0) return std::strerror(errno);
  }
  std::string program = launch.program.string();
  std::vector<char*> arguments{program.data()};
  // execv takes non-const pointers. They point into these strings, so neither program nor copies
  // may change before the call.
  std::vector<std::string> copies = launch.arguments;
  for (std::string& argument : copies) arguments.push_back(argument.data());
  arguments.push_back(nullptr);
  execv(program.c_str(), arguments.data());
  return std::strerror(errno);
}

std::optional<int> runAndWait(const Launch& launch, std::string& reason) {
  pid_t child = fork();
  if (child < 0) {
    reason = std::strerror(errno);
    return std::nullopt;
  }
  if (child == 0) {
    replaceProcess(launch);
    // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
    // otherwise run or be written twice.
    _exit(127);  // the reason cannot reach the parent; 127 is the shell's "cannot run"
  }
  int status = 0;
  // A caught signal can interrupt the wait while the child still runs, so EINTR waits again.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      reason = std::strerror(errno);
      return std::nullopt;
    }
  }
  // As in the shell, a child ended by SIGINT (2) gives 130.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  if (WEXITSTATUS(status) == 127) {
    reason = "it could not be started";
    return std::nullopt;
  }
  return WEXITSTATUS(status);
}

}  // namespace pickmate
