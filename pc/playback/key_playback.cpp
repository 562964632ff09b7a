#include "key_playback.h"

namespace pickmate::pc {

ProgramState playKeys(EmulatedPc& pc, const std::vector<KeyWord>& keys) {
  for (KeyWord key : keys) pc.keyboard().typeKey(key);
  ProgramState state = pc.run();
  // A program may sleep (HLT) between a key and its next wait; each run
  // goes on from there.
  for (int naps = 0; state == ProgramState::waiting && pc.keyboard().keysPending() && naps < 1000; ++naps) {
    state = pc.run();
  }
  return state;
}

ProgramState playKeys(CommandProcessor& shell, EmulatedPc& pc, const std::vector<KeyWord>& keys) {
  for (KeyWord key : keys) pc.keyboard().typeKey(key);
  ProgramState state = ProgramState::running;
  for (int naps = 0; state == ProgramState::running; ) {
    state = shell.runSlice(pc);
    if (state == ProgramState::waiting && pc.keyboard().keysPending() && naps++ < 1000) state = ProgramState::running;
  }
  return state;
}

}  // namespace pickmate::pc
