/*
 * Judges an entry from its stat result alone, the write check running the read check first, and
 * answers with a reason in words.
 */
#include "entry_refusal.h"

#include <cerrno>
#include <cstring>

namespace pickmate {

const char* const notAFileReason = "not a regular file";
const char* const readOnlyReason = "the file is read-only";
// Its other name may lie outside the folder, and would change too.
const char* const otherLinkReason = "the file has another link (a hard link)";
const char* const symlinkReason = "a symbolic link";

std::string readRefusalOf(const struct stat& status) {
  // Only an lstat result can show a link; stat would describe its target.
  if (S_ISLNK(status.st_mode)) return symlinkReason;
  if (S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(status.st_mode)) return notAFileReason;
  return "";
}

std::string writeRefusalOf(const struct stat& status) {
  std::string refusal = readRefusalOf(status);
  if (!refusal.empty()) return refusal;
  // Any one write bit passes, whoever owns it: 0444 is refused, 0464 is not.
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return readOnlyReason;
  if (status.st_nlink != 1) return otherLinkReason;
  return "";
}

}  // namespace pickmate
