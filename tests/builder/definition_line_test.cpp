// Taking a definition line apart into key, attribute and value, and reading
// the numbers inside keys.
#include <gtest/gtest.h>

#include "definition_line.h"

namespace pickmate {
namespace {

struct SplitCase {
  Text line;
  Text key;
  int attribute;
  Text value;
};

TEST(SplitDefinitionLine, KeysAttributesAndValues) {
  // The first "=" ends the key part, so a "/" or "=" behind it belongs to the value. The attribute
  // takes at most two hexadecimal digits and stops at the first other character: "1F2" gives 1F,
  // "7G" gives 7 and "G1" gives 0. Keys are put in upper case for ASCII letters alone, blanks
  // stay, and values are cut at 80 characters.
  const SplitCase cases[] = {
      {"TITLE/1F=Main Menu", "TITLE", 0x1F, "Main Menu"},
      {"title/1f=Main", "TITLE", 0x1F, "Main"},
      {"TITLE=a/b", "TITLE", 0, "a/b"},
      {"TITLE/1F", "TITLE", 0x1F, ""},
      {"TITLE/1F2=x", "TITLE", 0x1F, "x"},
      {"TITLE/1=x", "TITLE", 1, "x"},
      {"TEXT/00", "TEXT", 0, ""},
      {"TEXT/G1", "TEXT", 0, ""},
      {"TEXT/", "TEXT", 0, ""},
      {"TEXT/7", "TEXT", 7, ""},
      {"TEXT/7G", "TEXT", 7, ""},
      {"BORDER/7F=anything", "BORDER", 0x7F, "anything"},
      {"TITLE = Main", "TITLE ", 0, " Main"},
      {"f03f01=Word processor", "F03F01", 0, "Word processor"},
      {"EXIT=OFF", "EXIT", 0, "OFF"},
      {"   ", "   ", 0, ""},
      {"=only value", "", 0, "only value"},
      {"A=b=c", "A", 0, "b=c"},
      {"F01=" + Text(100, 'v'), "F01", 0, Text(80, 'v')},
      {"F01=ÿ\x1b[2J", "F01", 0, "ÿ\x1b[2J"},
      {"\xe4key/0a", "\xe4KEY", 10, ""},
  };
  for (const SplitCase& test : cases) {
    SCOPED_TRACE(test.line);
    DefinitionLine parts = splitDefinitionLine(test.line);
    EXPECT_EQ(parts.key, test.key);
    EXPECT_EQ(parts.attribute, test.attribute);
    EXPECT_EQ(parts.value, test.value);
  }
}

TEST(KeyNumber, ReadsCharactersTwoAndThreeAsVALWould) {
  // Two characters behind the first are read, so "F03F" gives 3. Blanks are skipped, a sign
  // counts, and reading stops at what is no number: "F3H" is 3, "FIT" is 0. Fractions are rounded,
  // with the half going to the even number: ".6" gives 1 but ".5" gives 0.
  const std::pair<Text, int> cases[] = {
      {"F01", 1},  {"F1", 1},   {"F 1", 1},  {"F1X", 1},  {"F10", 10}, {"F11", 11}, {"FIT", 0},
      {"F", 0},    {"", 0},     {"F-1", -1}, {"F+2", 2},  {"F.4", 0},  {"F.5", 0},  {"F.6", 1},
      {"F3H", 3},  {"F03F", 3}, {"T10X", 10}, {"F1.", 1}, {"F00", 0},
  };
  for (const auto& [key, number] : cases) {
    SCOPED_TRACE(key);
    EXPECT_EQ(keyNumber(key), number);
  }
}

}  // namespace
}  // namespace pickmate
