// The one place where a program of the system ends, whichever way it ends.
#pragma once

#include <functional>
#include <optional>

#include "console.h"
#include "file_system.h"

namespace pickmate {

// How far a program got, for its exit status. Once the job is done its
// status holds, however the closing pause then ends.
class ProgramOutcome {
 public:
  ProgramOutcome() = default;
  explicit ProgramOutcome(std::function<void()> whenJobDone) : whenJobDone_(std::move(whenJobDone)) {}

  // The job's files are all written: its status holds from here, and
  // whenJobDone is told at once, before any closing pause.
  void jobDone(int errorCount);
  const std::optional<int>& jobStatus() const { return jobStatus_; }

 private:
  std::optional<int> jobStatus_;
  std::function<void()> whenJobDone_;
};

// Runs the program's main sequence and ends it: a planned end (ProgramEnd)
// quietly, an unexpected failure with "Error n  at pgm-ctr: l " in colour 7
// on 0. Then closes every file and restores the console. Returns the exit
// status: the job's once it is done, else the one of the way it ended
// (see exitStatus in failure.h).
// Once the job is done, every file is closed and then whenJobDone runs: the
// program no longer needs its folder while it waits at its closing pause
// (a second build there need not wait for that key).
int endProgramAfter(Console& console, FileSystem& files, const std::function<void(ProgramOutcome&)>& mainSequence,
                    const std::function<void()>& whenJobDone = {});

// The failure number an unexpected C++ failure is reported with.
int failureNumberOf(const std::exception& failure);

}  // namespace pickmate
