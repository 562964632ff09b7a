// Drive C: as DOS offers it to the program: a Linux folder whose files are
// found by their DOS names in any case, opened to read only (the menu
// directory is the user's), through the handle functions of INT 21h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "machine.h"
#include "registers.h"

namespace pickmate::pc {

class DosFiles {
 public:
  DosFiles(Machine& machine, std::filesystem::path driveC) : machine_(machine), driveC_(std::move(driveC)) {}

  const std::filesystem::path& driveC() const { return driveC_; }
  // The Linux file a DOS path names on drive C:, if there is one; else empty.
  std::filesystem::path hostPath(const std::string& dosPath) const;
  // Every handle closed, as DOS does when a program ends.
  void closeAll();

  // INT 21h
  void changeDirectory(Registers& registers);
  void openFile(Registers& registers);
  void closeFile(Registers& registers);
  void readFile(Registers& registers);

 private:
  struct OpenFile {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
  };

  Machine& machine_;
  std::filesystem::path driveC_;
  std::map<int, OpenFile> files_;
};

}  // namespace pickmate::pc
