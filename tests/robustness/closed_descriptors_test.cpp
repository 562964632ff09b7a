// Started with standard input, output or error closed, as cron or a service
// manager may start them, the programs end by themselves and write only
// their own files: no file of theirs takes the place of the keyboard or the
// screen.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "case_name.h"
#include "failure.h"
#include "menu_fixture.h"
#include "real_program.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::ScratchDirectory;

struct ClosedCase {
  const char* what;
  bool options;
  int closed;  // the descriptor closed before the program starts
  int status;  // as with that descriptor on /dev/null
};
void PrintTo(const ClosedCase& given, std::ostream* out) { *out << given.what; }

class ClosedDescriptor : public ::testing::TestWithParam<ClosedCase> {};

// Each program writes to the screen and to its files in one run: the
// options program a refusal of the first answer (a message) and both its
// files, the builder the screen of a build, placeholders, and an error (a
// control byte in a choice text) for the list on standard error.
testing::ProgramRequest requestFor(const ClosedCase& given, const fs::path& menu) {
  testing::ProgramRequest request = given.options
                                        ? testing::optionsRequest(menu, "ED%LIN\rEDLIN\rC\r")
                                        : testing::builderRequest(menu, "@C", "\r");
  return request;
}

void layOut(const fs::path& menu) {
  testing::writeFile(menu / "#PK.COM", testing::smallTemplate());
  testing::writeFile(menu / "@CMENU.PCL", testing::smallDefinition + "F04=Bell\x07ring\r\n");
}

TEST_P(ClosedDescriptor, SameAsDevNull) {
  const ClosedCase& given = GetParam();
  ScratchDirectory scratch;
  fs::path reference = scratch.path() / "reference", closed = scratch.path() / "closed";
  fs::create_directory(reference);
  fs::create_directory(closed);
  layOut(reference);
  layOut(closed);

  testing::ProgramRequest withNull = requestFor(given, reference);
  const int descriptor = given.closed;
  withNull.childSetup = [descriptor] {
    int null = open("/dev/null", O_RDWR);
    return null >= 0 && dup2(null, descriptor) == descriptor;
  };
  ProgramResult expected = testing::runRealProgram(withNull);
  ASSERT_EQ(expected.status, given.status) << expected.output;
  // The builder's status says an error was counted.
  if (!given.options) {
    ASSERT_TRUE(fs::exists(reference / "@C04.BAT"));
  }

  testing::ProgramRequest withClosed = requestFor(given, closed);
  withClosed.childSetup = [descriptor] { return close(descriptor) == 0; };
  ProgramResult run = testing::runRealProgram(withClosed);

  ASSERT_FALSE(run.timedOut) << "hung: " << run.output;
  EXPECT_EQ(run.status, given.status) << run.output;
  EXPECT_EQ(testing::snapshot(closed), testing::snapshot(reference)) << "the same files, byte for byte";
}

INSTANTIATE_TEST_SUITE_P(, ClosedDescriptor,
                         ::testing::Values(ClosedCase{"builder, standard input", false, 0, exitStatus::doneWithErrors},
                                           ClosedCase{"builder, standard output", false, 1, exitStatus::doneWithErrors},
                                           ClosedCase{"builder, standard error", false, 2, exitStatus::doneWithErrors},
                                           // The first key wait is the editor question: end of input there.
                                           ClosedCase{"options, standard input", true, 0, exitStatus::interrupted},
                                           ClosedCase{"options, standard output", true, 1, exitStatus::jobDone},
                                           ClosedCase{"options, standard error", true, 2, exitStatus::jobDone}),
                         testing::CaseNameOfWhat());

}  // namespace
}  // namespace pickmate
