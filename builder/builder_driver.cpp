#include "builder_driver.h"

#include "console_kit.h"
#include "definition_reader.h"
#include "menu_system.h"
#include "item_batch_files.h"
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
  if (value.empty()) endWithMessage(console, missingOptionsText);
  if (!isMenuSystemPrefix(value)) {
    console.writeText(invalidPrefixText + value);
    console.newLine();
    endWithMessage(console, prefixFormText);
  }
  run.prefix = upperCase(value);
  run.prefixLetter = run.prefix.substr(1);
}

FileHandle openDefinitionFile(BuilderRun& run) {
  Text name = definitionFileName(run.prefix);
  auto file = run.files.openForReading(name);
  if (!file) endWithMessage(run.console, unableToOpenMessage(name));
  return *file;
}

void showSummary(BuilderRun& run) {
  Console& console = run.console;
  console.newLine();
  console.newLine();
  writeLineAndEmptyLine(console, completedText);
  console.writeText(errorsText + numberText(run.errorCount));
  console.newLine();
}

}  // namespace

void runBuilderSequence(BuilderRun& run, ProgramOutcome& outcome) {
  Console& console = run.console;
  setUpScreen(console);
  run.model.exitFlag = exitAllowed;
  run.errorCount = 0;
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
  outcome.jobDone(run.errorCount);
  pauseForEnter(console);
}

int runBuilder(Console& console, FileSystem& files, const Environment& environment) {
  BuilderRun run{console, files, environment};
  return endProgramAfter(console, files, [&run](ProgramOutcome& outcome) { runBuilderSequence(run, outcome); });
}

}  // namespace pickmate
