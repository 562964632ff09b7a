// The one way out of a program: the failure line and the exit status of each
// way a main sequence can end.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "dos_file_system.h"
#include "failure.h"
#include "memory_console.h"
#include "program_end.h"
#include "scratch_directory.h"
#include "screen_text.h"

namespace pickmate {
namespace {

using testing::screenRow;

// An unexpected failure of any kind ends with status 2 (the exit-status
// table's "unexpected failure"), whatever its failure number: the number is
// for the screen, never the exit status.
TEST(ProgramEnd, AnUnexpectedFailureShowsItsNumberStatus2) {
  struct Case {
    const char* what;
    std::function<void()> failing;
    const char* failureLine;
  };
  const Case cases[] = {
      {"a full disk", [] { throw DosFailure(failure::diskFull, location::fileWrite, "write"); },
       "Error 61  at pgm-ctr: 12"},
      {"out of memory", [] { throw std::bad_alloc(); }, "Error 7  at pgm-ctr: 90"},
      {"a text too long to hold", [] { throw std::length_error("too long"); }, "Error 7  at pgm-ctr: 90"},
      {"a position past a text's end", [] { throw std::out_of_range("past"); }, "Error 5  at pgm-ctr: 90"},
      {"a number too large", [] { throw std::overflow_error("large"); }, "Error 6  at pgm-ctr: 90"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ScratchDirectory directory;
    MemoryConsole console;
    DosFileSystem files;
    int status = endProgramAfter(console, files, [&](ProgramOutcome&) {
      console.writeText("* Working");
      c.failing();
    });
    EXPECT_EQ(status, exitStatus::unexpectedFailure);
    EXPECT_EQ(screenRow(console, 1), "* Working");
    EXPECT_EQ(screenRow(console, 2), c.failureLine);
    EXPECT_EQ(console.screen().cell(2, 1).attribute, 0x07);
    EXPECT_TRUE(console.restored());
  }
}

TEST(ProgramEnd, APlannedEndAndAFinishedJobKeepTheirStatus) {
  testing::ScratchDirectory directory;
  MemoryConsole console;
  DosFileSystem files;
  EXPECT_EQ(endProgramAfter(console, files, [](ProgramOutcome&) { throw ProgramEnd{exitStatus::interrupted}; }),
            exitStatus::interrupted);
  EXPECT_EQ(screenRow(console, 1), "") << "a planned end shows nothing";
  EXPECT_EQ(endProgramAfter(console, files,
                            [](ProgramOutcome& outcome) {
                              outcome.jobDone(0);
                              throw std::bad_alloc();  // in the closing pause, say
                            }),
            exitStatus::jobDone);
}

// The hold on the folder ends as soon as the job is done (before a closing
// pause), once; a program that ends before its job is done keeps it to the end.
TEST(ProgramEnd, TheJobDoneIsToldAtOnceAndOnlyWhenItIsDone) {
  testing::ScratchDirectory directory;
  MemoryConsole console;
  DosFileSystem files;
  std::vector<std::string> steps;
  auto told = [&steps] { steps.push_back("told"); };
  endProgramAfter(
      console, files,
      [&](ProgramOutcome& outcome) {
        steps.push_back("written");
        outcome.jobDone(0);
        steps.push_back("pause");
        outcome.jobDone(0);
      },
      told);
  EXPECT_EQ(steps, (std::vector<std::string>{"written", "told", "pause"}));

  steps.clear();
  endProgramAfter(console, files, [](ProgramOutcome&) { throw ProgramEnd{exitStatus::interrupted}; }, told);
  EXPECT_EQ(steps, std::vector<std::string>{}) << "ended before its job was done";
}

}  // namespace
}  // namespace pickmate
