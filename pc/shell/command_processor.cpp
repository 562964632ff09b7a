/*
 * Runs programs and batch files as a state machine: runSlice acts on mode_ until the machine has
 * done a slice of work, and commands steer it by changing mode_ and stack_ instead of waiting
 * themselves. A typed line or a batch line goes to runCommand, which hands it to an internal
 * command or to runExternal. The latter loads a program or puts a BatchContext on the stack, and a
 * later pass of the loop runs it. runSlice also sets pc_, so the methods that touch the PC need it
 * to have been called first.
 */
#include "command_processor.h"

#include <stdexcept>

#include "command_search.h"
#include "command_words.h"
#include "internal_commands.h"
#include "text.h"

namespace pickmate::pc {

namespace {

const std::string callsTooDeep = "Insufficient memory: batch files called " + std::to_string(deepestCall) +
                                 " deep, the last ";
const std::string batchFileNotRun = ": not run";
// Joined with the typed name and batchFileNotRun: "BIG is larger than the preview runs (1 MB): not
// run".
const std::string batchFileTooLarge = "is larger than the preview runs (1 MB)";

// Matches the device with or without an extension: "nul" and "NUL.TXT" do, "NULL" does not.
bool isNul(const std::string& name) {
  const std::string upper = upperCase(name);
  return upper == "NUL" || upper.rfind("NUL.", 0) == 0 || upper == "\\DEV\\NUL";
}

}  // namespace

CommandProcessor::CommandProcessor(std::string firstProgram) : program_(std::move(firstProgram)) {
  environment_.set("COMSPEC", "C:\\COMMAND.COM");
}

// An empty command line makes the prompt fall back to the keyboard buffer.
void CommandProcessor::typeAtPrompt(const std::string& commandLine) {
  typedLine_ = commandLine;
  program_.clear();
  mode_ = Mode::prompt;
}

ProgramState CommandProcessor::runSlice(EmulatedPc& pc) {
  pc_ = &pc;
  const std::uint64_t sliceEnd = pc.machine().work() + sliceWork;
  while (pc.machine().work() < sliceEnd) {
    switch (mode_) {
      case Mode::program: {
        const ProgramState state = pc.runSlice();
        // The mode stays program here, so the next slice goes on with the same program.
        if (state != ProgramState::exited) return state;
        // The errorlevel is one byte: an exit code of 256 becomes 0.
        errorLevel_ = pc.machine().exitCode() & 0xFF;
        program_.clear();
        changedScreen_ = false;
        // A program that a batch file started returns to that file's next line, as the file's
        // context is still on the stack.
        mode_ = stack_.empty() ? Mode::prompt : Mode::batch;
        break;
      }
      case Mode::keyWait:
        if (!pc.keyboard().takeKey()) {
          pc.noteKeyWait();
          return ProgramState::waiting;
        }
        writeToScreen(afterKey_);
        changedScreen_ = false;  // the user has seen it, at the wait
        mode_ = afterKeyMode_;
        break;
      case Mode::prompt: {
        // What the menu left in the keyboard buffer is the next command line.
        std::string typed = typedLine_.empty() ? pc.keyboard().bufferText() : typedLine_ + '\r';
        typedLine_.clear();
        pc.keyboard().clearBuffer();
        // One command line is taken per visit: of "A\rB" in the buffer, A runs and B is lost,
        // since the buffer is cleared already. Without a CR the whole text counts.
        typed = typed.substr(0, typed.find('\r'));
        if (typed.empty()) return ProgramState::exited;
        echo = true;
        writeToScreen("\r\n" + dosPrompt + typed + "\r\n");
        command_ = typed;
        runCommand(typed);
        commandDone_ = true;
        break;
      }
      case Mode::batch: {
        // With Echo on, each command's output ends with a blank line, once
        // the command is done (a program ended, a key pressed, a Call made).
        if (commandDone_) {
          commandDone_ = false;
          if (echo) writeToScreen("\r\n");
        }
        // Reached once the last file has ended or endBatchFiles has emptied the stack. The blank
        // line above comes first because it depends on the echo state that is reset here.
        if (stack_.empty()) {
          echo = true;
          mode_ = Mode::prompt;
          break;
        }
        // This reference holds only until runBatchLine, which may push to the stack, replace its
        // top or clear it; nothing may use it afterwards.
        BatchContext& batch = stack_.back();
        const std::optional<std::string> line = nextLine(batch);
        if (!line) {
          echo = batch.echoBefore;
          stack_.pop_back();
          break;
        }
        // The charge comes before the line runs, and grows with its length: 20 characters cost
        // 1020. Even empty lines and labels are paid for, so a loop made of them still reaches the
        // budget.
        if (auto reason = pc.chargeCommandWork(batchLineWork + line->size(), where())) {
          stoppedAt_ = where();
          stopReason_ = *reason;
          mode_ = Mode::stopped;
          return ProgramState::stopped;
        }
        runBatchLine(*line);
        break;
      }
      case Mode::stopped:
        return ProgramState::stopped;
    }
  }
  return ProgramState::running;
}

// stoppedAt_ is filled only when a batch line exceeds the budget, so an empty one means that the
// program itself stopped and the machine knows why.
std::string CommandProcessor::stopMessage(const EmulatedPc& pc, const std::string& menuProgram) const {
  const std::string stopped = " stopped in the emulated PC: ";
  if (!stoppedAt_.empty()) return "the batch file" + stopped + stopReason_;
  const std::string what = program_ == upperCase(menuProgram) ? "the menu" : program_;
  return what + stopped + pc.machine().stopReason();
}

// Needs a batch file on the stack, as back() of an empty one is undefined.
std::string CommandProcessor::where() const {
  const BatchContext& batch = stack_.back();
  return batch.arguments.empty() ? "a batch file" : upperCase(batch.arguments[0]) + ", line " + std::to_string(batch.lineNumber);
}

// The label test looks at the raw line, so a ":" that comes out of a variable does not make the
// line a label.
void CommandProcessor::runBatchLine(const std::string& raw) {
  if (withoutLeadingBlanks(raw).rfind(':', 0) == 0) return;  // a label
  // The variables first: a "@" that one of them gives is the echo-off sign too.
  std::string line = withoutLeadingBlanks(expandVariables(raw, stack_.back(), environment_));
  const bool quiet = !line.empty() && line[0] == '@';
  if (quiet) line = withoutLeadingBlanks(line.substr(1));
  // A blank line, or a lone "@", shows no prompt and leaves commandDone_ unset, so no blank line
  // follows it either.
  if (line.empty()) return;
  if (echo && !quiet) writeToScreen(dosPrompt + line + "\r\n");
  command_ = line;
  runCommand(line);
  commandDone_ = true;
}

void CommandProcessor::runCommand(const std::string& line) {
  const CommandWord first = commandWord(withoutLeadingBlanks(line));
  // A remark is no command: nothing in it is redirection.
  if (upperCase(first.name) == "REM") return;
  const Redirection redirection = takeRedirection(line);
  // Refused as a whole before any part has run, so a pipe's first command leaves no changes
  // behind.
  if (redirection.other) return showNotRun();
  const CommandWord word = commandWord(withoutLeadingBlanks(redirection.command));
  if (word.name.empty()) return;
  // A drive letter alone: "C:" changes nothing, "A:" is shown as not run. With more text after it,
  // the word is looked up as a command.
  if (word.name.size() == 2 && word.name[1] == ':' && withoutLeadingBlanks(word.rest).empty()) {
    if (upperCase(word.name) != "C:") showNotRun();  // the PC has drive C: only
    return;
  }
  const InternalCommand internal = internalCommand(word.name);
  if (!internal) {
    // A program's output into a file is beyond the preview.
    if (!redirection.output.empty()) return showNotRun();
    return runExternal(word.name, word.rest, false);
  }
  if (redirection.output.empty()) return internal(*this, word.rest);
  // An empty string, unlike no value, already makes write() collect. Prompts and not-run lines go
  // through writeToScreen and still reach the screen.
  redirected_ = std::string();
  internal(*this, word.rest);
  std::string output = std::move(*redirected_);
  redirected_.reset();
  // Tested after the command has run: output to NUL is dropped, but what the command did remains.
  if (isNul(redirection.output)) return;
  DosFiles& files = pc_->files();
  const std::string path = DosFiles::drivePath(redirection.output);
  if (path.empty() || files.find(path) == DosFiles::Found::folder) return showNotRun();
  if (redirection.append) {
    // putFile is given the whole content, so ">>" puts the old bytes in front: "AB" and then "C"
    // are stored as "ABC".
    const DosFiles::WholeFile before = files.readWhole(path, largestBatchFile);
    if (before.bytes) output = *before.bytes + output;
  }
  files.overlay().putFile(path, output);
}

// Only .COM and .BAT files are run; an .EXE that was found is shown as not run, like a name that
// was not found. program_ and mode_ change only once startProgram has returned without throwing.
void CommandProcessor::runExternal(const std::string& name, const std::string& tail, bool called) {
  const FoundCommand found = findCommand(pc_->files(), name);
  if (found.kind == FoundCommand::Kind::bat) return startBatchFile(found.dosName, name, tail, called);
  if (found.kind != FoundCommand::Kind::com) return showNotRun();
  try {
    pc_->startProgram(found.dosName, tail);
  } catch (const std::runtime_error&) {
    return showNotRun();
  }
  // Keeps what follows the last backslash or colon: "C:\DOS\EDIT.COM" gives "EDIT.COM". With
  // neither, npos + 1 is 0 and the whole name stays.
  program_ = upperCase(found.dosName.substr(found.dosName.find_last_of("\\:") + 1));
  mode_ = Mode::program;
}

void CommandProcessor::startBatchFile(const std::string& dosName, const std::string& typed, const std::string& tail,
                                      bool called) {
  // The context keeps its own copy of the bytes, so a batch file that deletes or rewrites itself
  // goes on with the old text.
  const DosFiles::WholeFile file = pc_->files().readWhole(dosName, largestBatchFile);
  if (!file.bytes) {
    // Compares the wording that readWhole gives; if that text changes there, it has to change here
    // too.
    const std::string refusal = file.refusal == "is too large" ? batchFileTooLarge : file.refusal;
    writeToScreen(typed + " " + refusal + batchFileNotRun + "\r\n");
    return waitForKey("");
  }
  // Only Call makes the stack deeper, so only Call is limited: with 100 files on it, the next is
  // refused. The stack is emptied before the wait, so that the key leads to the prompt and not to
  // the caller's next line.
  if (called && stack_.size() >= deepestCall) {
    writeToScreen(callsTooDeep + upperCase(typed) + "\r\n");
    endBatchFiles();
    return waitForKey("");
  }
  BatchContext batch;
  batch.bytes = *file.bytes;
  batch.arguments.push_back(typed);
  for (const std::string& argument : argumentWords(tail)) batch.arguments.push_back(argument);
  // Kept when the file goes on top of the stack. A replacement inherits the older value instead:
  // if A turns Echo off and then names B, the end of B restores the echo from before A.
  batch.echoBefore = echo;
  if (called || stack_.empty()) {
    stack_.push_back(std::move(batch));
  } else {
    // Named without Call, it takes the place of the one that named it, for good.
    batch.echoBefore = stack_.back().echoBefore;
    stack_.back() = std::move(batch);
  }
  mode_ = Mode::batch;
}

// The outermost file holds the echo state from before any of them. mode_ is left alone; the batch
// mode finds the empty stack and moves on to the prompt.
void CommandProcessor::endBatchFiles() {
  if (!stack_.empty()) echo = stack_.front().echoBefore;
  stack_.clear();
}

// Shows command_, the full line, even when only a part of it was refused. The errorlevel is
// cleared so that an earlier program's code does not pass for this command's result.
void CommandProcessor::showNotRun() {
  writeToScreen(notRunPrefix + command_ + "\r\n");
  errorLevel_ = 0;
  waitForKey("");
}

// Returns at once; the key is taken in a later pass of runSlice, so callers should have nothing
// left to do after it. A wait begun at the prompt returns there, any other to the batch mode.
void CommandProcessor::waitForKey(const std::string& after) {
  afterKey_ = after;
  afterKeyMode_ = mode_ == Mode::prompt ? Mode::prompt : Mode::batch;
  mode_ = Mode::keyWait;
}

void CommandProcessor::write(const std::string& text) {
  if (redirected_) {
    *redirected_ += text;
    return;
  }
  writeToScreen(text);
}

void CommandProcessor::clearScreen() {
  Video& video = pc_->video();
  video.setMode(video.mode());
  changedScreen_ = true;
}

void CommandProcessor::writeToScreen(const std::string& text) {
  if (!text.empty()) changedScreen_ = true;
  // The cast keeps bytes above 0x7F positive: '\xDB' arrives as 219.
  for (char c : text) pc_->video().teletype(static_cast<std::uint8_t>(c));
}

}  // namespace pickmate::pc
