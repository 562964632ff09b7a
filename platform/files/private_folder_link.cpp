/*
 * Puts a symlink named C into a fresh mkdtemp directory, and takes both away again on destruction.
 * The constructor tries TMPDIR first: a refusal there is recorded and /tmp is used instead. If
 * /tmp or the symlink itself fails, failure_ gets the reason and link_ stays empty.
 */
#include "private_folder_link.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace pickmate {

namespace fs = std::filesystem;

namespace {

const fs::path fallBackBase = "/tmp";

// Why DOSBox cannot take a link inside this TMPDIR as it is; empty when it can.
std::string unfitTemporaryBase(const std::string& base) {
  constexpr std::size_t longestBase = 64;
  if (!base.starts_with("/")) return "is no absolute path";
  if (base.size() > longestBase) return "is longer than the " + std::to_string(longestBase) + " characters DOSBox takes";
  if (base.find_first_of("%\"") != std::string::npos) return "holds a % or a \", which DOSBox would expand";
  return "";
}

// A fresh directory of mode 0700 in the base: no other user can reach the link.
bool makePrivateDirectory(const fs::path& base, fs::path& made, std::string& reason) {
  // mkdtemp writes the name it chose over the six X, so it needs this writable copy, which then
  // holds the finished path.
  std::string pattern = (base / "pickmate-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    reason = std::strerror(errno);
    return false;
  }
  made = pattern;
  return true;
}

}  // namespace

PrivateFolderLink::PrivateFolderLink(const fs::path& folder) {
  const char* given = std::getenv("TMPDIR");
  std::string reason;
  bool made = false;
  // An empty TMPDIR counts as not set: no refusal is recorded.
  if (given && *given) {
    temporaryRefusal_ = unfitTemporaryBase(given);
    if (temporaryRefusal_.empty() && !makePrivateDirectory(given, directory_, reason)) {
      temporaryRefusal_ = "cannot hold a temporary directory: " + reason;
    }
    made = temporaryRefusal_.empty();
  }
  if (!made && !makePrivateDirectory(fallBackBase, directory_, reason)) {
    failure_ = "cannot make a temporary directory in " + fallBackBase.string() + ": " + reason;
    return;
  }
  fs::path link = directory_ / "C";
  if (::symlink(folder.c_str(), link.c_str()) != 0) {
    failure_ = "cannot make " + link.string() + ": " + std::strerror(errno);
    return;
  }
  link_ = link;
}

PrivateFolderLink::~PrivateFolderLink() {
  // The link goes first because rmdir takes only an empty directory. When symlink failed, link_ is
  // empty but the directory is still removed.
  if (!link_.empty()) ::unlink(link_.c_str());
  if (!directory_.empty()) ::rmdir(directory_.c_str());
}

}  // namespace pickmate
