// Drive C: as DOS offers it to the program: a folder whose files are found
// by their DOS names in any case, opened to read only (the menu directory is
// the user's) through the handle functions of INT 21h. The folder may come
// from elsewhere, so its files are opened through a FolderReader (regular
// files inside it only) and read as the program asks, never held whole: a
// program holds 15 files open at most, as under DOS. What the PC changed
// on the drive lies over the folder (drive_overlay.h) and is found first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "drive_overlay.h"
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

  // The path from drive C:'s root that a DOS path names, in upper case
  // ("\SUB\X.TXT", "\" for the root); empty for another drive.
  static std::string drivePath(const std::string& dosPath);
  enum class Found { nothing, file, folder };
  // What the path names, the overlay's changes first.
  Found find(const std::string& dosPath) const;
  struct WholeFile {
    std::optional<std::string> bytes;  // none when it cannot be had
    std::string refusal;               // then why, to follow its name; empty when it is not there
  };
  // A file's bytes, when it is a regular file (or the overlay's) of at most `largest` bytes.
  WholeFile readWhole(const std::string& dosPath, std::size_t largest);
  DriveOverlay& overlay() { return overlay_; }
  const DriveOverlay& overlay() const { return overlay_; }

  // INT 21h
  void changeDirectory(Registers& registers);
  void openFile(Registers& registers);
  void closeFile(Registers& registers);
  void readFile(Registers& registers);

 private:
  struct OpenFile {
    FolderReader::Handle handle = -1;
    std::uint64_t position = 0;
    std::shared_ptr<const std::string> overlaid;  // the overlay's bytes, read instead of the handle
  };

  Machine& machine_;
  FolderReader& reader_;
  std::map<int, OpenFile> files_;
  DriveOverlay overlay_;
};

}  // namespace pickmate::pc
