// Running a program on the emulated PC with a script of keys, and the PC's
// clock set from the host's.
#pragma once

#include <cstdint>
#include <ctime>
#include <vector>

#include "machine.h"

namespace pickmate::pc {

// Types the keys one at a time as the program waits for them, and runs until
// it waits with all of them used, ends or is stopped.
RunEnd runWithKeys(Machine& machine, const std::vector<std::uint16_t>& keys);

// BIOS ticks since midnight at the first tick of that second of the day.
std::uint32_t ticksAtSecondOfDay(std::uint32_t second);
// BIOS ticks since local midnight at this moment of the host's clock.
std::uint32_t ticksAtLocalTime(std::time_t moment);

}  // namespace pickmate::pc
