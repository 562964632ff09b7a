// The repetitions of a string instruction but its last, carried out here
// rather than by the library, which calls back into the machine for every
// byte, word or doubleword they move or compare: the menu program compares
// and copies its frame a row at a time, and those calls were most of what
// a redraw cost. The library still runs the last repetition, or the one
// that ends a CMPS or SCAS, so that the flags, the registers after it and
// the accesses it checks are its own. Only where every repetition keeps
// within its segments, without wrapping; else the library runs them all.
#include <x86emu.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>

#include "machine.h"

namespace pickmate::pc {

namespace {

enum class StringOperation { none, move, compare, store, load, scan };

// INS and OUTS talk to ports, which the library asks about each time: none.
StringOperation operationOf(std::uint8_t opcode) {
  switch (opcode & 0xFE) {
    case 0xA4: return StringOperation::move;
    case 0xA6: return StringOperation::compare;
    case 0xAA: return StringOperation::store;
    case 0xAC: return StringOperation::load;
    case 0xAE: return StringOperation::scan;
    default: return StringOperation::none;
  }
}

unsigned accessesOf(StringOperation operation) {
  return operation == StringOperation::move || operation == StringOperation::compare ? 2 : 1;
}

bool readsSource(StringOperation operation) {
  return operation == StringOperation::move || operation == StringOperation::compare ||
         operation == StringOperation::load;
}

// Whether count elements of size bytes from offset on (downwards, offset
// being the highest one's) lie within the segment's limit and below 64 KB,
// where a 16-bit offset would wrap.
bool keepsWithin(const sel_t& segment, std::uint16_t offset, std::uint32_t count, unsigned size, bool down) {
  const std::uint64_t span = std::uint64_t{count - 1} * size;
  if (down && offset < span) return false;
  const std::uint64_t highest = (down ? offset : offset + span) + size - 1;
  return highest <= std::min<std::uint64_t>(segment.limit, 0xFFFF);
}

std::uint32_t elementAt(const std::uint8_t* bytes, unsigned size) {
  std::uint32_t value = 0;
  for (unsigned i = 0; i < size; ++i) value |= std::uint32_t{bytes[i]} << (8 * i);
  return value;
}

// As repeatAhead() below, upwards and at once, where the bytes lie whole in
// plain memory or whole in video memory (programSpan) and a move does not
// copy onto bytes it has yet to read; nullopt where they do not.
template <unsigned size>
std::optional<std::uint32_t> repeatAheadAtOnce(PcMemory& memory, StringOperation operation, std::uint32_t repeats,
                                               std::uint32_t source, std::uint32_t target, std::uint32_t accumulator,
                                               bool whileEqual) {
  const std::uint32_t bytes = repeats * size;
  const std::span<std::uint8_t> to = memory.programSpan(target, bytes);
  switch (operation) {
    case StringOperation::move: {
      const std::span<std::uint8_t> from = memory.programSpan(source, bytes);
      if (to.empty() || from.empty() || (target > source && target < source + bytes)) return std::nullopt;
      std::memmove(to.data(), from.data(), bytes);
      memory.noteProgramWrites(target, repeats);
      return repeats;
    }
    case StringOperation::store:
      if (to.empty()) return std::nullopt;
      for (std::uint32_t i = 0; i < bytes; ++i) to[i] = static_cast<std::uint8_t>(accumulator >> (8 * (i % size)));
      memory.noteProgramWrites(target, repeats);
      return repeats;
    case StringOperation::compare: {
      const std::span<std::uint8_t> from = memory.programSpan(source, bytes);
      if (to.empty() || from.empty() || !whileEqual) return std::nullopt;
      const auto differing = std::mismatch(from.begin(), from.end(), to.begin()).first;
      return static_cast<std::uint32_t>(differing - from.begin()) / size;
    }
    case StringOperation::scan: {
      if (to.empty()) return std::nullopt;
      std::uint32_t done = 0;
      while (done < repeats && (elementAt(to.data() + done * size, size) == accumulator) == whileEqual) ++done;
      return done;
    }
    default:
      return repeats;
  }
}

// The first count - 1 repetitions, or fewer when one of a CMPS or SCAS would
// end the instruction: that one is the library's. Returns those done.
template <unsigned size>
std::uint32_t repeatAhead(PcMemory& memory, StringOperation operation, std::uint32_t count, std::uint32_t source,
                          std::uint32_t target, std::uint32_t step, std::uint32_t accumulator, bool whileEqual) {
  if (step == size) {
    if (auto done = repeatAheadAtOnce<size>(memory, operation, count - 1, source, target, accumulator, whileEqual)) {
      return *done;
    }
  }
  std::uint32_t done = 0;
  for (; done + 1 < count; ++done, source += step, target += step) {
    switch (operation) {
      case StringOperation::move:
        memory.programWrite<size>(target, memory.programRead<size>(source));
        break;
      case StringOperation::store:
        memory.programWrite<size>(target, accumulator);
        break;
      case StringOperation::compare:
        if ((memory.programRead<size>(source) == memory.programRead<size>(target)) != whileEqual) return done;
        break;
      case StringOperation::scan:
        if ((accumulator == memory.programRead<size>(target)) != whileEqual) return done;
        break;
      default:  // a load leaves only its last value, which the library loads
        break;
    }
  }
  return done;
}

}  // namespace

void Machine::repeatOnHost(const InstructionGuard::RepeatedString& repeated) {
  const StringOperation operation = operationOf(repeated.opcode);
  const unsigned mode = cpu_->x86.mode;
  // 32-bit offsets, and REPE with REPNE, which the library weighs its own way, stay the library's.
  if (operation == StringOperation::none || repeated.wideCount || (mode & _MODE_ADDR32) ||
      ((mode & _MODE_REPE) && (mode & _MODE_REPNE))) {
    return;
  }
  const std::uint32_t count = cpu_->x86.R_CX;
  if (count < 2) return;
  const unsigned size = (repeated.opcode & 1) == 0 ? 1 : (mode & _MODE_DATA32) ? 4 : 2;
  const bool down = cpu_->x86.R_FLG & F_DF;
  const sel_t& source = cpu_->x86.default_seg ? *cpu_->x86.default_seg : cpu_->x86.seg[R_DS_INDEX];
  const sel_t& target = cpu_->x86.seg[R_ES_INDEX];
  const bool usesSource = readsSource(operation);
  const bool usesTarget = operation != StringOperation::load;
  if ((usesSource && !keepsWithin(source, cpu_->x86.R_SI, count, size, down)) ||
      (usesTarget && !keepsWithin(target, cpu_->x86.R_DI, count, size, down))) {
    return;
  }
  const std::uint32_t step = down ? 0u - size : size;
  const std::uint32_t sourceAddress = source.base + cpu_->x86.R_SI;
  const std::uint32_t targetAddress = target.base + cpu_->x86.R_DI;
  const bool whileEqual = mode & _MODE_REPE;
  std::uint32_t done = 0;
  switch (size) {
    case 1:
      done = repeatAhead<1>(memory_, operation, count, sourceAddress, targetAddress, step, cpu_->x86.R_AL, whileEqual);
      break;
    case 2:
      done = repeatAhead<2>(memory_, operation, count, sourceAddress, targetAddress, step, cpu_->x86.R_AX, whileEqual);
      break;
    default:
      done = repeatAhead<4>(memory_, operation, count, sourceAddress, targetAddress, step, cpu_->x86.R_EAX, whileEqual);
      break;
  }
  if (done == 0) return;
  noteDataAccesses(std::uint64_t{done} * accessesOf(operation));
  const std::uint32_t advance = done * step;
  if (usesSource) cpu_->x86.R_SI = static_cast<std::uint16_t>(cpu_->x86.R_SI + advance);
  if (usesTarget) cpu_->x86.R_DI = static_cast<std::uint16_t>(cpu_->x86.R_DI + advance);
  cpu_->x86.R_CX = static_cast<std::uint16_t>(count - done);
}

}  // namespace pickmate::pc
