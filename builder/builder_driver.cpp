#include "builder_driver.h"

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

void writeLineAndEmptyLine(Console& console, const Text& text) {
  console.writeText(text);
  console.newLine();
  console.newLine();
}

void takePrefix(BuilderRun& run) {
  Console& console = run.console;
  Text value = run.environment.lookup("PFIX");
  if (value.empty()) endWithMessage(run, missingOptionsText, {"", 0, 0, "PFIX is not set; set the options first"});
  if (!isMenuSystemPrefix(value)) {
    console.writeText(invalidPrefixText + value);
    console.newLine();
    endWithMessage(run, prefixFormText,
                   {"", 0, 0, "PFIX=" + quotedForList(value) + " is not \"@\" and one letter A-Z"});
  }
  run.prefix = upperCase(value);
  run.prefixLetter = run.prefix.substr(1);
}

FileHandle openDefinitionFile(BuilderRun& run) {
  Text name = run.definitionName();
  auto file = run.files.openForReading(name);
  if (!file) endUnableToOpen(run, name, false);
  return *file;
}

void showSummary(BuilderRun& run) {
  Console& console = run.console;
  console.newLine();
  console.newLine();
  writeLineAndEmptyLine(console, completedText);
  console.writeText(errorsText + numberText(run.errorCount()));
  console.newLine();
}

// The unexpected failure goes to the list with its file and OS reason; the
// dialog's "Error n at pgm-ctr" stays as it is.
void listFailure(BuilderRun& run, const DosFailure& failure) {
  Text reason = failure.what();
  countError(run, {failure.file(), 0, 0, (reason.empty() ? Text("failure") : reason) + " (Error " +
                                   std::to_string(failure.number()) + " at pgm-ctr: " + std::to_string(failure.where()) + ")"});
}

void runPhases(BuilderRun& run, ProgramOutcome& outcome) {
  Console& console = run.console;
  setUpScreen(console);
  run.model.exitFlag = exitAllowed;
  showBanner(console, builderBanner);

  writeLineAndEmptyLine(console, obtainingPrefixText);
  takePrefix(run);

  writeLineAndEmptyLine(console, openingDefinitionText);
  FileHandle definitionFile = openDefinitionFile(run);
  run.model.setMenuDefaults();
  readDefinitionFile(run, definitionFile);
  run.files.closeAll();

  // A fresh screen: the echo of the definition file has done its job.
  showBanner(console, builderBanner);
  console.writeText(copyingText);
  copyMenuProgram(run);
  console.newLine();
  patchMenuProgram(run);
  generateItemBatchFiles(run);

  showSummary(run);
  const bool warningsCount = run.settings.checkOnly && run.settings.warningsFail;
  outcome.jobDone(run.errorCount() + (warningsCount && run.report.warningCount() > 0 ? 1 : 0));
  if (run.settings.interactive) pauseForEnter(console);
}

}  // namespace

void runBuilderSequence(BuilderRun& run, ProgramOutcome& outcome) {
  try {
    runPhases(run, outcome);
  } catch (const DosFailure& failure) {
    listFailure(run, failure);
    throw;
  }
}

int runBuilder(Console& console, FileSystem& files, const Environment& environment, const BuildSettings& settings,
               BuildReport& report, const std::function<void()>& whenFilesWritten) {
  BuilderRun run{console, files, environment, report};
  run.settings = settings;
  report.showNamesWith(ListedNames(files, settings.listFolder));
  int status = endProgramAfter(
      console, files, [&run](ProgramOutcome& outcome) { runBuilderSequence(run, outcome); }, whenFilesWritten);
  report.finish();
  return status;
}

}  // namespace pickmate
