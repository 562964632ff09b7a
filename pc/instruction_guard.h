// Instructions the CPU library would carry out on the host's own terms
// rather than a PC's: divisions it computes with the host's divide, which
// traps where the PC raises a divide error (AAM with 0, IDIV of the most
// negative dividend by -1, 16 or 32 bits), and instructions longer than the
// 15 bytes a CPU takes, which overrun the library's buffer of an
// instruction's bytes. The guard watches each instruction as the CPU fetches
// it: an IDIV gets a divisor that cannot trap and still gives the PC's
// divide error (IDIV by 1 overflows the same way); AAM 0 and a 16th byte it
// reports as the fault a PC raises, with a byte that ends the instruction.
// It also tells a string instruction with a REP prefix as its opcode comes,
// before it runs, so that the machine can bound its count: the library runs
// all of its repetitions as one step, deaf to any stop.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

struct x86emu_s;

namespace pickmate::pc {

// A byte that may come before an instruction's opcode: a segment override,
// operand or address size, LOCK or REP.
constexpr bool isInstructionPrefix(std::uint8_t byte) {
  switch (byte) {
    case 0x26: case 0x2E: case 0x36: case 0x3E: case 0x64: case 0x65: case 0x66: case 0x67:
    case 0xF0: case 0xF2: case 0xF3:
      return true;
    default:
      return false;
  }
}

inline constexpr std::uint8_t aamOpcode = 0xD4, group3Opcode = 0xF7;

// The first bytes of an instruction the guard must see: the prefixes, AAM and group 3 (IDIV).
inline constexpr std::array<bool, 256> watchedFirstBytes = [] {
  std::array<bool, 256> watched{};
  for (unsigned byte = 0; byte < watched.size(); ++byte) {
    watched[byte] = isInstructionPrefix(static_cast<std::uint8_t>(byte)) || byte == aamOpcode || byte == group3Opcode;
  }
  return watched;
}();

class InstructionGuard {
 public:
  enum class Fault { none, divideError, generalProtection };

  // A string instruction about to repeat, as its prefixes make it.
  struct RepeatedString {
    std::uint8_t opcode = 0;
    bool wideCount = false;  // ECX counts (32-bit addresses), else CX
    // CMPS and SCAS end early: REPE while equal (ZF set), REPNE while not.
    enum class Until { countDone, notEqual, equal } until = Until::countDone;
  };

  // A byte of the instruction that instructionCount (the CPU's count) names;
  // returns the byte to give the CPU, and sets fault for AAM 0 or a 16th byte.
  // Inline for the bytes past the opcode of an instruction that needs no
  // watching, nearly every byte the CPU fetches.
  std::uint8_t fetched(x86emu_s* cpu, std::uint64_t instructionCount, std::uint8_t byte, Fault& fault) {
    if (instructionCount == instruction_ && expect_ == Expect::nothing && length_ < longestInstruction) {
      ++length_;
      return byte;
    }
    return watchedByte(cpu, instructionCount, byte, fault);
  }
  // Whether the next count bytes of the instruction need no watching, as
  // fetched() would find each of them; when so they are taken as fetched.
  bool takesUnwatched(std::uint64_t instructionCount, unsigned count) {
    if (instructionCount != instruction_ || expect_ != Expect::nothing || length_ + count > longestInstruction) {
      return false;
    }
    length_ += count;
    return true;
  }
  // The first byte of a new instruction, when it is an opcode that needs no
  // watching (no prefix, AAM or group 3, nearly every instruction): it is
  // taken as fetched, and true. Inline, as the CPU fetches one per instruction.
  bool takesPlainOpcode(std::uint64_t instructionCount, std::uint8_t byte) {
    if (instructionCount == instruction_ || watchedFirstBytes[byte]) return false;
    // What else startInstruction() sets only matters to bytes that are watched.
    instruction_ = instructionCount;
    expect_ = Expect::nothing;
    length_ = 1;
    return true;
  }
  // The string instruction whose opcode was fetched last, once: none when
  // it was another instruction or had no REP prefix.
  std::optional<RepeatedString> takeRepeatedString() {
    std::optional<RepeatedString> repeated = repeated_;
    repeated_.reset();
    return repeated;
  }
  // The next byte fetched starts an instruction, even one of the same count:
  // one the CPU left unrun is fetched again.
  void forget() { instruction_ = ~std::uint64_t{0}; }
  // A value the instruction reads from memory; returns the value to give the CPU.
  std::uint32_t read(x86emu_s* cpu, std::uint64_t instructionCount, std::uint32_t value, unsigned bytes) {
    if (instructionCount != instruction_ || expect_ != Expect::divisorRead) return value;
    return divisorRead(cpu, value, bytes);
  }

 private:
  enum class Expect { opcode, aamImmediate, modRm, divisorRead, nothing };
  static constexpr unsigned longestInstruction = 15;

  std::uint8_t watchedByte(x86emu_s* cpu, std::uint64_t instructionCount, std::uint8_t byte, Fault& fault);
  std::uint32_t divisorRead(x86emu_s* cpu, std::uint32_t value, unsigned bytes);
  void startInstruction(x86emu_s* cpu, std::uint64_t instructionCount);
  void noteRepeatedString(std::uint8_t opcode);
  bool dividendIsMostNegative(x86emu_s* cpu, bool wide) const;

  std::uint64_t instruction_ = ~std::uint64_t{0};
  Expect expect_ = Expect::nothing;
  unsigned length_ = 0;
  bool operandPrefix_ = false;
  bool addressPrefix_ = false;
  std::uint8_t repeatPrefix_ = 0;  // F3h or F2h, the last one given; 0: none
  bool code32_ = false;
  std::optional<RepeatedString> repeated_;
};

}  // namespace pickmate::pc
