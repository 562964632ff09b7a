// A .COM program started as the command processor starts one: its memory
// cleared, the environment (no variables, the program's own path), the PSP
// with the command tail, the image at 0800:0100 and the CPU set to run it.
#pragma once

#include <string>

#include "dos_files.h"
#include "machine.h"

namespace pickmate::pc {

// Throws std::runtime_error naming the file when it cannot be read or is too
// large for a .COM program.
void loadComProgram(Machine& machine, const DosFiles& files, const std::string& dosName,
                    const std::string& commandTail);

}  // namespace pickmate::pc
