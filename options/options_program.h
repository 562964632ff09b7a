// The options program from start to end: the dialog, then the two batch files.
#pragma once

#include <functional>

#include "console.h"
#include "file_system.h"

namespace pickmate {

// Every way the program ends goes through endProgramAfter; the exit status is 0
// once both files are written, and whenFilesWritten runs then.
int optionsMain(Console& console, FileSystem& files, const std::function<void()>& whenFilesWritten = {});

}  // namespace pickmate
