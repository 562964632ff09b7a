// What a build or a check found, one entry a line, for standard error in the
// form compilers use ("@CMENU.PCL:12:7: error: ..."), so that an editor can
// jump to the place. Every error the build counts is an entry here; the
// count in the closing dialog is the number of error entries. Warnings
// (what a check finds misleading) and notes (what pickmate build did to the
// folder beyond the builder's own job) are listed up to a hundred of each
// kind; the rest of a kind is counted in one line at the end. The entries
// of one line go out by column, as a compiler lists them.
#pragma once

#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "text.h"

namespace pickmate {

enum class Severity { error, warning, note };

// One kind of warning or note, named in the line that counts the ones not listed.
struct ProblemKind {
  Severity severity;
  std::string_view name;  // "a statement given twice"
};

struct ListedProblem {
  Text file;       // a DOS name; empty when no file is to blame (the list then names the builder)
  int line = 0;    // 1 on; 0 when the problem is the file's as a whole
  int column = 0;  // a character position of the line, 1 on; 0 when none
  Text message;    // UTF-8, as the terminal shows it
};

// The most entries of one kind of warning or note that the list shows.
inline constexpr long mostListedOfAKind = 100;

class BuildReport {
 public:
  using LineSink = std::function<void(const Text& line)>;
  using NameShown = std::function<Text(const Text& dosName)>;

  // Each line goes to the sink as soon as it is found, so that a long list
  // costs no memory; without one the lines are kept for listText.
  void streamTo(LineSink sink) { sink_ = std::move(sink); }
  // How a file's DOS name is written in the list (with its folder, as on the disk).
  void showNamesWith(NameShown shown) { nameShown_ = std::move(shown); }
  // Lists the errors alone; warnings and notes are still counted.
  void listErrorsOnly() { errorsOnly_ = true; }
  // Lists errors and notes; warnings are counted alone (a build, which tells
  // how many there are and leaves listing them to a check).
  void leaveWarningsUnlisted() { warningsUnlisted_ = true; }

  void addError(ListedProblem problem);
  void add(const ProblemKind& kind, ListedProblem problem);
  // The line of each kind that had more entries than were listed; once, at the end.
  void finish();
  // A line of its own, after the entries (the count of the warnings left unlisted).
  void addClosingLine(const Text& line);
  // How a file's DOS name is written in the list.
  Text shownName(const Text& dosName) const;

  int errorCount() const { return errorCount_; }
  long warningCount() const { return warningCount_; }
  // The lines kept (none when they were streamed), each ended by "\n".
  const Text& listText() const { return kept_; }

 private:
  struct KindTally {
    long found = 0;
    Text lastFile;  // as written in the list
    Severity severity;
  };

  // A line waiting for the other entries of its file's line, to go out in column order.
  struct PendingLine {
    int column;
    Text text;
  };

  void list(Severity severity, const Text& shownFile, const ListedProblem& problem);
  void emit(const Text& line);
  void flushPending();

  LineSink sink_;
  NameShown nameShown_;
  bool errorsOnly_ = false;
  bool warningsUnlisted_ = false;
  Text kept_;
  Text pendingFile_;
  int pendingLineNumber_ = 0;
  std::vector<PendingLine> pending_;
  std::map<std::string_view, KindTally> tallies_;
  std::vector<std::string_view> kindsInOrder_;
  int errorCount_ = 0;
  long warningCount_ = 0;
};

// A code page 437 text (a key or a value of the definition) as the UTF-8 the
// terminal shows, in double quotes; a control byte is shown as "?".
Text quotedForList(const Text& cp437Text);

// The same for a text the user typed, as a warning shows it: a tab is
// named as one, outside the quotes ("F01", a tab, "Chess"), since the
// terminal would show it as a gap and the list as "?".
Text quotedAsTyped(const Text& cp437Text);

// A byte in two hexadecimal digits, as a definition writes a colour: "1F".
Text hexByte(int byte);

}  // namespace pickmate
