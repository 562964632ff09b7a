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
  void jobDone(int errorCount);
  const std::optional<int>& jobStatus() const { return jobStatus_; }

 private:
  std::optional<int> jobStatus_;
};

// Runs the program's main sequence and ends it: a planned end (ProgramEnd)
// quietly, an unexpected failure with "Error n  at pgm-ctr: l " in colour 7
// on 0. Then closes every file and restores the console. Returns the exit
// status: the job's once it is done, else the one of the way it ended
// (see exitStatus in failure.h).
int endProgramAfter(Console& console, FileSystem& files, const std::function<void(ProgramOutcome&)>& mainSequence);

// The failure number an unexpected C++ failure is reported with.
int failureNumberOf(const std::exception& failure);

}  // namespace pickmate
