// A .COM program started as the command processor starts one: its memory
// cleared, the environment (no variables, the program's own path), the PSP
// with the command tail, the image at 0800:0100 and the CPU set to run it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dos_files.h"
#include "machine.h"

namespace pickmate::pc {

// The segment of the program's PSP; the program itself starts at offset 0100h.
inline constexpr std::uint16_t comProgramSegment = 0x0800;

// What DOS loads of a .COM file: the segment from 0100h up to FFFFh.
inline constexpr std::size_t largestComProgram = 0xFF00;

// The memory the program is loaded into: fresh from power-on, all zero
// already, or used by a program before it.
enum class ProgramMemory { fresh, used };

// Returns the program's bytes as the file held them. Throws
// std::runtime_error naming the file when it is missing, cannot be read (its
// folder neither), is no regular file inside drive C:'s folder, is empty or
// is larger than largestComProgram.
std::vector<std::uint8_t> loadComProgram(Machine& machine, DosFiles& files, const std::string& dosName,
                                         const std::string& commandTail, ProgramMemory memory);

}  // namespace pickmate::pc
