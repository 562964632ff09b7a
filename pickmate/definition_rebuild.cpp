#include "definition_rebuild.h"

#include <algorithm>

#include "builder_launch.h"
#include "command_status.h"
#include "cp437.h"
#include "menu_system.h"

namespace pickmate {

namespace {

// Each UTF-8 character as the PC's byte for its glyph, "?" for one it has not.
Text cp437Of(const std::string& utf8) {
  Text text;
  for (std::size_t at = 0; at < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const auto byte = cp437ByteOfGlyph(std::string_view(utf8).substr(at, length));
    text += byte ? static_cast<char>(*byte) : '?';
    at += length;
  }
  return text;
}

}  // namespace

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

Text firstErrorOf(const QuietRun& run) {
  const std::string& errors = run.errors;
  if (!run.status) return cp437Of("the build could not start: " + errors);
  std::size_t start = std::min(errors.find_first_not_of('\n'), errors.size());
  if (const std::size_t error = errors.find(": error: "); error != std::string::npos) {
    const std::size_t lineEnd = errors.rfind('\n', error);
    start = lineEnd == std::string::npos ? 0 : lineEnd + 1;
  }
  const std::string line = errors.substr(start, errors.find('\n', start) - start);
  return cp437Of(line.empty() ? "the build ended with status " + std::to_string(*run.status) : line);
}

}  // namespace pickmate
