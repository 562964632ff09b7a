/*
 * Runs a check and a build on two fresh copies of a folder and returns both outcomes for
 * comparison. The copies are made before either run, and snapshots on both sides of the check tell
 * whether it wrote anything. Each run moves the whole process into its copy and back, so runs must
 * not overlap.
 */
#include "check_against_build.h"

#include <sstream>

#include "listed_build.h"
#include "scratch_directory.h"

namespace pickmate::testing {

namespace {

namespace fs = std::filesystem;

std::string withoutWarnings(const std::string& list) {
  std::istringstream lines(list);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (line.find(": warning: ") == std::string::npos) kept += line + "\n";
  }
  return kept;
}

Verdict runIn(const fs::path& folder, bool checkOnly) {
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  BuildSettings settings;
  settings.checkOnly = checkOnly;
  settings.followChoices = true;
  ListedBuild listed = buildWithoutDialog(settings);
  fs::current_path(before);
  return {listed.status, withoutWarnings(listed.list)};
}

fs::path copyBeside(const fs::path& folder, const std::string& tail) {
  fs::path copy = folder;
  copy += tail;
  // A copy left by an earlier run has to go first, because fs::copy reports an error for files
  // that already exist.
  fs::remove_all(copy);
  fs::copy(folder, copy, fs::copy_options::recursive);
  return copy;
}

}  // namespace

CheckAndBuild checkAgainstBuild(const fs::path& folder) {
  const fs::path checked = copyBeside(folder, ".check"), built = copyBeside(folder, ".build");
  const FileTree before = snapshot(checked);
  CheckAndBuild outcome;
  outcome.check = runIn(checked, true);
  outcome.checkWroteNothing = snapshot(checked) == before;
  outcome.build = runIn(built, false);
  return outcome;
}

}  // namespace pickmate::testing
