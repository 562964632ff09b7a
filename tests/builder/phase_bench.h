// One build's later phases on an in-memory screen and real files in a
// scratch directory, with the prefix @C, plus a guard that makes a file truly
// read-only even for root.
#pragma once

#include <filesystem>
#include <string>

#include "builder_run.h"
#include "dos_file_system.h"
#include "map_environment.h"
#include "memory_console.h"
#include "scratch_directory.h"

namespace pickmate::testing {

// Files is the real file system or a test double built on it; the scratch
// directory is made current before it.
template <class Files>
struct PhaseBenchOn {
  template <class... FilesArguments>
  explicit PhaseBenchOn(FilesArguments&&... arguments) : files(std::forward<FilesArguments>(arguments)...) {
    run.prefix = "@C";
    run.prefixLetter = "C";
  }
  ScratchDirectory directory;
  MemoryConsole console;
  Files files;
  MapEnvironment environment;
  BuilderRun run{console, files, environment};
};

using PhaseBench = PhaseBenchOn<DosFileSystem>;

// Refuses every open for writing of one file while it lives: the immutable
// flag where the file system has one (root ignores permission bits), plain
// permission bits for any other user.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(std::filesystem::path path);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  // Empty when the file is read-only now, otherwise why it could not be made so.
  const std::string& failure() const { return failure_; }

 private:
  std::filesystem::path path_;
  bool immutable_ = false;
  std::string failure_;
};

}  // namespace pickmate::testing
