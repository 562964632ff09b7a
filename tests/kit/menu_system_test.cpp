// The menu system's one prefix rule and the names built on a prefix.
#include <gtest/gtest.h>

#include "menu_system.h"

namespace pickmate {
namespace {

TEST(MenuSystem, APrefixIsTheSignAndOneLetter) {
  for (const char* prefix : {"@C", "@c", "@Z", "@a"}) EXPECT_TRUE(isMenuSystemPrefix(prefix)) << prefix;
  for (const char* prefix : {"XC", "CC", "#C", "@", "C", "@CC", "@1", "@@", " @C", "@\x82", ""}) {
    EXPECT_FALSE(isMenuSystemPrefix(prefix)) << prefix;
  }
}

TEST(MenuSystem, EveryFileOfASystemIsItsPrefixAndAFixedTail) {
  const Text prefix = prefixOfLetter("C");
  EXPECT_EQ(prefix, "@C");
  EXPECT_EQ(menuProgramName(prefix), "@CMENU.COM");
  EXPECT_EQ(definitionFileName(prefix), "@CMENU.PCL");
  EXPECT_EQ(cancelFileName(prefix), "@CCANCEL.BAT");
}

}  // namespace
}  // namespace pickmate
