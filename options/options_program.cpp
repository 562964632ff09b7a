/*
 * Asks both questions before writing either batch file, so a run ended at a question leaves the
 * old files as they were.
 */
#include "options_program.h"

#include "options_dialog.h"
#include "options_files.h"
#include "program_end.h"

namespace pickmate {

int optionsMain(Console& console, FileSystem& files, const std::function<void()>& whenFilesWritten) {
  return endProgramAfter(
      console, files,
      [&](ProgramOutcome& outcome) {
        OptionsAnswers answers = runOptionsDialog(console);
        writeOptionsFiles(console, files, answers.editorName, answers.prefixLetter);
        // Skipped when a write throws ProgramEnd, so status 0 needs both files.
        outcome.jobDone(0);
      },
      whenFilesWritten);
}

}  // namespace pickmate
