// Runs a program the way a script would: standard input from a pipe that
// holds the given bytes and then ends, standard output into a file. The
// run is bounded; a program still running at the timeout is killed.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pickmate::testing {

struct PipedRun {
  std::optional<int> status;  // empty when killed at the timeout or ended by a signal
  std::string output;
};

PipedRun runPiped(const std::string& program, const std::vector<std::string>& environment,
                  const std::filesystem::path& directory, const std::string& input,
                  std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace pickmate::testing
