// A short private name for a folder, for a program that cannot take the
// folder's own path: DOSBox expands "%" in its arguments (another folder
// would be mounted) and overruns a buffer on a long path. The name is a
// symlink in a fresh temporary directory that only this user can enter,
// removed with this object: in TMPDIR when TMPDIR can hold it, else in /tmp.
#pragma once

#include <filesystem>
#include <string>

namespace pickmate {

class PrivateFolderLink {
 public:
  explicit PrivateFolderLink(const std::filesystem::path& folder);
  ~PrivateFolderLink();
  PrivateFolderLink(const PrivateFolderLink&) = delete;
  PrivateFolderLink& operator=(const PrivateFolderLink&) = delete;

  // The link; empty when it could not be made (see failure).
  const std::filesystem::path& path() const { return link_; }
  const std::string& failure() const { return failure_; }
  // Why TMPDIR, as it is set, could not hold the link, which then went into
  // /tmp: e.g. "is no absolute path"; empty when it could or is not set.
  const std::string& temporaryRefusal() const { return temporaryRefusal_; }

 private:
  std::filesystem::path directory_;
  std::filesystem::path link_;
  std::string failure_;
  std::string temporaryRefusal_;
};

}  // namespace pickmate
