// What a command writes beside the place it goes (a floppy image, a folder
// of files) until it is whole: removed when the command fails on the way
// and when SIGINT, SIGTERM or SIGHUP end it, so that a full disk or Ctrl-C
// leaves the old output or none, and no half of a new one. The handler
// only unlinks names kept ready beforehand (async-signal-safe) and then
// ends the process with the signal, as its default action would.
// Signal handlers are process-wide: one PendingOutput at a time.
#pragma once

#include <signal.h>

#include <array>
#include <filesystem>
#include <string>

namespace pickmate {

class PendingOutput {
 public:
  PendingOutput();
  // Removes every entry still pending, the last made first.
  ~PendingOutput();
  PendingOutput(const PendingOutput&) = delete;
  PendingOutput& operator=(const PendingOutput&) = delete;

  // A fresh empty folder or file in the folder given, under a name no menu
  // system uses (".pickmate-new." and this run's number), pending from now
  // on; throws std::runtime_error naming it and the reason when it cannot be made.
  std::filesystem::path makeFolder(const std::filesystem::path& within);
  std::filesystem::path makeFile(const std::filesystem::path& within);
  // A file the command writes into a pending folder: pending too.
  void add(const std::filesystem::path& entry);
  // Once the output is in its place: nothing is removed any more.
  void keep();

 private:
  static constexpr std::array<int, 3> handled = {SIGINT, SIGTERM, SIGHUP};
  std::array<struct sigaction, handled.size()> previous_{};
};

// Sets the file's size, zeros beyond what it holds; empty when done, else the reason.
std::string resizeFile(const std::filesystem::path& file, unsigned long bytes);

// Renames the entry onto the target, replacing a file there; empty when done, else the reason.
std::string renameOnto(const std::filesystem::path& entry, const std::filesystem::path& target);

}  // namespace pickmate
