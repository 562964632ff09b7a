// The key notation of `pickmate shot --keys`.
#include <gtest/gtest.h>

#include "key_notation.h"

namespace pickmate::testing {
namespace {

// Feeds parseKeys typed key lists and expects BIOS key words, scan code high and character low, so
// x is 0x2D78.
TEST(KeyNotationTest, NamesAndCharactersGiveTheBiosKeyWords) {
  const pc::KeyScript script = pc::parseKeys("F1 f10,Down  UP,home End enter ESC Space x 7 ?");
  EXPECT_EQ(script.error, "");
  EXPECT_EQ(script.keys, (std::vector<KeyWord>{0x3B00, 0x4400, 0x5000, 0x4800, 0x4700, 0x4F00, 0x1C0D, 0x011B,
                                                     0x3920, 0x2D78, 0x0837, 0x003F}));
}

TEST(KeyNotationTest, AWordThatNamesNoKeyIsReported) {
  // Each wrong word stands between two good ones, so the error must hold that word and nothing
  // around it.
  for (const char* bad : {"F11", "F0", "Dwn", "Ctrl", "é"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(pc::parseKeys(std::string("Down ") + bad + " Up").error, bad);
  }
  EXPECT_TRUE(pc::parseKeys("").keys.empty());
}

}  // namespace
}  // namespace pickmate::testing
