#include "private_folder_link.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace pickmate {

namespace fs = std::filesystem;

namespace {

// TMPDIR when it gives a short absolute path that DOSBox takes as it is,
// else /tmp.
fs::path temporaryBase() {
  constexpr std::size_t longestBase = 64;
  const char* given = std::getenv("TMPDIR");
  std::string base = given ? given : "";
  bool usable = base.starts_with("/") && base.size() <= longestBase && base.find_first_of("%\"") == std::string::npos;
  return usable ? fs::path(base) : fs::path("/tmp");
}

}  // namespace

PrivateFolderLink::PrivateFolderLink(const fs::path& folder) {
  std::string pattern = (temporaryBase() / "pickmate-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {  // mode 0700: no other user can reach the link
    failure_ = "cannot make a temporary directory in " + temporaryBase().string() + ": " + std::strerror(errno);
    return;
  }
  directory_ = pattern;
  fs::path link = directory_ / "C";
  if (::symlink(folder.c_str(), link.c_str()) != 0) {
    failure_ = "cannot make " + link.string() + ": " + std::strerror(errno);
    return;
  }
  link_ = link;
}

PrivateFolderLink::~PrivateFolderLink() {
  if (!link_.empty()) ::unlink(link_.c_str());
  if (!directory_.empty()) ::rmdir(directory_.c_str());
}

}  // namespace pickmate
