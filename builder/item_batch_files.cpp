#include "item_batch_files.h"

#include <vector>

#include "choice_following.h"
#include "console_kit.h"
#include "menu_system.h"
#include "placeholder_file.h"

namespace pickmate {

namespace {

const Text generatingText = "* Generating Batch Files    ";
const Text unreadableText = messagePrefix + "Unable to read file: ";
const Text keptAsItIsText = ", kept as it is";

// The last two digits, with a leading zero below 10.
Text twoDigits(int number) {
  return Text{static_cast<char>('0' + number / 10 % 10), static_cast<char>('0' + number % 10)};
}

// An existing file of the name, whatever it holds, is the user's: it is only
// read, never replaced, even when it cannot be read.
void checkUsersFile(Build& build, const Text& name) {
  if (!placeholderCandidate(build, name)) {
    build.console.writeText(unreadableText + name + keptAsItIsText);
    build.console.newLine();
    countError(build, {name, 0, 0, "cannot read: " + build.files.failureReason()});
  }
}

void generateBatchFile(Build& build, int menu, int choice, std::vector<ChoiceSlot>& existing) {
  FileSystem& files = build.files;
  Text name = choiceFileName(build.prefixLetter, menu, choice);
  if (files.exists(name)) {
    checkUsersFile(build, name);
    existing.push_back({menu, choice});
    return;
  }
  const Text& choiceText = build.model.itemText(menu, choice);
  if (files.createWhole(name, placeholderText(build, menu, choice, choiceText))) return;
  Text reason = files.failureReason();
  // A file of the name that appeared meanwhile is the user's like any other.
  if (files.exists(name)) {
    checkUsersFile(build, name);
  } else {
    reportUnwritten(build, name, "cannot create: " + reason);
  }
}

}  // namespace

Text prefixTag(const Text& prefixLetter, int number) {
  Text tag = prefixLetter;
  return tag.append(twoDigits(number));
}

Text keyTag(int number) {
  Text tag = "F";
  return tag.append(twoDigits(number));
}

Text choiceFileName(const Text& prefixLetter, int menu, int choice) {
  Text name;
  if (menu != mainMenu) name.append("@").append(prefixTag(prefixLetter, menu));
  return name.append("@").append(prefixTag(prefixLetter, choice)).append(".BAT");
}

void generateItemBatchFiles(Build& build) {
  Console& console = build.console;
  console.newLine();
  build.files.closeAll();  // the patched menu program is still open
  console.newLine();
  console.writeText(generatingText);
  std::vector<ChoiceSlot> existing;
  for (int menu = mainMenu; menu < menuCount; ++menu) {
    console.writeText(build.progressMark);
    for (int choice = 1; choice <= choicesPerMenu; ++choice) {
      if (build.model.itemMark(menu, choice) == mark::choice) generateBatchFile(build, menu, choice, existing);
    }
  }
  if (build.settings.followChoices) followChoices(build, existing);
}

}  // namespace pickmate
