// A check and a build of the same menu directory, each in a copy of its
// own: what each lists besides warnings (its errors and notes), its exit
// status, and whether the check left its copy as it was.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace pickmate::testing {

struct Verdict {
  int status = 0;
  std::string errorsAndNotes;  // the list without its warnings

  bool operator==(const Verdict&) const = default;
};

inline void PrintTo(const Verdict& verdict, std::ostream* out) {
  *out << "status " << verdict.status << ", list:\n" << verdict.errorsAndNotes;
}

struct CheckAndBuild {
  Verdict check;
  Verdict build;
  bool checkWroteNothing = false;
};

// Copies the folder twice beside it (as NAME.check and NAME.build), checks
// one copy and builds the other as pickmate build does, without a dialog.
CheckAndBuild checkAgainstBuild(const std::filesystem::path& folder);

}  // namespace pickmate::testing
