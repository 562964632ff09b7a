/*
 * Runs a program through the general runner with no child setup and no memory reading, and keeps
 * only its exit status and standard output.
 */
#include "piped_program.h"

#include "program_run.h"

namespace pickmate::testing {

PipedRun runPiped(const std::string& program, const std::vector<std::string>& environment,
                  const std::filesystem::path& directory, const std::string& input,
                  std::chrono::milliseconds timeout) {
  ProgramRun run = runProgram({program, environment, directory, input, timeout, {}, {}});
  return PipedRun{run.status, run.output};
}

}  // namespace pickmate::testing
