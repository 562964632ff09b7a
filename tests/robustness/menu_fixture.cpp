#include "menu_fixture.h"

namespace pickmate::testing {

namespace {

// A pointer word holds the loaded address: the position plus 256, low byte first.
void putPointer(std::string& bytes, int at, int position) {
  int address = position + 256;
  bytes[static_cast<std::size_t>(at)] = static_cast<char>(address & 0xFF);
  bytes[static_cast<std::size_t>(at) + 1] = static_cast<char>(address >> 8);
}

}  // namespace

std::string smallTemplate(int exitSlot) {
  std::string bytes(smallTemplateSize, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 23);
  constexpr int table = 5600;
  putPointer(bytes, 3, table);
  const int areas[] = {100, 160, 220, 221, 222, 224, 228};  // title .. second prefix slot
  for (int word = 0; word < 7; ++word) putPointer(bytes, table + 2 * word, areas[word]);
  for (int menu = 0; menu < 11; ++menu) putPointer(bytes, table + 14 + 2 * menu, 300 + 444 * menu);
  putPointer(bytes, table + 36, 0);
  putPointer(bytes, table + 38, 5200);
  putPointer(bytes, table + 40, 5201);
  putPointer(bytes, table + 42, exitSlot);
  return bytes;
}

}  // namespace pickmate::testing
