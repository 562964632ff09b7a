// A fresh directory for one test, made the current directory while the test
// runs (the programs only ever use the current directory), removed
// afterwards; and the whole-file reads and writes every test and fuzz target
// does, inside it or in a folder below it.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace pickmate::testing {

class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// The file's bytes; throws when it cannot be read.
std::string readFile(const std::filesystem::path& path);
// Replaces the file with the bytes; throws when they cannot be written.
void writeFile(const std::filesystem::path& path, const std::string& bytes);

// Every regular file under the folder (names relative to it) with its bytes.
using FileTree = std::vector<std::pair<std::string, std::string>>;
FileTree snapshot(const std::filesystem::path& folder);

}  // namespace pickmate::testing
