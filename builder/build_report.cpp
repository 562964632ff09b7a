/*
 * Keeps errors and warnings in one list in the order they arrive, with a separate count of each
 * kind, and writes the list out as text on request.
 */
#include "build_report.h"

#include <string>

#include "cp437.h"

namespace pickmate {

void BuildReport::addError(ListedProblem problem) {
  entries_.push_back({true, std::move(problem)});
  ++errorCount_;
}

void BuildReport::addWarning(ListedProblem problem) {
  entries_.push_back({false, std::move(problem)});
  ++warningCount_;
}

Text BuildReport::listText() const {
  Text list;
  for (const Entry& entry : entries_) {
    const ListedProblem& problem = entry.problem;
    list += problem.file;
    if (problem.line > 0) list += ":" + std::to_string(problem.line);
    if (problem.line > 0 && problem.column > 0) list += ":" + std::to_string(problem.column);
    list += entry.isError ? ": error: " : ": warning: ";
    list += problem.message + "\n";
  }
  return list;
}

Text quotedForList(const Text& cp437Text) {
  Text shown = "\"";
  for (char byte : cp437Text) {
    if (isControlByte(byte)) shown += '?';
    else shown += Text(cp437Glyph(static_cast<unsigned char>(byte)));
  }
  return shown + "\"";
}

}  // namespace pickmate
