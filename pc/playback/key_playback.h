// A script of keys played to a program on the emulated PC, as a user types
// them at it.
#pragma once

#include <cstdint>
#include <vector>

#include "command_processor.h"
#include "emulated_pc.h"
#include "key_word.h"

namespace pickmate::pc {

// Types the keys one at a time as the program waits for them, and runs until
// it waits with all of them used, ends or is stopped.
ProgramState playKeys(EmulatedPc& pc, const std::vector<KeyWord>& keys);
// The same through the command processor: the keys go on into the batch
// file a choice starts, its Pause and the programs it runs.
ProgramState playKeys(CommandProcessor& shell, EmulatedPc& pc, const std::vector<KeyWord>& keys);

}  // namespace pickmate::pc
