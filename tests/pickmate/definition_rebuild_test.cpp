// The line a watching preview shows for a build that failed: the builder's
// first error, whatever notes come before it, in the PC's own characters.
#include <gtest/gtest.h>

#include "definition_rebuild.h"

namespace pickmate {
namespace {

TEST(DefinitionRebuild, AFailedBuildIsToldByItsFirstError) {
  // Plain texts, the run made in the loop: a table of strings and optionals
  // gets warnings of GCC 12 at -O3 on its unwinding code that no run can reach.
  struct Ran {
    std::optional<int> status;
    const char* errors;
  };
  struct Case {
    const char* what;
    Ran run;
    const char* shown;
  };
  const Case cases[] = {
      {"notes before the errors",
       {1,
        "@C04.BAT: note: removed, its choice is gone\n"
        "@CMENU.PCL:3:1: error: syntax error at \"F11\", line skipped\n"
        "@CMENU.PCL:9:1: error: syntax error at \"X\", line skipped\n"},
       "@CMENU.PCL:3:1: error: syntax error at \"F11\", line skipped"},
      {"a character of UTF-8", {1, "@CMENU.PCL:12:7: error: \"\xE2\x82\xAC\" in caf\xC3\xA9\n"},
       "@CMENU.PCL:12:7: error: \"?\" in caf\x82"},
      {"no error line, only an unexpected failure", {2, "\n\nError 61  at pgm-ctr: 12\n"}, "Error 61  at pgm-ctr: 12"},
      {"nothing said", {130, ""}, "the build ended with status 130"},
      {"no builder to start", {std::nullopt, "No such file or directory"},
       "the build could not start: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(firstErrorOf({c.run.status, c.run.errors}), c.shown);
  }
}

}  // namespace
}  // namespace pickmate
