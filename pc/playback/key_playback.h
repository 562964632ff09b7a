// A script of keys played to a program on the emulated PC, as a user types
// them at it.
#pragma once

#include <cstdint>
#include <vector>

#include "emulated_pc.h"
#include "key_word.h"

namespace pickmate::pc {

// Types the keys one at a time as the program waits for them, and runs until
// it waits with all of them used, ends or is stopped.
ProgramState playKeys(EmulatedPc& pc, const std::vector<KeyWord>& keys);

}  // namespace pickmate::pc
