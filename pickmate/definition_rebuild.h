// The build that preview --watch makes each time the definition is saved:
// the definition watched in the current directory, the builder run as
// 'pickmate build --batch' runs it but away from the terminal the preview
// draws on, and the first line of the list of errors when it counts any.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "file_watch.h"
#include "program_launch.h"
#include "text.h"

namespace pickmate {

struct Rebuild {
  bool good = false;  // built, and no error counted
  Text firstError;    // else the first line of its list of errors, in CP437 for the PC's screen
};

class DefinitionRebuild {
 public:
  // Throws std::runtime_error when the current directory cannot be watched.
  DefinitionRebuild(const std::filesystem::path& builder, const std::string& prefix);

  // The build of a save once it is done; nothing while it runs, or when
  // nothing was saved since the last build began. Never waits for the
  // build, which may wait for its turn at the folder or take long: the
  // preview answers its user meanwhile.
  std::optional<Rebuild> afterSave();
  // What wakes a wait when afterSave() may have something: a change in the
  // folder, or while a build runs, what it writes and its end.
  std::vector<int> wakeDescriptors() const;

 private:
  FileWatch watch_;
  Launch launch_;
  std::unique_ptr<QuietProgram> build_;  // the build running, if one is
};

// The line of a builder's standard error to show for a build that failed:
// its first error, else its first line, else its status.
Text firstErrorOf(const QuietRun& run);

}  // namespace pickmate
