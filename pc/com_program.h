// A .COM program started as the command processor starts one: its memory
// cleared, the environment (no variables, the program's own path), the PSP
// with the command tail, the image at 0800:0100 and the CPU set to run it.
#pragma once

#include <cstdint>
#include <string>

#include "dos_files.h"
#include "machine.h"

namespace pickmate::pc {

// The segment of the program's PSP; the program itself starts at offset 0100h.
inline constexpr std::uint16_t comProgramSegment = 0x0800;

// Throws std::runtime_error naming the file when it cannot be read or is too
// large for a .COM program.
void loadComProgram(Machine& machine, const DosFiles& files, const std::string& dosName,
                    const std::string& commandTail);

}  // namespace pickmate::pc
