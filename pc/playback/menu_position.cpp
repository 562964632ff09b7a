/*
 * Carries the user's place from a running menu program to a fresh start. menuPositionOf reads it
 * from the program's variables in emulated memory; setupAtPosition writes it as the command tail
 * and the last-choice record that a new start finds. Both depend on the layout constants of this
 * build's template.
 */
#include "menu_position.h"

#include "com_program.h"
#include "patch_layout.h"
#include "pk_layout_symbols.h"

namespace pickmate::pc {

namespace {

using namespace patchLayout;

// The record as pk.asm's saveLastChoice writes it: the sign and the letter,
// the menu and the choice, the path check.
constexpr int recordSign = 0, recordLetter = 1, recordMenu = 2, recordChoice = 3, recordPathSum = 4;
static_assert(pkAsm::LAST_CHOICE_AREA == 0xF0, "the record opens the inter-application area");

// A place in the program's segment, by its address there.
std::uint32_t inProgram(std::uint32_t address) { return linear(comProgramSegment, address & 0xFFFF); }
std::uint32_t atPosition(int position) { return inProgram(position + loadOffset); }

}  // namespace

std::optional<MenuPosition> menuPositionOf(const EmulatedPc& pc) {
  const PcMemory& memory = pc.machine().memory();
  const std::uint16_t table = memory.word(atPosition(patchTablePointer));
  // A pointer other than this build's means that the other addresses would hold something else.
  if (table != pkAsm::patchTable_position + loadOffset) return std::nullopt;
  MenuPosition position;
  position.menu = memory.byte(atPosition(pkAsm::currentMenu_position));
  // Kept below menuCount, as it indexes the table next.
  if (position.menu >= menuCount) return std::nullopt;
  const std::uint16_t record = memory.word(inProgram(table + 2 * (word::patchFirstMenuWord + position.menu)));
  // The block's index counts the choices shown, those with a mark.
  const int index = memory.byte(atPosition(pkAsm::selectedIndex_position));
  // With marks on choices 1 and 3 and index 1, choice 1 is shown as 0 and choice 3 as 1, so
  // position.choice is 3. No match leaves it 0.
  for (int choice = 1, shown = 0; choice <= choiceCount; ++choice) {
    if (memory.byte(inProgram(record + menuMarks - 1 + choice)) == markNone) continue;
    if (shown++ == index) position.choice = choice;
  }
  const std::uint16_t prefixSlot = memory.word(inProgram(table + 2 * word::prefixSlotFirst));
  position.letter = static_cast<char>(memory.byte(inProgram(prefixSlot + slotLetter)));
  position.pathSum = memory.word(atPosition(pkAsm::pathSum_position));
  return position;
}

PcSetup setupAtPosition(PcSetup setup, const MenuPosition& position) {
  setup.commandTail.clear();
  if (position.menu != 0) {
    // Menu 7 gives " F07"; the main menu starts with an empty tail.
    setup.commandTail = std::string(" F") + static_cast<char>('0' + position.menu / 10) +
                        static_cast<char>('0' + position.menu % 10);
  }
  auto& record = setup.interApplicationArea;
  record[recordSign] = pkAsm::LAST_CHOICE_SIGN;
  record[recordLetter] = static_cast<std::uint8_t>(position.letter);
  record[recordMenu] = static_cast<std::uint8_t>(position.menu);
  record[recordChoice] = static_cast<std::uint8_t>(position.choice);
  // Low byte first, as the 8086 stores a word: 0x1234 becomes 34 12.
  record[recordPathSum] = position.pathSum & 0xFF;
  record[recordPathSum + 1] = position.pathSum >> 8;
  return setup;
}

}  // namespace pickmate::pc
