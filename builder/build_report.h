// What a build or a check found, one entry a line, for standard error in the
// form compilers use ("@CMENU.PCL:12:7: error: ..."), so that an editor can
// jump to the place. Every error the build counts is an entry here; the
// count in the closing dialog is the number of error entries.
#pragma once

#include <vector>

#include "text.h"

namespace pickmate {

struct ListedProblem {
  Text file;       // a DOS name, or the program's name when no file is to blame
  int line = 0;    // 1 on; 0 when the problem is the file's as a whole
  int column = 0;  // a character position of the line, 1 on; 0 when none
  Text message;    // UTF-8, as the terminal shows it
};

class BuildReport {
 public:
  void addError(ListedProblem problem);
  void addWarning(ListedProblem problem);
  int errorCount() const { return errorCount_; }
  int warningCount() const { return warningCount_; }
  // Every entry in the order found, each a line ended by "\n".
  Text listText() const;

 private:
  struct Entry {
    bool isError;
    ListedProblem problem;
  };
  std::vector<Entry> entries_;
  int errorCount_ = 0;
  int warningCount_ = 0;
};

// A code page 437 text (a key or a value of the definition) as the UTF-8 the
// terminal shows, in double quotes; a control byte is shown as "?".
Text quotedForList(const Text& cp437Text);

}  // namespace pickmate
