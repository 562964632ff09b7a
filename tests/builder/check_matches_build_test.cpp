// A check lists the errors a build of the same folder counts, line for
// line, with the same status, and writes nothing: over thousands of
// generated definitions in folders with and without placeholders.
#include <gtest/gtest.h>

#include <random>

#include "check_against_build.h"
#include "generated_definitions.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;

constexpr int casesPerBlock = 750;

class CheckMatchesBuild : public ::testing::TestWithParam<unsigned> {};

TEST_P(CheckMatchesBuild, OnGeneratedFolders) {
  testing::ScratchDirectory scratch;
  std::mt19937 random(GetParam());
  int withErrors = 0;
  for (int number = 0; number < casesPerBlock; ++number) {
    const fs::path folder = scratch.path() / ("case" + std::to_string(number));
    fs::create_directory(folder);
    testing::layOutGeneratedFolder(folder, random);
    SCOPED_TRACE("seed " + std::to_string(GetParam()) + ", case " + std::to_string(number) + ": " + folder.string());

    testing::CheckAndBuild outcome = testing::checkAgainstBuild(folder);

    ASSERT_EQ(outcome.check, outcome.build) << "definition: " << testing::readFile(folder / "@CMENU.PCL");
    ASSERT_TRUE(outcome.checkWroteNothing);
    if (outcome.build.status != 0) ++withErrors;
    fs::remove_all(folder);
    fs::remove_all(fs::path(folder) += ".check");
    fs::remove_all(fs::path(folder) += ".build");
  }
  RecordProperty("casesWithErrors", withErrors);
  // Both kinds are in the mix, or the comparison shows little.
  EXPECT_GT(withErrors, casesPerBlock / 10);
  EXPECT_LT(withErrors, casesPerBlock * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CheckMatchesBuild, ::testing::Values(1u, 2u, 3u, 4u),
                         [](const ::testing::TestParamInfo<unsigned>& seed) {
                           return "seed" + std::to_string(seed.param);
                         });

}  // namespace
}  // namespace pickmate
