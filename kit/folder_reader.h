// Reading the files of a folder that may come from elsewhere (a colleague's
// disk, an archive, a download, a folder someone else changes while it is
// read): only regular files beneath the folder are opened, as the open file
// itself shows them, so that no name leads the reader to a device, a pipe,
// a folder or a place outside; the folders beneath it are listed the same
// way. What lies outside is never read, listed or told apart by its
// existence. Nothing is ever written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pickmate {

class FolderReader {
 public:
  using Handle = int;

  struct Opened {
    std::optional<Handle> handle;  // none when the file was refused
    // Why it was refused, to follow the file's name: "is a FIFO, not a file",
    // "leads out of the folder", or the OS reason ("Permission denied").
    std::string refusal;
  };

  struct Listing {
    std::vector<std::string> names;  // every entry but "." and ".."
    // Empty when the folder was listed, else why not, to follow its name:
    // "leads out of the folder", "Not a directory", "Permission denied".
    std::string refusal;
  };

  virtual ~FolderReader() = default;

  virtual const std::filesystem::path& folder() const = 0;
  // A file of the folder, named by a path that starts with the folder.
  virtual Opened open(const std::filesystem::path& file) = 0;
  // Up to into.size() bytes from the position, fewer near and at the end;
  // none when the read fails.
  virtual std::optional<std::size_t> read(Handle file, std::uint64_t position, std::span<std::uint8_t> into) = 0;
  virtual void close(Handle file) = 0;
  // The entries of a folder beneath the folder, or of the folder itself,
  // named by a path that starts with the folder as open's files are.
  virtual Listing list(const std::filesystem::path& folder) = 0;
};

}  // namespace pickmate
