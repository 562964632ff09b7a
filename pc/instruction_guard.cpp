/*
 * Follows an instruction through a small state machine as its bytes are fetched. A new instruction
 * count resets it; prefixes keep it waiting for the opcode, which decides whether an AAM
 * immediate, a ModR/M byte or nothing more matters. An IDIV by a register is settled at its ModR/M
 * byte, one by a memory operand only when its value is read.
 */
#include "instruction_guard.h"

#include <x86emu.h>

namespace pickmate::pc {

namespace {

constexpr std::uint8_t operandSizePrefix = 0x66, addressSizePrefix = 0x67, repeatPrefix = 0xF3,
                       repeatWhileNotEqualPrefix = 0xF2;
// Bits 3 to 5 of group 3's ModR/M byte pick the operation: FBh holds 7 there, with mod 3 and
// register 3, so F7h FBh is IDIV by BX or EBX.
constexpr unsigned idivField = 7;
constexpr std::uint8_t nopOpcode = 0x90;

// The register a ModR/M byte with mod 3 names, in ModR/M's order.
u32& registerOf(x86emu_t* cpu, unsigned number) {
  switch (number) {
    case 0: return cpu->x86.R_EAX;
    case 1: return cpu->x86.R_ECX;
    case 2: return cpu->x86.R_EDX;
    case 3: return cpu->x86.R_EBX;
    case 4: return cpu->x86.R_ESP;
    case 5: return cpu->x86.R_EBP;
    case 6: return cpu->x86.R_ESI;
    default: return cpu->x86.R_EDI;
  }
}

// A8h and A9h, between the two ranges, are TEST and take no repetitions.
bool isStringOpcode(std::uint8_t opcode) {
  return (opcode >= 0xA4 && opcode <= 0xA7) || (opcode >= 0xAA && opcode <= 0xAF) || (opcode >= 0x6C && opcode <= 0x6F);
}

// CMPS and SCAS, which a REPE or REPNE ends at the first difference or match.
bool comparesStrings(std::uint8_t opcode) { return opcode == 0xA6 || opcode == 0xA7 || opcode == 0xAE || opcode == 0xAF; }

bool isMinusOne(std::uint32_t value, bool wide) { return wide ? value == 0xFFFFFFFFu : (value & 0xFFFF) == 0xFFFF; }

}  // namespace

void InstructionGuard::startInstruction(x86emu_t* cpu, std::uint64_t instructionCount) {
  instruction_ = instructionCount;
  expect_ = Expect::opcode;
  length_ = 0;
  operandPrefix_ = false;
  addressPrefix_ = false;
  repeatPrefix_ = 0;
  repeated_.reset();
  code32_ = cpu->x86.mode & _MODE_CODE32;
}

// In 16 bits DX:AX = 8000h:0000h is -2^31; by -1 that gives 2^31, too big even for a 32-bit
// quotient.
bool InstructionGuard::dividendIsMostNegative(x86emu_t* cpu, bool wide) const {
  if (wide) return cpu->x86.R_EDX == 0x80000000u && cpu->x86.R_EAX == 0;
  return cpu->x86.R_DX == 0x8000 && cpu->x86.R_AX == 0;
}

std::uint8_t InstructionGuard::watchedByte(x86emu_t* cpu, std::uint64_t instructionCount, std::uint8_t byte,
                                           Fault& fault) {
  if (instructionCount != instruction_) startInstruction(cpu, instructionCount);
  if (++length_ > longestInstruction) {
    fault = Fault::generalProtection;
    expect_ = Expect::nothing;
    return nopOpcode;
  }
  switch (expect_) {
    case Expect::opcode:
      if (isInstructionPrefix(byte)) {
        operandPrefix_ = operandPrefix_ || byte == operandSizePrefix;
        addressPrefix_ = addressPrefix_ || byte == addressSizePrefix;
        if (byte == repeatPrefix || byte == repeatWhileNotEqualPrefix) repeatPrefix_ = byte;
      } else {
        if (repeatPrefix_ != 0 && isStringOpcode(byte)) noteRepeatedString(byte);
        expect_ = byte == aamOpcode ? Expect::aamImmediate : byte == group3Opcode ? Expect::modRm : Expect::nothing;
      }
      return byte;
    case Expect::aamImmediate:
      expect_ = Expect::nothing;
      if (byte != 0) return byte;
      fault = Fault::divideError;
      // The error travels in fault; the 1 keeps a zero divisor from the library.
      return 1;
    case Expect::modRm: {
      expect_ = Expect::nothing;
      if (((byte >> 3) & 7) != idivField) return byte;
      if ((byte >> 6) != 3) {
        expect_ = Expect::divisorRead;
        return byte;
      }
      // The prefix inverts the code segment's default size: 66h means 32 bits in 16-bit code, 16
      // bits in 32-bit code.
      const bool wide = code32_ != operandPrefix_;
      u32& divisor = registerOf(cpu, byte & 7);
      // The register itself changes, its upper half kept for 16 bits: 1234FFFFh becomes 12340001h.
      // It is never part of the dividend, whose halves cannot be -1 here.
      if (isMinusOne(divisor, wide) && dividendIsMostNegative(cpu, wide)) divisor = wide ? 1 : (divisor & ~0xFFFFu) | 1;
      return byte;
    }
    // Displacement bytes of a memory IDIV pass here and leave divisorRead expected until the
    // operand is read.
    default:
      return byte;
  }
}

void InstructionGuard::noteRepeatedString(std::uint8_t opcode) {
  RepeatedString repeated;
  repeated.opcode = opcode;
  repeated.wideCount = code32_ != addressPrefix_;
  if (comparesStrings(opcode)) {
    repeated.until = repeatPrefix_ == repeatPrefix ? RepeatedString::Until::notEqual : RepeatedString::Until::equal;
  }
  repeated_ = repeated;
}

std::uint32_t InstructionGuard::divisorRead(x86emu_t* cpu, std::uint32_t value, unsigned bytes) {
  // Cleared first, so only the instruction's first read counts as the divisor.
  expect_ = Expect::nothing;
  const bool wide = bytes == 4;
  return isMinusOne(value, wide) && dividendIsMostNegative(cpu, wide) ? (wide ? 1u : (value & ~0xFFFFu) | 1u) : value;
}

}  // namespace pickmate::pc
