#include "clock.h"

#include "bios_data.h"

namespace pickmate::pc {

void Clock::setTicks(std::uint32_t ticks) {
  memory_.setWord(bios::biosData + bios::ticks, ticks & 0xFFFF);
  memory_.setWord(bios::biosData + bios::ticks + 2, ticks >> 16);
}

std::uint32_t Clock::ticks() const {
  return memory_.word(bios::biosData + bios::ticks) | (std::uint32_t{memory_.word(bios::biosData + bios::ticks + 2)} << 16);
}

void Clock::readTicks(Registers& r) {
  const std::uint32_t now = ticks();
  r.cx = now >> 16;
  r.dx = now & 0xFFFF;
  r.setAl(0);  // no midnight passed since the last read
}

std::uint32_t ticksAtSecondOfDay(std::uint32_t second) {
  // The tick in the middle of the second: a whole second of the host's clock
  // stands for all of it, and a tick at its very start turns, in a program's
  // own rounding down, into the minute before.
  return static_cast<std::uint32_t>((2 * std::uint64_t{second} + 1) * bios::ticksPerDay / (2 * 86400));
}

std::uint32_t ticksAtLocalTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return ticksAtSecondOfDay(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

}  // namespace pickmate::pc
