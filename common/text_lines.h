// Writing a generated batch file's lines: each one with CR LF, one write at
// a time, so whatever was written before a failure stays on the disk.
#pragma once

#include <vector>

#include "file_system.h"

namespace pickmate {

void writeLines(FileSystem& files, FileHandle file, const std::vector<Text>& lines);

}  // namespace pickmate
