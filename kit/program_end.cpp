/*
 * Runs a main sequence and turns the way it ends, by return or by exception, into an exit status.
 * The ProgramOutcome handed to the sequence carries the job's status out, and files are closed
 * both when the job is done and at the end, before the console is restored.
 */
#include "program_end.h"

#include <new>
#include <utility>

#include "failure.h"

namespace pickmate {

namespace {

void reportFailure(Console& console, int number, int where) {
  try {
    console.setColour(7, 0);
    if (console.cursorColumn() != 1) console.newLine();
    console.writeText("Error" + numberText(number) + " at pgm-ctr:" + numberText(where));
    console.newLine();
  } catch (...) {
    // Ctrl-Break or a broken terminal while reporting: the program ends all the same.
  }
}

}  // namespace

int failureNumberOf(const std::exception& failure) {
  if (auto* dos = dynamic_cast<const DosFailure*>(&failure)) return dos->number();
  // A string or vector asked to grow past its maximum size throws length_error, so that counts as
  // lack of memory too.
  if (dynamic_cast<const std::bad_alloc*>(&failure) || dynamic_cast<const std::length_error*>(&failure)) {
    return failure::outOfMemory;
  }
  if (dynamic_cast<const std::out_of_range*>(&failure)) return failure::improperArgument;
  if (dynamic_cast<const std::overflow_error*>(&failure)) return failure::overflow;
  return failure::improperArgument;
}

namespace {

void closeQuietly(FileSystem& files) {
  try {
    files.closeAll();
  } catch (...) {
    // Nothing is held back in buffers, so a close that fails loses nothing.
  }
}

}  // namespace

void ProgramOutcome::jobDone(int errorCount) {
  jobStatus_ = errorCount == 0 ? exitStatus::jobDone : exitStatus::doneWithErrors;
  // The callback is emptied before it runs, so a second jobDone changes the status without running
  // it again.
  if (whenJobDone_) std::exchange(whenJobDone_, nullptr)();
}

int endProgramAfter(Console& console, FileSystem& files, const std::function<void(ProgramOutcome&)>& mainSequence,
                    const std::function<void()>& whenJobDone) {
  ProgramOutcome outcome([&files, &whenJobDone] {
    closeQuietly(files);
    if (whenJobDone) whenJobDone();
  });
  int status = exitStatus::jobDone;
  try {
    mainSequence(outcome);
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const DosFailure& failure) {
    reportFailure(console, failure.number(), failure.where());
    status = exitStatus::unexpectedFailure;
  } catch (const std::exception& failure) {
    reportFailure(console, failureNumberOf(failure), location::programLogic);
    status = exitStatus::unexpectedFailure;
  }
  // This close serves the ends that come before jobDone, and files opened after it.
  closeQuietly(files);
  console.restore();
  // A failure after jobDone(0) still prints its message, but the status returned stays
  // exitStatus::jobDone.
  return outcome.jobStatus().value_or(status);
}

}  // namespace pickmate
