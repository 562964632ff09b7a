// Opening a file beneath a folder's descriptor, never by a path string
// checked first: a folder of the path swapped for a link between a check and
// the open cannot lead the open outside. openat2 with RESOLVE_BENEATH and
// RESOLVE_NO_MAGICLINKS where the kernel has it; elsewhere a walk from the
// folder's descriptor one name at a time with O_NOFOLLOW, which follows a
// link itself and refuses one whose target climbs above the folder or starts
// at the root. Either way a link inside the folder still works, and what
// lies outside is neither read nor told apart by its existence.
#pragma once

#include <string>

namespace pickmate {

// Why a file was not opened when its path leads out of the folder.
extern const char* const outsideReason;

enum class BeneathWay {
  best,  // the kernel's resolution where it has one, else the walk
  walk,  // the walk alone, as on a kernel without openat2
};

// A descriptor of the file `relative` names beneath the folder's descriptor
// (AT_FDCWD: the current directory), opened with the flags; -1 with errno
// when it cannot be, EXDEV for a path that leads out of the folder.
// An empty path or "." is the folder itself.
int openBeneath(int folder, const std::string& relative, int flags, BeneathWay way = BeneathWay::best);

// The reason for a failed open's errno, as a refusal names it.
std::string openFailureReason(int error);

}  // namespace pickmate
