/*
 * Keeps the tick count as two words in the BIOS data area, low word first, and works out the count
 * for a local time of day.
 */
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

std::uint32_t ticksAtLocalTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  const std::uint64_t seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  // The product comes first, in 64 bits: dividing first would give 0 for any time before midnight.
  return static_cast<std::uint32_t>(seconds * bios::ticksPerDay / 86400);
}

}  // namespace pickmate::pc
