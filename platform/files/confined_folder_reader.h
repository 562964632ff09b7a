// The folder reader on Linux: a file is opened only when its real path (all
// symbolic links followed) lies inside the folder's and it is a regular
// file, checked before the open and again on the open descriptor, so a pipe
// or device swapped in between is refused too. A pipe is opened without
// blocking, so it can never hold the reader up.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "folder_reader.h"

namespace pickmate {

class ConfinedFolderReader final : public FolderReader {
 public:
  explicit ConfinedFolderReader(std::filesystem::path folder);
  ~ConfinedFolderReader() override;
  ConfinedFolderReader(const ConfinedFolderReader&) = delete;
  ConfinedFolderReader& operator=(const ConfinedFolderReader&) = delete;

  const std::filesystem::path& folder() const override { return folder_; }
  Opened open(const std::filesystem::path& file) override;
  std::optional<std::size_t> read(Handle file, std::uint64_t position, std::span<std::uint8_t> into) override;
  void close(Handle file) override;

 private:
  std::filesystem::path folder_;
  std::string realFolder_;    // empty when the folder's real path cannot be had
  std::string folderFailure_;  // then, why
  std::set<int> descriptors_;
};

}  // namespace pickmate
