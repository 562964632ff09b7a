#include "definition_rebuild.h"

#include <algorithm>

#include "builder_launch.h"
#include "command_status.h"
#include "cp437.h"
#include "menu_system.h"

namespace pickmate {

DefinitionRebuild::DefinitionRebuild(const std::filesystem::path& builder, const std::string& prefix)
    : watch_(".", definitionFileName(upperCase(prefix))),
      launch_{builder, buildArguments(true), {{"PFIX", upperCase(prefix)}}} {}

std::optional<Rebuild> DefinitionRebuild::afterSave() {
  if (!build_) {
    if (!watch_.changed()) return std::nullopt;
    build_ = std::make_unique<QuietProgram>(launch_);
  }
  const std::optional<QuietRun> run = build_->ended();
  if (!run) return std::nullopt;
  build_.reset();
  if (run->status == doneStatus) return Rebuild{true, Text()};
  return Rebuild{false, firstErrorOf(*run)};
}

// The watch is left out while a build runs: the build's own files would
// wake the wait again and again, and a save meanwhile waits in the watch's
// queue for the look after the build.
std::vector<int> DefinitionRebuild::wakeDescriptors() const {
  if (build_) return build_->wakeDescriptors();
  return {watch_.descriptor()};
}

Text firstErrorOf(const QuietRun& run) {
  const std::string& errors = run.errors;
  if (!run.status) return cp437OfUtf8("the build could not start: " + errors);
  std::size_t start = std::min(errors.find_first_not_of('\n'), errors.size());
  if (const std::size_t error = errors.find(": error: "); error != std::string::npos) {
    const std::size_t lineEnd = errors.rfind('\n', error);
    start = lineEnd == std::string::npos ? 0 : lineEnd + 1;
  }
  const std::string line = errors.substr(start, errors.find('\n', start) - start);
  return cp437OfUtf8(line.empty() ? "the build ended with status " + std::to_string(*run.status) : line);
}

}  // namespace pickmate
