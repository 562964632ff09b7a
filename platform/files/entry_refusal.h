// Which entries of a folder the programs may read or write: a file the user
// owns in the folder and nothing that only looks like one. A symbolic link
// or another link of a file may lead anywhere, a FIFO holds a read or write
// forever, and a file without any write bit is read-only, as under DOS,
// even for root.
#pragma once

#include <string>
#include <sys/stat.h>

namespace pickmate {

extern const char* const notAFileReason;
extern const char* const readOnlyReason;
extern const char* const otherLinkReason;
extern const char* const symlinkReason;

// Why an entry is no regular file that may be read; empty when it is one.
std::string readRefusalOf(const struct stat& status);

// Why an entry is no regular file of its own that may be written; empty when it is one.
std::string writeRefusalOf(const struct stat& status);

}  // namespace pickmate
