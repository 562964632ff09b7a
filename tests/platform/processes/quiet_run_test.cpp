// A program run behind a screen this process draws: it gets no terminal to
// read or write, its standard output goes nowhere and its standard error
// comes back with its status.
#include <gtest/gtest.h>

#include <csignal>

#include <chrono>
#include <filesystem>
#include <thread>

#include "program_launch.h"
#include "real_program.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

QuietRun shell(const std::string& script) { return runWithoutTerminal({"/bin/sh", {"-c", script}, {{"WORD", "set"}}}); }

TEST(QuietRun, KeepsErrorsAndStatusAndGivesNoTerminal) {
  struct Case {
    const char* script;
    int status;
    std::string errors;
  };
  const Case cases[] = {
      {"echo out; echo err >&2; exit 3", 3, "err\n"},
      {"echo \"$WORD\" >&2", 0, "set\n"},
      // Nothing to read: a program that reads its input meets its end at once.
      {"cat; echo read >&2", 0, "read\n"},
      // A session of its own (field 6 of its stat: its session is itself),
      // so no controlling terminal of the user's reaches it.
      {"set -- $(cat /proc/$$/stat); [ \"$6\" = $$ ] && echo own session >&2", 0, "own session\n"},
      {"kill -TERM $$", 128 + 15, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const QuietRun run = shell(c.script);
    ASSERT_TRUE(run.status.has_value()) << run.errors;
    EXPECT_EQ(*run.status, c.status);
    EXPECT_EQ(run.errors, c.errors);
  }
}

TEST(QuietRun, AProgramThatCannotStartGivesTheReason) {
  const QuietRun run = runWithoutTerminal({"/no/such/program", {}, {}});
  EXPECT_FALSE(run.status.has_value());
  EXPECT_EQ(run.errors, "No such file or directory");
}

TEST(QuietRun, AFloodOfErrorsEndsWithItsStartKept) {
  const QuietRun run = shell("yes 'line of errors' | head -c 1000000 >&2; exit 1");
  ASSERT_TRUE(run.status.has_value());
  EXPECT_EQ(*run.status, 1);
  EXPECT_EQ(run.errors.size(), 64u * 1024);
  EXPECT_TRUE(run.errors.starts_with("line of errors\nline of errors\n"));
}

// Looked at without waiting, as the preview looks at its build between two
// frames: nothing while it runs, however much it writes, then its end. It
// runs until the test lets it end (a minute at most), so a look that waited
// would come back with its end.
TEST(QuietRun, LookedAtWithoutWaitingUntilItEnds) {
  testing::ScratchDirectory scratch;
  const std::filesystem::path go = scratch.path() / "go";
  QuietProgram program({"/bin/sh",
                        {"-c", "echo early >&2; yes more | head -c 200000 >&2; i=0; while [ ! -e '" + go.string() +
                                   "' ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i + 1)); done"},
                        {}});
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  EXPECT_FALSE(program.ended().has_value()) << "the look waited for the end";
  RecordProperty("firstLookMicroseconds",
                 static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started).count()));
  // More looks while it writes and waits: each takes what came, none waits for more.
  for (int look = 0; look < 20; ++look) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(program.ended().has_value()) << "look " << look << " waited for the end";
  }
  testing::writeFile(go, "");
  std::optional<QuietRun> run;
  while (!(run = program.ended()) && Clock::now() - started < testing::programDeadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(run.has_value()) << "never ended";
  ASSERT_TRUE(run->status.has_value());
  EXPECT_EQ(*run->status, 0);
  EXPECT_TRUE(run->errors.starts_with("early\nmore\n")) << run->errors.substr(0, 40);
}

// Dropped while its program runs (the preview ended during a build), the
// program goes on to its end, its errors going nowhere: a build is finished,
// not killed by SIGPIPE at its next line of errors, whatever this process
// does with SIGPIPE.
TEST(QuietRun, GoesOnToItsEndWhenNoLongerLookedAt) {
  testing::ScratchDirectory scratch;
  const std::filesystem::path done = scratch.path() / "done";
  struct sigaction previous {}, fallBack {};
  fallBack.sa_handler = SIG_DFL;
  sigaction(SIGPIPE, &fallBack, &previous);
  {
    QuietProgram program({"/bin/sh", {"-c", "sleep 0.3; echo error >&2; echo whole > '" + done.string() + "'"}, {}});
    EXPECT_FALSE(program.ended().has_value());
  }
  sigaction(SIGPIPE, &previous, nullptr);
  for (auto deadline = std::chrono::steady_clock::now() + testing::programDeadline;
       !std::filesystem::exists(done) && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(std::filesystem::exists(done)) << "killed before its end";
  EXPECT_EQ(testing::readFile(done), "whole\n");
}

}  // namespace
}  // namespace pickmate
