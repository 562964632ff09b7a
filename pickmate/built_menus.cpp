/*
 * Follows the pointers inside a menu program's bytes: a word at a fixed position leads to the
 * patch table, whose words lead to the records that hold the texts. ProgramRecords checks each
 * position against the size and throws std::runtime_error, so readBuiltMenus returns a whole
 * result or none. The main record decides which sub-menu records are followed.
 */
#include "built_menus.h"

#include <stdexcept>

#include "patch_layout.h"

namespace pickmate {

namespace {

using namespace patchLayout;

class ProgramRecords {
 public:
  explicit ProgramRecords(const std::string& program) : program_(program) {}

  // The file position a pointer word names.
  std::size_t pointerAt(std::size_t position) const {
    // The low byte comes first: bytes 34 12 (hex) make 0x1234. Addresses count from loadOffset, so
    // it is taken off to get a file position; testing address < loadOffset first keeps the
    // unsigned subtraction from wrapping.
    const std::size_t address = byteAt(position) | std::size_t{byteAt(position + 1)} << 8;
    if (address < loadOffset || address - loadOffset >= program_.size()) {
      throw std::runtime_error("its pointer word at " + std::to_string(position) + " leads out of the program");
    }
    return address - loadOffset;
  }
  // Two pointers are followed: one to the table, one from the table to the record. Table words are
  // two bytes wide, so word 3 lies 6 bytes in.
  std::size_t recordOf(int tableWord) const { return pointerAt(pointerAt(patchTablePointer) + 2 * tableWord); }

  unsigned char byteAt(std::size_t position) const {
    if (position >= program_.size()) throw std::runtime_error("it ends before its records do");
    return static_cast<unsigned char>(program_[position]);
  }

  // A centred field without the blanks around its text.
  std::string fieldText(std::size_t position, std::size_t width) const {
    // Called only for its check: when the last byte is inside the program, the whole field is, and
    // substr cannot return a shortened one.
    byteAt(position + width - 1);
    const std::string field = program_.substr(position, width);
    // The length 2 is needed, or the string would end at the NUL and only blanks would be trimmed.
    const std::size_t first = field.find_first_not_of(std::string(" \0", 2));
    if (first == std::string::npos) return "";
    return field.substr(first, field.find_last_not_of(std::string(" \0", 2)) - first + 1);
  }

 private:
  // A reference, not a copy: the program's bytes must outlive this object.
  const std::string& program_;
};

}  // namespace

BuiltMenus readBuiltMenus(const std::string& program) {
  const ProgramRecords records(program);
  BuiltMenus built;
  built.title = records.fieldText(records.recordOf(word::titleRecord) + textRecordText, titleWidth);
  const std::size_t mainRecord = records.recordOf(word::patchFirstMenuWord);
  built.menus.push_back({0, records.fieldText(mainRecord + menuHeadText, headWidth), ""});
  for (int choice = 1; choice <= choiceCount; ++choice) {
    // Choices count from 1, so choice 1 has its mark at menuMarks itself. The table word of a
    // choice without the sub-menu mark is not followed.
    if (records.byteAt(mainRecord + menuMarks - 1 + choice) != markSubmenu) continue;
    const std::size_t subRecord = records.recordOf(word::patchFirstMenuWord + choice);
    built.menus.push_back({choice, records.fieldText(subRecord + menuHeadText, headWidth),
                           records.fieldText(mainRecord + menuChoice(choice), choiceWidth)});
  }
  return built;
}

}  // namespace pickmate
