#include "key_playback.h"

#include "bios_data.h"

namespace pickmate::pc {

RunEnd runWithKeys(Machine& machine, const std::vector<std::uint16_t>& keys) {
  for (std::uint16_t key : keys) machine.typeKey(key);
  RunEnd end = machine.run();
  // A program may sleep (HLT) between a key and its next wait; each run
  // goes on from there.
  for (int naps = 0; end == RunEnd::waiting && machine.keysPending() && naps < 1000; ++naps) end = machine.run();
  return end;
}

std::uint32_t ticksAtLocalTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  const std::uint64_t seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return static_cast<std::uint32_t>(seconds * bios::ticksPerDay / 86400);
}

}  // namespace pickmate::pc
