// How a program of the system ends early. Both kinds travel up as exceptions
// to the one place that ends the program (endProgramAfter), so no logic calls exit().
#pragma once

#include <stdexcept>
#include <string>

namespace pickmate {

// The DOS failure numbers that an unexpected failure is reported with.
namespace failure {
constexpr int improperArgument = 5;
constexpr int overflow = 6;
constexpr int outOfMemory = 7;
constexpr int fileNotFound = 53;
constexpr int badFileMode = 54;
constexpr int fileAlreadyOpen = 55;
constexpr int diskFull = 61;
constexpr int readPastEnd = 62;
constexpr int badFileName = 64;
constexpr int tooManyFiles = 67;
constexpr int accessDenied = 75;
constexpr int pathNotFound = 76;
}  // namespace failure

// Where in the program a failure happened; shown after " at pgm-ctr:".
// Each operation that can fail has its own number so a report can be traced.
namespace location {
constexpr int fileOpen = 10;
constexpr int fileReadLine = 11;
constexpr int fileWrite = 12;
constexpr int fileSeek = 13;
constexpr int fileReadBytes = 14;
constexpr int fileLength = 15;
constexpr int fileClose = 16;
constexpr int fileAtEnd = 17;
constexpr int fileWriteLineEnd = 18;
constexpr int fileWriteBytes = 19;
// 20 is the builder's: a pointer word of the menu program (menu_program_patch.h).
constexpr int fileCloseAll = 21;
constexpr int programLogic = 90;
}  // namespace location

// An unexpected failure: ends the program with "Error n  at pgm-ctr: l ".
// what() holds the operation and the OS reason ("write: No space left on
// device"), and file() the file it failed on, for the list of errors that
// the dialog's number alone cannot tell.
class DosFailure : public std::runtime_error {
 public:
  DosFailure(int number, int where, const std::string& detail = std::string(), const std::string& file = std::string())
      : std::runtime_error(detail), number_(number), where_(where), file_(file) {}
  int number() const { return number_; }
  int where() const { return where_; }
  const std::string& file() const { return file_; }
  // The layer that knows the file names a failure thrown below it.
  void nameFile(const std::string& file) {
    if (file_.empty()) file_ = file;
  }

 private:
  int number_;
  int where_;
  std::string file_;
};

// What the exit status tells a script about how far the program got.
namespace exitStatus {
constexpr int jobDone = 0;
constexpr int doneWithErrors = 1;  // also: ended by one of its own messages
constexpr int unexpectedFailure = 2;
constexpr int interrupted = 130;  // Ctrl-C, Ctrl-Break, or the end of piped input; 128 + SIGINT
constexpr int signalBase = 128;   // ended by a signal from outside: 128 + its number
}  // namespace exitStatus

// A planned end: after a message and the pause, the user's quit, or Ctrl-Break.
struct ProgramEnd {
  int status = exitStatus::doneWithErrors;
};

}  // namespace pickmate
