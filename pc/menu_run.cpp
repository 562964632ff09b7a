#include "menu_run.h"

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

std::uint32_t ticksAtSecondOfDay(std::uint32_t second) {
  // Rounded up: a program that turns ticks into a time rounds down, and a
  // tick short of the second would show the minute before it.
  return static_cast<std::uint32_t>((std::uint64_t{second} * bios::ticksPerDay + 86399) / 86400);
}

std::uint32_t ticksAtLocalTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return ticksAtSecondOfDay(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

}  // namespace pickmate::pc
