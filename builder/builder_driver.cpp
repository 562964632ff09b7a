/*
 * Runs one build from the first screen to the exit status. builderMain ties the caller's console,
 * files and report into a Build and hands builderSequence to endProgramAfter; runPhases then calls
 * the phases in order. The prefix has to come first, because the definition file's name is made
 * from it. Errors gather in the report throughout, and both the summary and the outcome take their
 * number from there. A phase that cannot go on leaves by an exception, so the steps after it do
 * not run.
 */
#include "builder_driver.h"

#include <string>

#include "console_kit.h"
#include "definition_reader.h"
#include "failure.h"
#include "menu_system.h"
#include "item_batch_files.h"
#include "listed_names.h"
#include "menu_program_copy.h"
#include "menu_program_patch.h"
#include "program_end.h"
#include "refusal.h"

namespace pickmate {

namespace {

const BannerTexts builderBanner{shadedText("Pickmate Builder"), shadedText("Version 4.2"), shadedText("Brannockwhite")};

const Text obtainingPrefixText = "* Obtaining Prefix from Environment . . .";
const Text missingOptionsText = messagePrefix + "You must Set Options from the Utility Sub-Menu First!";
const Text invalidPrefixText = messagePrefix + "Invalid Prefix in PFIX: ";
const Text prefixFormText = messagePrefix + prefixRuleText;
const Text openingDefinitionText = "* Opening Menu Input File . . .";
const Text copyingText = "* Copying Menu Program      ";
const Text completedText = "* Completed!";
const Text errorsText = "Errors:";
const Text unlistedWarningsText = " not listed here: ";
const Text listsThemText = " lists them";

void writeLineAndEmptyLine(Console& console, const Text& text) {
  console.writeText(text);
  console.newLine();
  console.newLine();
}

// Sets both prefix fields, or ends the build: "@c" gives the prefix "@C" and the letter "C". The
// code relies on endWithMessage not returning, since a refused value must not reach the
// assignments below.
void takePrefix(Build& build) {
  Console& console = build.console;
  Text value = build.environment.lookup("PFIX");
  if (value.empty()) endWithMessage(build, missingOptionsText, {"", 0, 0, "PFIX is not set; set the options first"});
  if (!isMenuSystemPrefix(value)) {
    console.writeText(invalidPrefixText + value);
    console.newLine();
    endWithMessage(build, prefixFormText,
                   {"", 0, 0, "PFIX=" + quotedForList(value) + " is not \"@\" and one letter A-Z"});
  }
  build.prefix = upperCase(value);
  build.prefixLetter = build.prefix.substr(1);
}

FileHandle openDefinitionFile(Build& build) {
  Text name = build.definitionName();
  auto file = build.files.openForReading(name);
  // endUnableToOpen must not return, as the next statement dereferences the result.
  if (!file) endUnableToOpen(build, name, false);
  return *file;
}

void showSummary(Build& build) {
  Console& console = build.console;
  console.newLine();
  console.newLine();
  writeLineAndEmptyLine(console, completedText);
  console.writeText(errorsText + numberText(build.errorCount()));
  console.newLine();
}

// The unexpected failure goes to the list with its file and OS reason; the
// dialog's "Error n at pgm-ctr" stays as it is.
void listFailure(Build& build, const DosFailure& failure) {
  // A failure without a reason still needs a readable entry, so the word "failure" stands in for
  // it.
  Text reason = failure.what();
  countError(build, {failure.file(), 0, 0, (reason.empty() ? Text("failure") : reason) + " (Error " +
                                   std::to_string(failure.number()) + " at pgm-ctr: " + std::to_string(failure.where()) + ")"});
}

void runPhases(Build& build, ProgramOutcome& outcome) {
  Console& console = build.console;
  setUpScreen(console);
  build.model.exitFlag = exitAllowed;
  showBanner(console, builderBanner);

  writeLineAndEmptyLine(console, obtainingPrefixText);
  takePrefix(build);

  writeLineAndEmptyLine(console, openingDefinitionText);
  FileHandle definitionFile = openDefinitionFile(build);
  // The defaults go in before the file is read; set afterwards, they would replace what the
  // definition gave.
  build.model.setMenuDefaults();
  readDefinitionFile(build, definitionFile);
  build.files.closeAll();

  // A fresh screen: the echo of the definition file has done its job.
  showBanner(console, builderBanner);
  // The line is left open here and ended only after copyMenuProgram, so anything the copy writes
  // at the cursor follows this text.
  console.writeText(copyingText);
  copyMenuProgram(build);
  console.newLine();
  patchMenuProgram(build);
  generateItemBatchFiles(build);

  showSummary(build);
  const bool warningsCount = build.settings.checkOnly && build.settings.warningsFail;
  // In a check where warnings fail, they add one in all, however many there are: no errors and
  // three warnings give 1, two errors and three warnings give 3. The summary above still shows the
  // errors alone.
  outcome.jobDone(build.errorCount() + (warningsCount && build.report.warningCount() > 0 ? 1 : 0));
  if (build.settings.interactive) pauseForEnter(console);
}

// A build lists no warning, but says that the definition has some, and where they are listed.
void tellUnlistedWarnings(const Build& build, BuildReport& report) {
  const long count = report.warningCount();
  // A check lists its warnings itself, and without a command to name none were looked for.
  if (build.settings.checkOnly || build.settings.warningsListedBy.empty() || count == 0) return;
  report.addClosingLine(report.shownName(build.definitionName()) + ": " + std::to_string(count) +
                        (count == 1 ? " warning" : " warnings") + unlistedWarningsText +
                        build.settings.warningsListedBy + listsThemText);
}

}  // namespace

void builderSequence(Build& build, ProgramOutcome& outcome) {
  try {
    // Only DosFailure is listed here, and the same exception then goes on to endProgramAfter. A
    // ProgramEnd passes through without an entry from this place.
    runPhases(build, outcome);
  } catch (const DosFailure& failure) {
    listFailure(build, failure);
    throw;
  }
}

int builderMain(Console& console, FileSystem& files, const Environment& environment, const BuildSettings& settings,
               BuildReport& report, const std::function<void()>& whenFilesWritten) {
  Build build{console, files, environment, report};
  build.settings = settings;
  // The naming and the listing mode are set before the sequence starts, because report lines may
  // be formatted and streamed from the first phase on.
  report.showNamesWith(ListedNames(files, settings.listFolder));
  if (!settings.checkOnly && !settings.warningsListedBy.empty()) report.leaveWarningsUnlisted();
  int status = endProgramAfter(
      console, files, [&build](ProgramOutcome& outcome) { builderSequence(build, outcome); }, whenFilesWritten);
  // Releases the entries still waiting and counts the kinds cut short, also after a build that
  // ended early. It comes before tellUnlistedWarnings so that the warning count is the last line.
  report.finish();
  tellUnlistedWarnings(build, report);
  return status;
}

}  // namespace pickmate
