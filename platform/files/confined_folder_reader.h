// The folder reader on Linux: the folder is opened once, as given, and every
// file and folder beneath it is opened from that descriptor (see
// beneath_open.h), never by a path string checked first, so a folder of the
// path swapped for a link while it is read cannot lead outside. A file is
// looked at through an O_PATH descriptor before it is opened to read, so no
// device is ever opened, and again on the open descriptor, so a pipe or
// device swapped in between is refused too. A pipe is opened without
// blocking, so it can never hold the reader up.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "beneath_open.h"
#include "folder_reader.h"

namespace pickmate {

class ConfinedFolderReader final : public FolderReader {
 public:
  explicit ConfinedFolderReader(std::filesystem::path folder, BeneathWay way = BeneathWay::best);
  ~ConfinedFolderReader() override;
  ConfinedFolderReader(const ConfinedFolderReader&) = delete;
  ConfinedFolderReader& operator=(const ConfinedFolderReader&) = delete;

  const std::filesystem::path& folder() const override { return folder_; }
  Opened open(const std::filesystem::path& file) override;
  std::optional<std::size_t> read(Handle file, std::uint64_t position, std::span<std::uint8_t> into) override;
  void close(Handle file) override;
  Listing list(const std::filesystem::path& folder) override;

 private:
  // The path beneath the folder that `path` (which starts with the folder)
  // names; none when it names a place outside.
  std::optional<std::string> relativeOf(const std::filesystem::path& path) const;
  int openInside(const std::string& relative, int flags) const;

  std::filesystem::path folder_;
  BeneathWay way_;
  int folderDescriptor_ = -1;
  std::string folderFailure_;  // why the folder could not be opened
  std::set<int> descriptors_;
};

}  // namespace pickmate
