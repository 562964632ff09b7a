/*
 * Formats the problems of a build as list lines and counts them. Both addError and add lead to
 * list, which holds the entries of one file line in pending_ until an entry for another place
 * arrives, then sends them out through emit. Nothing pushes out the last group, so finish or
 * addClosingLine has to run after the last problem. Errors are listed without limit; warnings and
 * notes are tallied by kind name.
 */
#include "build_report.h"

#include <algorithm>
#include <string>

#include "cp437.h"

namespace pickmate {

namespace {

// The builder stands for problems that are no file's, such as a missing PFIX.
const Text programName = "builder";

Text severityWord(Severity severity) {
  switch (severity) {
    case Severity::error: return "error";
    case Severity::warning: return "warning";
    case Severity::note: return "note";
  }
  return "error";
}

}  // namespace

Text BuildReport::shownName(const Text& dosName) const {
  if (dosName.empty()) return programName;
  return nameShown_ ? nameShown_(dosName) : dosName;
}

void BuildReport::emit(const Text& line) {
  if (sink_) sink_(line);
  else kept_ += line;
}

// Only the entries of one line wait, so the list still goes out as it is found.
void BuildReport::flushPending() {
  // The sort is stable, so entries at the same column stay in the order they were found; one
  // without a column (0) goes first.
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const PendingLine& a, const PendingLine& b) { return a.column < b.column; });
  for (const PendingLine& waiting : pending_) emit(waiting.text);
  pending_.clear();
  pendingLineNumber_ = 0;
}

void BuildReport::list(Severity severity, const Text& shownFile, const ListedProblem& problem) {
  Text line = shownFile;
  if (problem.line > 0) line += ":" + std::to_string(problem.line);
  if (problem.line > 0 && problem.column > 0) line += ":" + std::to_string(problem.column);
  line += ": " + severityWord(severity) + ": " + problem.message + "\n";
  if (problem.line != pendingLineNumber_ || shownFile != pendingFile_) flushPending();
  if (problem.line == 0) {
    emit(line);
    return;
  }
  pendingFile_ = shownFile;
  pendingLineNumber_ = problem.line;
  pending_.push_back({problem.column, line});
}

void BuildReport::addError(ListedProblem problem) {
  ++errorCount_;
  list(Severity::error, shownName(problem.file), problem);
}

void BuildReport::add(const ProblemKind& kind, ListedProblem problem) {
  if (kind.severity == Severity::error) {
    addError(std::move(problem));
    return;
  }
  // Counted before the return below, so warningCount holds even when warnings are not listed.
  if (kind.severity == Severity::warning) ++warningCount_;
  if (errorsOnly_ || (warningsUnlisted_ && kind.severity == Severity::warning)) return;
  // The map keeps a view of the name, not a copy: the characters behind kind.name must outlive the
  // report.
  auto [tally, isNew] = tallies_.try_emplace(kind.name);
  if (isNew) {
    tally->second.severity = kind.severity;
    kindsInOrder_.push_back(kind.name);
  }
  if (++tally->second.found > mostListedOfAKind) return;
  tally->second.lastFile = shownName(problem.file);
  list(kind.severity, tally->second.lastFile, problem);
}

void BuildReport::finish() {
  flushPending();
  for (std::string_view name : kindsInOrder_) {
    KindTally& tally = tallies_[name];
    // With 130 found, 100 were listed and 30 remain. Setting found back to 100 below keeps a
    // second finish from repeating the line.
    long unlisted = tally.found - mostListedOfAKind;
    if (unlisted <= 0) continue;
    Text word = severityWord(tally.severity);
    emit(tally.lastFile + ": " + word + ": " + std::to_string(unlisted) + " more " + word + "s not listed: " +
         Text(name) + "\n");
    tally.found = mostListedOfAKind;
  }
}

void BuildReport::addClosingLine(const Text& line) {
  flushPending();
  emit(line + "\n");
}

Text quotedForList(const Text& cp437Text) {
  Text shown = "\"";
  for (char byte : cp437Text) {
    if (isControlByte(byte)) shown += '?';
    else shown += Text(cp437Glyph(static_cast<unsigned char>(byte)));
  }
  return shown + "\"";
}

Text quotedAsTyped(const Text& cp437Text) {
  std::vector<Text> parts;
  std::size_t start = 0;
  for (std::size_t tab; (tab = cp437Text.find('\t', start)) != Text::npos; start = tab + 1) {
    if (tab > start) parts.push_back(quotedForList(cp437Text.substr(start, tab - start)));
    parts.push_back("a tab");
  }
  // An empty text still yields a pair of quotes, while a text ending in a tab gets no empty part
  // after it.
  if (start < cp437Text.size() || parts.empty()) parts.push_back(quotedForList(cp437Text.substr(start)));
  Text shown;
  for (const Text& part : parts) shown += (shown.empty() ? "" : ", ") + part;
  return shown;
}

Text hexByte(int byte) {
  const char* digits = "0123456789ABCDEF";
  return Text{digits[(byte >> 4) & 0x0F], digits[byte & 0x0F]};
}

}  // namespace pickmate
