// The program's own reads and writes land where a PC puts them, by every
// size and at the edges of the regions the memory treats apart: the end of
// conventional memory, video memory (whose writes are counted), the ROM
// area and the top of what a real-mode address reaches.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "example_menu.h"
#include "scratch_directory.h"

namespace pickmate::testing {
namespace {

struct MemoryCase {
  const char* name;
  std::string access;  // 8086 code run with DS set to dataSegment
  std::uint16_t dataSegment;
  std::vector<std::pair<std::uint32_t, std::uint8_t>> bytes;  // linear address and the byte there afterwards
  std::uint64_t videoWrites;
};

class PcMemoryAccess : public ::testing::TestWithParam<MemoryCase> {};

// mov ax, segment / mov ds, ax / the access / mov ah, 0 / int 16h: waits
// for a key, with the memory as the access left it.
std::string program(const MemoryCase& memoryCase) {
  const std::uint16_t segment = memoryCase.dataSegment;
  std::string code = {'\xB8', static_cast<char>(segment & 0xFF), static_cast<char>(segment >> 8), '\x8E', '\xD8'};
  return code + memoryCase.access + std::string("\xB4\x00\xCD\x16", 4);
}

TEST_P(PcMemoryAccess, LandsAndIsCounted) {
  ScratchDirectory scratch;
  scratch.write("PROBE.COM", program(GetParam()));
  pc::PcSetup setup;
  setup.programName = "probe.com";
  auto pc = startPc(scratch.path(), setup);
  ASSERT_EQ(pc->run(), pc::ProgramState::waiting) << pc->machine().stopReason();
  for (const auto& [address, byte] : GetParam().bytes) {
    EXPECT_EQ(pc->machine().memory().byte(address), byte) << std::hex << "at " << address;
  }
  EXPECT_EQ(pc->machine().videoWrites(), GetParam().videoWrites);
}

INSTANTIATE_TEST_SUITE_P(
    , PcMemoryAccess,
    ::testing::Values(
        // mov byte [0200h], 5Ah
        MemoryCase{"byte_in_640k", std::string("\xC6\x06\x00\x02\x5A", 5), 0x0800,
                   {{0x8200, 0x5A}, {0x8201, 0x00}}, 0},
        // mov word [000Fh], 1234h at 9FFF:000F: the last byte of 640 KB, then video memory's first
        MemoryCase{"word_across_640k_end", std::string("\xC7\x06\x0F\x00\x34\x12", 6), 0x9FFF,
                   {{0x9FFFF, 0x34}, {0xA0000, 0x12}}, 0},
        // mov word [0000h], 1F41h: a cell of the text screen
        MemoryCase{"word_in_video", std::string("\xC7\x06\x00\x00\x41\x1F", 6), 0xB800,
                   {{0xB8000, 0x41}, {0xB8001, 0x1F}, {0xB8002, 0x20}}, 1},
        // mov byte [000Fh], 7: video memory's last byte
        MemoryCase{"byte_at_video_end", std::string("\xC6\x06\x0F\x00\x07", 5), 0xBFFF,
                   {{0xBFFFF, 0x07}}, 1},
        // mov dword [000Eh], 89ABCDEFh at BFFF:000E: starts in video memory, ends past it
        MemoryCase{"dword_out_of_video", std::string("\x66\xC7\x06\x0E\x00\xEF\xCD\xAB\x89", 9), 0xBFFF,
                   {{0xBFFFE, 0xEF}, {0xBFFFF, 0xCD}, {0xC0000, 0xAB}, {0xC0001, 0x89}}, 1},
        // mov word [0000h], 0FFEEh at 9FFF:0010, the first word of video memory
        MemoryCase{"word_at_video_start", std::string("\xC7\x06\x10\x00\xEE\xFF", 6), 0x9FFF,
                   {{0xA0000, 0xEE}, {0xA0001, 0xFF}}, 1},
        // mov byte [2000h], 90h: the ROM area takes the write, as the memory holds no ROM
        MemoryCase{"byte_in_rom_area", std::string("\xC6\x06\x00\x20\x90", 5), 0xF000, {{0xF2000, 0x90}}, 0},
        // mov dword [0FFFCh], 89ABCDEFh at FFFF:FFFC: the last bytes a real-mode address reaches
        MemoryCase{"dword_at_the_top",
                   std::string("\x66\xC7\x06\xFC\xFF\xEF\xCD\xAB\x89", 9), 0xFFFF,
                   {{0x10FFEC, 0xEF}, {0x10FFED, 0xCD}, {0x10FFEE, 0xAB}, {0x10FFEF, 0x89}, {0x0, 0x00}}, 0},
        // mov bx, [0002h] (the second cell, a grey blank) / mov [0FFE0h], bx at B800:FFE0,
        // past video memory: a read of video memory is no write to it
        MemoryCase{"word_read_from_video", std::string("\x8B\x1E\x02\x00\x89\x1E\xE0\xFF", 8), 0xB800,
                   {{0xC7FE0, 0x20}, {0xC7FE1, 0x07}}, 0},
        // mov eax, [0FFFCh] at FFFF:FFFC, which holds zeros / mov [0004h], eax at FFFF:0004
        MemoryCase{"dword_read_at_the_top", std::string("\x66\xA1\xFC\xFF\x66\xA3\x04\x00", 8), 0xFFFF,
                   {{0xFFFF4, 0x00}, {0xFFFF5, 0x00}, {0xFFFF6, 0x00}, {0xFFFF7, 0x00}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The bytes of instructions at the top of memory come whole, immediates
// among them, as the CPU fetches them.
TEST(PcMemoryFetch, ProgramRunsFromTheTop) {
  ScratchDirectory scratch;
  // mov bx, 0BEEFh / mov [0FFE0h], bx / mov ah, 0 / int 16h
  const std::string atTop("\xBB\xEF\xBE\x89\x1E\xE0\xFF\xB4\x00\xCD\x16", 11);
  // mov ax, 0FFFFh / mov es, ax / mov di, 0FFF0h / mov si, (atTop) / mov cx, 11 /
  // rep movsb / jmp far FFFF:FFF0
  std::string code("\xB8\xFF\xFF\x8E\xC0\xBF\xF0\xFF\xBE\x00\x00\xB9\x0B\x00\xF3\xA4\xEA\xF0\xFF\xFF\xFF", 21);
  code[9] = static_cast<char>((0x100 + code.size()) & 0xFF);
  code[10] = static_cast<char>((0x100 + code.size()) >> 8);
  scratch.write("PROBE.COM", code + atTop);
  pc::PcSetup setup;
  setup.programName = "probe.com";
  auto pc = startPc(scratch.path(), setup);
  ASSERT_EQ(pc->run(), pc::ProgramState::waiting) << pc->machine().stopReason();
  EXPECT_EQ(pc->machine().whereNow(), "FFFF:FFF9");
  EXPECT_EQ(pc->machine().memory().word(pc::linear(0x0800, 0xFFE0)), 0xBEEF);
}

}  // namespace
}  // namespace pickmate::testing
