// A tmpfs of its own inside a scratch directory, for runs on a disk that
// fills up; failure() says why it could not be mounted.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace pickmate::testing {

class SmallFileSystem {
 public:
  explicit SmallFileSystem(const std::filesystem::path& where, const char* size = "size=256k");
  ~SmallFileSystem();
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  const std::string& failure() const { return failure_; }
  const std::filesystem::path& path() const { return path_; }

  bool remountReadOnly();
  // Gives the disk another size ("size=1m"), keeping what it holds.
  bool resize(const char* size);
  // Fills the disk with a file outside the menu's names, then frees the pages asked for.
  void leavePagesFree(std::size_t pages);

 private:
  std::filesystem::path path_;
  std::string failure_;
};

}  // namespace pickmate::testing
