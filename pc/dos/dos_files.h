// Drive C: as DOS offers it to the program: a folder whose files are found
// by their DOS names in any case, opened to read only (the menu directory is
// the user's) through the handle functions of INT 21h. The folder may come
// from elsewhere, so its files are opened through a FolderReader (regular
// files inside it only) and read as the program asks, never held whole: a
// program holds 15 files open at most, as under DOS.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "folder_reader.h"
#include "machine.h"
#include "registers.h"

namespace pickmate::pc {

class DosFiles {
 public:
  DosFiles(Machine& machine, FolderReader& reader) : machine_(machine), reader_(reader) {}

  const std::filesystem::path& driveC() const { return reader_.folder(); }
  FolderReader& reader() { return reader_; }
  // The Linux file a DOS path names on drive C:, if there is one; else
  // empty, with the reason in folderFailure when a folder could not be listed.
  std::filesystem::path hostPath(const std::string& dosPath, std::string* folderFailure = nullptr) const;
  // Every handle closed, as DOS does when a program ends.
  void closeAll();

  // INT 21h
  void changeDirectory(Registers& registers);
  void openFile(Registers& registers);
  void closeFile(Registers& registers);
  void readFile(Registers& registers);

 private:
  struct OpenFile {
    FolderReader::Handle handle;
    std::uint64_t position = 0;
  };

  Machine& machine_;
  FolderReader& reader_;
  std::map<int, OpenFile> files_;
};

}  // namespace pickmate::pc
