#include "choice_following.h"

#include <optional>

#include "example_letter.h"
#include "item_batch_files.h"
#include "placeholder_file.h"
#include "shipped_batch_file.h"

namespace pickmate {

namespace {

// The notes of pickmate build, worded so that they hold for a check too,
// which runs the very same build without writing.
const ProblemKind placeholderRewritten{Severity::note, "a placeholder written again"};
const ProblemKind placeholderRemoved{Severity::note, "a placeholder removed"};
const ProblemKind placeholderKept{Severity::note, "a placeholder kept"};
const ProblemKind batchFileKept{Severity::note, "a batch file of a choice no longer defined, kept"};
const Text olderTextText = "placeholder of an older text of its choice";
const Text orphanText = "placeholder of a choice no longer defined";
const Text shippedOrphanText = "Set Options batch file as pickmate new ships it, of a choice no longer defined";
const Text editedOrphanText = "batch file of a choice no longer defined, with edits: the build keeps it";
const Text unreadOrphanText = "batch file of a choice no longer defined, which cannot be read: the build keeps it";
const Text writtenAgainText = ": the build writes it again";
const Text removedText = ": the build removes it";
const Text keptReadOnlyText = ": the build keeps it, as it is read-only";
const Text keptWhileErrorsText = ": the build keeps it, as it counts errors";
const Text keptWithoutChoicesText = ": the build keeps it, as the definition defines no choice";

// The Set Options batch file exactly as pickmate new ships it for this menu system's letter.
bool isShipped(const Build& build, const Text& bytes) {
  return bytes == exampleForLetter(shippedSetOptionsBatchFile(), upperCase(build.prefixLetter)[0]);
}

// Whether a batch file is one pickmate build may take back: a placeholder
// exactly as a build writes it for its slot, or the shipped Set Options
// batch file, which is no placeholder but was never edited either.
bool isUntouched(const Build& build, int menu, int choice, const Text& bytes) {
  return isPlaceholder(build, menu, choice, bytes) || isShipped(build, bytes);
}

// The slot a batch file's name belongs to, if it is one of the system's.
std::optional<ChoiceSlot> slotOfName(const Build& build, const Text& name) {
  const Text upper = upperCase(name);
  for (int menu = mainMenu; menu < menuCount; ++menu) {
    for (int choice = 1; choice <= choicesPerMenu; ++choice) {
      if (upper == choiceFileName(build.prefixLetter, menu, choice)) return ChoiceSlot{menu, choice};
    }
  }
  return std::nullopt;
}

bool definesAnyChoice(const MenuModel& model) {
  for (int menu = mainMenu; menu < menuCount; ++menu) {
    for (int choice = 1; choice <= choicesPerMenu; ++choice) {
      if (model.itemMark(menu, choice) == mark::choice) return true;
    }
  }
  return false;
}

class ChoiceFollowing {
 public:
  explicit ChoiceFollowing(Build& build) : build_(build) {
    if (build.errorCount() > 0) held_ = keptWhileErrorsText;
    else if (!definesAnyChoice(build.model)) held_ = keptWithoutChoicesText;
  }

  void refresh(const ChoiceSlot& slot) {
    const Text name = choiceFileName(build_.prefixLetter, slot.menu, slot.choice);
    const Text& choiceText = build_.model.itemText(slot.menu, slot.choice);
    const FileText current = placeholderText(build_, slot.menu, slot.choice, choiceText);
    std::optional<Text> bytes = placeholderCandidate(build_, name);
    if (!bytes || *bytes == current.bytes() || !isPlaceholder(build_, slot.menu, slot.choice, *bytes)) return;
    if (!mayChange(name, olderTextText)) return;
    // Gone for a moment: a build killed here leaves the choice without a
    // file, which the next build writes again.
    if (!build_.files.remove(name)) {
      reportUnwritten(build_, name, "cannot refresh: " + build_.files.failureReason());
    } else if (!build_.files.createWhole(name, current)) {
      reportUnwritten(build_, name, "cannot create: " + build_.files.failureReason());
    } else {
      note(placeholderRewritten, name, olderTextText + writtenAgainText);
    }
  }

  // Batch files of choices the definition no longer has.
  void removeOrphans() {
    for (const Text& name : build_.files.names()) {
      auto slot = slotOfName(build_, name);
      if (!slot || build_.model.itemMark(slot->menu, slot->choice) == mark::choice) continue;
      std::optional<Text> bytes = placeholderCandidate(build_, name);
      if (!bytes || !isUntouched(build_, slot->menu, slot->choice, *bytes)) {
        note(batchFileKept, name, bytes ? editedOrphanText : unreadOrphanText);
        continue;
      }
      const Text what = isShipped(build_, *bytes) ? shippedOrphanText : orphanText;
      if (!mayChange(name, what)) continue;
      if (build_.files.remove(name)) {
        note(placeholderRemoved, name, what + removedText);
      } else {
        countError(build_, {name, 0, 0, "cannot remove: " + build_.files.failureReason()});
      }
    }
  }

 private:
  // Whether the file may be changed; a note says why not when it may not.
  bool mayChange(const Text& name, const Text& what) {
    Text held = !held_.empty() ? held_ : build_.files.isReadOnly(name) ? keptReadOnlyText : Text();
    if (held.empty()) return true;
    note(placeholderKept, name, what + held);
    return false;
  }

  void note(const ProblemKind& kind, const Text& name, const Text& message) {
    build_.report.add(kind, {name, 0, 0, message});
  }

  Build& build_;
  Text held_;  // why no placeholder is changed at all; empty when they may be
};

}  // namespace

void followChoices(Build& build, const std::vector<ChoiceSlot>& existing) {
  ChoiceFollowing following(build);
  for (const ChoiceSlot& slot : existing) following.refresh(slot);
  following.removeOrphans();
}

}  // namespace pickmate
