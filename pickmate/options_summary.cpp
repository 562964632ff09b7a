/*
 * Scans the options file from start to end and reports the prefix and editor it sets, giving
 * nothing when the file is absent or the prefix is missing or unfit.
 */
#include "options_summary.h"

#include <fstream>

#include "command_messages.h"
#include "menu_directory.h"
#include "menu_system.h"

namespace pickmate {

namespace {

// The lines of the options file that set the two variables.
const std::string prefixLine = "Set PFIX=";
const std::string editorLine = "Set EDTR=";

}  // namespace

std::optional<std::string> optionsSummary(const std::filesystem::path& folder) {
  auto file = entryNamedIn(folder, optionsFileName);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  std::optional<std::string> prefix, editor;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The match is by exact case, and a later line replaces an earlier one: "Set PFIX=@L" leaves
    // "@L", the text after the first nine characters.
    if (line.starts_with(prefixLine)) prefix = line.substr(prefixLine.size());
    if (line.starts_with(editorLine)) editor = line.substr(editorLine.size());
  }
  if (!prefix || !isMenuSystemPrefix(*prefix)) return std::nullopt;
  // A missing editor line and an empty value both read as "no editor".
  const std::string editorText = editor && !editor->empty() ? "editor " + shown(*editor) : "no editor";
  return "wrote " + optionsFileName + " with PFIX " + *prefix + " and " + editorText + ", and " +
         cancelFileName(*prefix);
}

}  // namespace pickmate
