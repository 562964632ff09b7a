// What the exit status of each program tells a script, through the real
// programs on a pipe: 0 for a whole job without errors (however the closing
// pause ends), 1 for a job with errors or an end by the program's own
// message, 2 for an unexpected failure, 130 for Ctrl-Break or input that ran
// out before the job was done, 128 + the signal for SIGHUP and SIGTERM.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>

#include "case_name.h"
#include "case_name.h"
#include "expected_texts.h"
#include "failure.h"
#include "menu_fixture.h"
#include "real_program.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;

// One run and the status it must end with. The last three members have defaults, so a row names
// them only when it needs a signal, a changed directory or a prepared child process.
struct StatusCase {
  const char* what;
  bool options;
  std::string prefix;      // builder only; empty: PFIX not set
  std::string definition;  // builder only; empty: no definition file
  std::string keys;
  int expected;
  // The signal and the prompt it belongs to. Rows that use it give no keys, so nothing else
  // answers that prompt.
  testing::SignalCue signal = {};
  std::function<void(const fs::path& menu)> layOut = {};
  std::function<bool()> childSetup = {};
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StatusCase. A failure then shows the description instead of the raw bytes of the struct.
void PrintTo(const StatusCase& given, std::ostream* out) { *out << given.what; }

const std::string question = "Enter 'Q' to quit, 'C' to continue?";
const std::string prefixQuestion = "Enter the prefix letter you wish to use (A-Z)? ";
const std::string withSyntaxError = "HEAD1\r\n" + testing::smallDefinition;

// GCC 12 at -O3 warns that the unwinding code of this table destroys a
// string of its last case before it is made: a false positive of that
// compiler (the case is whole before any later one starts), kept to this table.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
std::vector<StatusCase> statusCases() {
  using namespace exitStatus;
  const std::string& menu = testing::smallDefinition;
  return {
      {"builder: a whole build", false, "@C", menu, "\r", jobDone},
      {"builder: keys end the pause", false, "@C", menu, "", jobDone},
      {"builder: SIGHUP ends the pause", false, "@C", menu, "", jobDone, {SIGHUP, testing::pausePrompt}},
      {"builder: syntax error, C", false, "@C", withSyntaxError, "C\r", doneWithErrors},
      {"builder: syntax error, Q", false, "@C", withSyntaxError, "Q", doneWithErrors},
      {"builder: no PFIX", false, "", menu, "\r", doneWithErrors},
      {"builder: PFIX names no system", false, "@ABC", menu, "\r", doneWithErrors},
      {"builder: no definition file", false, "@C", "", "\r", doneWithErrors},
      {"builder: batch file not made", false, "@C", menu, "\r", doneWithErrors, {},
       [](const fs::path& directory) { fs::create_symlink("NOWHERE/X.BAT", directory / "@C01.BAT"); }},
      {"builder: a template cut short", false, "@C", menu, "\r", unexpectedFailure, {},
       [](const fs::path& directory) { testing::writeFile(directory / "#PK.COM", testing::smallTemplate().substr(0, 40)); }},
      {"builder: keys out at question", false, "@C", withSyntaxError, "", interrupted},
      {"builder: SIGTERM at question", false, "@C", withSyntaxError, "", signalBase + SIGTERM, {SIGTERM, question}},
      {"builder: SIGHUP at question", false, "@C", withSyntaxError, "", signalBase + SIGHUP, {SIGHUP, question}},
      {"builder: SIGINT at question", false, "@C", withSyntaxError, "", interrupted, {SIGINT, question}},
      {"builder: SIGQUIT at question", false, "@C", withSyntaxError, "", signalBase + SIGQUIT, {SIGQUIT, question}},
      {"options: both files written", true, "", "", "EDLIN\rC\r", jobDone},
      {"options: keys out at prefix", true, "", "", "EDLIN\r", interrupted},
      {"options: SIGTERM at a question", true, "", "", "", signalBase + SIGTERM,
       {SIGTERM, "Enter the name you use to invoke your text editor?"}},
      {"options: #OPT.BAT not made", true, "", "", "EDLIN\rC\r", doneWithErrors, {},
       [](const fs::path& directory) { fs::create_directory(directory / "#OPT.BAT"); }},
      {"options: the disk is full", true, "", "", "EDLIN\rC\r", unexpectedFailure, {}, {},
       testing::fileSizeLimit(100)},
  };
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif

class ExitStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ExitStatus, TellsHowItEnded) {
  const StatusCase& given = GetParam();
  testing::ScratchDirectory directory;
  testing::writeFile(directory.path() / "#PK.COM", testing::smallTemplate());
  if (!given.definition.empty()) testing::writeFile(directory.path() / "@CMENU.PCL", given.definition);
  if (given.layOut) given.layOut(directory.path());

  testing::ProgramRequest request{given.options ? PICKMATE_OPTIONS_PATH : PICKMATE_BUILDER_PATH, {}, directory.path(),
                                  given.keys, testing::programDeadline, given.childSetup, {}};
  if (!given.prefix.empty()) request.environment.push_back("PFIX=" + given.prefix);
  testing::ProgramResult run = testing::runRealProgram(request, {}, given.signal);

  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.status, given.expected) << run.output;
}

INSTANTIATE_TEST_SUITE_P(, ExitStatus, ::testing::ValuesIn(statusCases()), testing::CaseNameOfWhat());

}  // namespace
}  // namespace pickmate
