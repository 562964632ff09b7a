// A guard that makes a file truly read-only while it lives, even for root.
#pragma once

#include <filesystem>
#include <string>

namespace pickmate::testing {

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
