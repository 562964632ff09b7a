// The process environment read the way the builder reads PFIX.
#include "process_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pickmate {
namespace {

TEST(ProcessEnvironment, TheExactNameGivesTheRawValue) {
  // putenv keeps these very strings in environ, so entries with "=" in the
  // value are exactly as a DOS SET would leave them.
  static char upper[] = "PMTEST_PFIX=@C";
  static char lower[] = "pmtest_pfix=lower";
  static char spaced[] = "PMTEST_SPACED=  @D  ";
  static char equals[] = "PMTEST_EQ=A=B";
  static char empty[] = "PMTEST_EMPTY=";
  static char high[] = "PMTEST_HIGH=\xB0\xB1";
  for (char* entry : {upper, lower, spaced, equals, empty, high}) ASSERT_EQ(putenv(entry), 0);

  struct Case {
    Text name;
    Text value;
  };
  const Case cases[] = {
      {"PMTEST_PFIX", "@C"},         {"pmtest_pfix", "lower"},   {"Pmtest_Pfix", ""},
      {"PMTEST_PFI", ""},            {"PMTEST_PFIXX", ""},       {"PMTEST_SPACED", "  @D  "},
      {"PMTEST_EQ", "A=B"},          {"PMTEST_EQ=A", ""},        {"PMTEST_EMPTY", ""},
      {"PMTEST_HIGH", "\xB0\xB1"},   {"PMTEST_MISSING", ""},     {"", ""},
  };
  ProcessEnvironment environment;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(environment.lookup(c.name), c.value);
  }
  for (const char* name : {"PMTEST_PFIX", "pmtest_pfix", "PMTEST_SPACED", "PMTEST_EQ", "PMTEST_EMPTY", "PMTEST_HIGH"}) {
    unsetenv(name);
  }
  EXPECT_EQ(environment.lookup("PMTEST_PFIX"), "");
}

}  // namespace
}  // namespace pickmate
