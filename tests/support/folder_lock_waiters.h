// Whether a program waits for the turn at a folder (flock on the folder
// itself), as the kernel lists its locks: the event a test waits for before
// it looks at what a waiting build has not written.
#pragma once

#include <chrono>
#include <filesystem>

namespace pickmate::testing {

// True once /proc/locks shows a process blocked on the folder's lock;
// false after the deadline.
bool waitForFolderLockWaiter(const std::filesystem::path& folder, std::chrono::milliseconds deadline);

}  // namespace pickmate::testing
