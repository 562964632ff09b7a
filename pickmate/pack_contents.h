// What pickmate pack carries to a PC for one menu system: its menu program,
// every batch file of the system, the task program, the cancel and options
// batch files, and a start file of its own; batch files with LF line ends
// carried with CR LF, since the command processor does not read them
// reliably (labels, Goto). The definition stays behind: DOS never reads it,
// and the builder that does is a Linux program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pickmate {

struct CarriedFile {
  std::string name;   // its DOS name on the floppy or in the folder, upper case
  std::string bytes;  // as carried
  std::optional<std::filesystem::file_time_type> modified;  // the folder's file's; none for the start file
};

struct PackContents {
  std::vector<CarriedFile> files;   // in name order
  std::vector<std::string> notes;   // "@C01.BAT: note: ..." lines, each naming a file as the list of errors does
  std::string startFileName;        // "@CSTART.BAT"
};

// The files of the menu system of the prefix in the current directory.
// Nothing, with the refusal given and the status set, when the options
// were never set for it, a file it needs is missing or cannot be read.
// Messages name files and commands from where the command was given.
std::optional<PackContents> gatherPackContents(const std::string& prefix, const std::string& folderAsGiven,
                                               int& status);

// The bytes with every LF that follows no CR made CR LF; the same bytes when there is none.
std::string withCarriageReturns(const std::string& bytes);

// The start file: PFIX and EDTR as the options file sets them (its own
// lines), @TASK.COM copied when missing, the menu started at its main menu,
// all in the current drive and folder, so that it works wherever the files are.
std::string startFileText(const std::string& prefix, const std::string& prefixLine, const std::string& editorLine);

}  // namespace pickmate
