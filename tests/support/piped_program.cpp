#include "piped_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace pickmate::testing {

namespace {

std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::optional<int> waitBounded(pid_t child, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) != child) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace

PipedRun runPiped(const std::string& program, const std::vector<std::string>& environment,
                  const std::filesystem::path& directory, const std::string& input,
                  std::chrono::milliseconds timeout) {
  std::string outputPath = (std::filesystem::temp_directory_path() / "pickmate-output-XXXXXX").string();
  int output = mkstemp(outputPath.data());
  int keys[2];
  if (output < 0 || pipe(keys) != 0) throw std::runtime_error("cannot set up the piped run");
  std::vector<char*> arguments{const_cast<char*>(program.c_str()), nullptr};
  std::vector<char*> variables;
  for (const std::string& entry : environment) variables.push_back(const_cast<char*>(entry.c_str()));
  variables.push_back(nullptr);
  std::string where = directory.string();
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    dup2(keys[0], 0);
    dup2(output, 1);
    close(keys[0]);
    close(keys[1]);
    close(output);
    if (chdir(where.c_str()) != 0) _exit(126);
    execve(program.c_str(), arguments.data(), variables.data());
    _exit(127);
  }
  close(keys[0]);
  close(output);
  signal(SIGPIPE, SIG_IGN);  // a program that ended before reading must not kill the test
  // Small inputs fit into the pipe at once; then the pipe ends.
  [[maybe_unused]] ssize_t written = write(keys[1], input.data(), input.size());
  close(keys[1]);
  PipedRun run{waitBounded(child, timeout), readWhole(outputPath)};
  std::filesystem::remove(outputPath);
  return run;
}

}  // namespace pickmate::testing
