/*
 * Lays out a template as a string of filler bytes with pointer words written over them, and reads
 * such words back. One word at a fixed position names the table, and each two-byte word of the
 * table names a record, so a reader takes two hops. Writing and reading apply the same load offset
 * in opposite directions.
 */
#include "menu_program_layout.h"

namespace pickmate::testing {

namespace {

// Replaces as many bytes as it writes, so the file keeps its size as long as they all lie inside
// it.
void put(std::string& file, int position, const std::string& bytes) {
  file.replace(static_cast<std::size_t>(position), bytes.size(), bytes);
}

}  // namespace

std::string pointerWord(int position) {
  int word = position + patchLayout::loadOffset;
  // With the load offset of 256, position 5600 becomes 5856, or 0x16E0, and is stored as E0 16.
  return std::string{static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
}

int pointerAt(const std::string& file, int position) {
  // The cast keeps bytes from 0x80 up from counting as negative where char is signed; at() throws
  // for a position outside the file.
  auto byte = [&](int at) { return static_cast<unsigned char>(file.at(static_cast<std::size_t>(at))); };
  return byte(position) + 256 * byte(position + 1) - patchLayout::loadOffset;
}

int tableWordTarget(const std::string& file, int word) {
  return pointerAt(file, pointerAt(file, patchLayout::patchTablePointer) + 2 * word);
}

std::array<int, patchLayout::menuCount> evenlySpaced(int first, int step) {
  std::array<int, patchLayout::menuCount> positions{};
  for (int menu = 0; menu < patchLayout::menuCount; ++menu) {
    positions[static_cast<std::size_t>(menu)] = first + step * menu;
  }
  return positions;
}

TemplateLayout roomyLayout() {
  // The values follow the order of the struct's fields. The eleventh menu record starts at 300 +
  // 10 * 444 = 4740 and has its 444 bytes before the status attribute at 5200.
  return {5400, 16, 100, 160, 220, 221, 222, 224, 228, evenlySpaced(300, 444), 0, 5200, 5201, 5204};
}

std::string layOutTemplate(const TemplateLayout& layout) {
  namespace word = patchLayout::word;
  std::string file(static_cast<std::size_t>(layout.size), '\0');
  // Bytes that no field could ever hold by chance: never a blank, never 0.
  for (std::size_t at = 0; at < file.size(); ++at) file[at] = static_cast<char>(0x80 + (at * 37) % 0x70);
  put(file, patchLayout::patchTablePointer, pointerWord(layout.table));
  auto putWord = [&](int number, int position) { put(file, layout.table + 2 * number, pointerWord(position)); };
  putWord(word::titleRecord, layout.title);
  putWord(word::subtitleRecord, layout.subtitle);
  putWord(word::frameAttrByte, layout.borderAttr);
  putWord(word::textAttrByte, layout.textAttr);
  putWord(word::blockAttrByte, layout.blockAttr);
  putWord(word::prefixSlotFirst, layout.firstPrefixSlot);
  putWord(word::prefixSlotSecond, layout.secondPrefixSlot);
  for (int menu = 0; menu < patchLayout::menuCount; ++menu) {
    putWord(word::patchFirstMenuWord + menu, layout.menus[static_cast<std::size_t>(menu)]);
  }
  putWord(word::unused, layout.unusedWord);
  putWord(word::statusAttrByte, layout.statusAttr);
  putWord(word::ruleAttrByte, layout.ruleAttr);
  putWord(word::exitSlot, layout.exitSlot);
  return file;
}

}  // namespace pickmate::testing
