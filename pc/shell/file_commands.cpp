// The internal commands that change files: Copy, Del, Ren and Md, and Type
// that shows one. Their changes go into drive C:'s overlay: the PC sees
// them from then on, the folder on the host never does. Wildcards and
// joined sources ("a+b") are beyond what the preview runs.
#include <algorithm>

#include "command_processor.h"
#include "command_words.h"
#include "internal_commands.h"
#include "text.h"

namespace pickmate::pc {

namespace {

const std::string copiedOne = "        1 file(s) copied";
const std::string copiedNone = "        0 file(s) copied";
const std::string fileNotFound = "File not found";
const std::string ontoItself = "File cannot be copied onto itself";
const std::string renameRefused = "Duplicate file name or file not found";
const std::string folderRefused = "Unable to create directory";
const std::string parameterMissing = "Required parameter missing";
const std::string invalidParameters = "Invalid number of parameters";
// The most a copied file may hold, so that the overlay stays small.
constexpr std::size_t largestCopiedFile = 4 << 20;

// The command's words without its switches ("/V", "/Y"), none with a wildcard or a "+".
struct Operands {
  std::vector<std::string> names;
  bool beyondPreview = false;
};

// Cuts each word at its first "/": "A.TXT/V" gives "A.TXT", and "/Y" gives nothing and is skipped.
// A wildcard or "+" in any word marks the whole command, so callers test beyondPreview before they
// count the names.
Operands operandsOf(const std::string& rest) {
  Operands operands;
  for (const std::string& word : blankSeparatedWords(rest)) {
    const std::string name = word.substr(0, word.find('/'));
    if (name.empty()) continue;
    if (name.find_first_of("*?+") != std::string::npos) operands.beyondPreview = true;
    operands.names.push_back(name);
  }
  return operands;
}

// Without a backslash, npos + 1 is 0 and the whole text is returned.
std::string lastPart(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

// "\DOS\A.TXT" gives "\DOS" and "\A.TXT" gives "\", so the root keeps its backslash. Callers that
// append a name must drop it again, or they would get "\\A.TXT".
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('\\');
  return slash == 0 ? "\\" : path.substr(0, slash);
}

// Goes through write(), so that a redirection catches the message: "Copy A B >NUL" shows nothing.
void say(CommandProcessor& shell, const std::string& line) { shell.write(line + "\r\n"); }

}  // namespace

void copyCommand(CommandProcessor& shell, const std::string& rest) {
  const Operands operands = operandsOf(rest);
  if (operands.beyondPreview || operands.names.size() > 2) return shell.showNotRun();
  if (operands.names.empty()) return say(shell, parameterMissing);
  DosFiles& files = shell.pc().files();
  const std::string& source = operands.names[0];
  const std::string sourcePath = DosFiles::drivePath(source);
  // With one operand the copy goes to the root folder, under the source's own name.
  std::string target = operands.names.size() == 2 ? DosFiles::drivePath(operands.names[1]) : "\\";
  if (sourcePath.empty() || target.empty()) return shell.showNotRun();
  // A folder as the target takes the source's name: "\DOS" becomes "\DOS\A.TXT".
  if (files.find(target) == DosFiles::Found::folder) target = (target == "\\" ? "" : target) + "\\" + lastPart(sourcePath);
  const DosFiles::WholeFile file = files.readWhole(source, largestCopiedFile);
  if (!file.bytes) {
    say(shell, fileNotFound + " - " + upperCase(source));
    return say(shell, copiedNone);
  }
  // Compared only now, when a folder target has become a full path: copying "\A.TXT" to "\" is
  // also a copy onto itself. A missing source has been reported before this.
  if (target == sourcePath) {
    say(shell, ontoItself);
    return say(shell, copiedNone);
  }
  files.overlay().putFile(target, *file.bytes);
  say(shell, copiedOne);
}

// Says nothing when it succeeds; only a missing file or operand gives a message.
void deleteCommand(CommandProcessor& shell, const std::string& rest) {
  const Operands operands = operandsOf(rest);
  if (operands.beyondPreview || operands.names.size() > 1) return shell.showNotRun();
  if (operands.names.empty()) return say(shell, parameterMissing);
  DosFiles& files = shell.pc().files();
  const DosFiles::Found found = files.find(operands.names[0]);
  // A folder's files would be asked about, one by one: beyond the preview.
  if (found == DosFiles::Found::folder) return shell.showNotRun();
  if (found == DosFiles::Found::nothing) return say(shell, fileNotFound);
  files.overlay().remove(DosFiles::drivePath(operands.names[0]));
}

void renameCommand(CommandProcessor& shell, const std::string& rest) {
  const Operands operands = operandsOf(rest);
  if (operands.beyondPreview) return shell.showNotRun();
  if (operands.names.size() != 2) return say(shell, invalidParameters);
  const std::string& newName = operands.names[1];
  // The new name must be a bare one: the file stays in its folder, and a path or drive is refused.
  if (newName.find_first_of("\\:") != std::string::npos) return say(shell, invalidParameters);
  DosFiles& files = shell.pc().files();
  const std::string from = DosFiles::drivePath(operands.names[0]);
  // "\DOS\A.TXT" with the new name "b.txt" gives "\DOS\B.TXT". An empty from does no harm here, as
  // the next test refuses it before to is used.
  const std::string to = (folderOf(from) == "\\" ? "" : folderOf(from)) + "\\" + upperCase(newName);
  if (from.empty() || files.find(from) != DosFiles::Found::file || files.find(to) != DosFiles::Found::nothing) {
    return say(shell, renameRefused);
  }
  const DosFiles::WholeFile file = files.readWhole(from, largestCopiedFile);
  if (!file.bytes) return say(shell, renameRefused);
  // A rename is a copy under the new name and a removal of the old one, so it is bound by the copy
  // limit of 4 MB. The old name goes last, once the bytes are stored under the new one.
  files.overlay().putFile(to, *file.bytes);
  files.overlay().remove(from);
}

void makeFolderCommand(CommandProcessor& shell, const std::string& rest) {
  const Operands operands = operandsOf(rest);
  if (operands.beyondPreview) return shell.showNotRun();
  if (operands.names.size() != 1) return say(shell, parameterMissing);
  DosFiles& files = shell.pc().files();
  const std::string path = DosFiles::drivePath(operands.names[0]);
  // One level is made at a time: "\A\B" needs "\A" to be there already. The root counts as present
  // without a lookup, and an empty path fails at once.
  const bool parentThere = !path.empty() && (folderOf(path) == "\\" || files.find(folderOf(path)) == DosFiles::Found::folder);
  // A file of that name refuses the folder just as an existing folder does.
  if (path == "\\" || !parentThere || files.find(path) != DosFiles::Found::nothing) return say(shell, folderRefused);
  files.overlay().putFolder(path);
}

void typeCommand(CommandProcessor& shell, const std::string& rest) {
  const Operands operands = operandsOf(rest);
  if (operands.beyondPreview) return shell.showNotRun();
  if (operands.names.size() != 1) return say(shell, operands.names.empty() ? parameterMissing : invalidParameters);
  const DosFiles::WholeFile file = shell.pc().files().readWhole(operands.names[0], largestBatchFile);
  if (!file.bytes) return say(shell, fileNotFound + " - " + upperCase(operands.names[0]));
  // Text ends at the first Ctrl-Z, as in DOS; without one, find gives npos and all of it is shown.
  // With a redirection, the file gets the same shortened text.
  shell.write(file.bytes->substr(0, file.bytes->find('\x1A')));
}

}  // namespace pickmate::pc
