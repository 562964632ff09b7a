// The DOS file system of the current directory for a trial run that writes
// nothing: pickmate check runs the very build that pickmate build runs, over
// this. It reads the folder as it is; what the run writes, creates, replaces
// or removes lands in memory, and each such change is first put to the same
// checks that the real one meets (the entry's kind, its write bits and links,
// the folder's write permission), so that the trial fails where the build
// would. Only what no check can foresee (a disk that fills up midway) the
// trial cannot show.
#pragma once

#include <map>

#include "dos_file_system.h"

namespace pickmate {

class TrialFileSystem : public FileSystem {
 public:
  TrialFileSystem() = default;
  explicit TrialFileSystem(DirectoryReader& reader) : folder_(reader) {}
  ~TrialFileSystem() override;
  TrialFileSystem(const TrialFileSystem&) = delete;
  TrialFileSystem& operator=(const TrialFileSystem&) = delete;

  // See DosFileSystem::readAsNamed.
  void readAsNamed(const Text& name) { folder_.readAsNamed(name); }

  bool exists(const Text& name) override;
  std::optional<FileHandle> openForReading(const Text& name) override;
  std::optional<FileHandle> openForWriting(const Text& name) override;
  std::optional<FileHandle> openForUpdate(const Text& name, bool createWhenMissing) override;

  bool createWhole(const Text& name, const FileText& text) override;
  bool replaceWhole(const Text& name, const FileText& text) override;
  Text failureReason() const override { return failureReason_; }
  std::vector<Text> names() override;
  bool remove(const Text& name) override;
  bool isReadOnly(const Text& name) override;

  Text readLine(FileHandle file) override { return folder_.readLine(file); }
  bool lastLineWasCut(FileHandle file) override { return folder_.lastLineWasCut(file); }
  bool atEnd(FileHandle file) override { return folder_.atEnd(file); }
  void writeWhole(FileHandle file, const FileText& text) override { folder_.writeWhole(file, text); }
  void seek(FileHandle file, long position) override { folder_.seek(file, position); }
  Text readBytes(FileHandle file, int count) override { return folder_.readBytes(file, count); }
  void writeBytes(FileHandle file, const Text& bytes) override { folder_.writeBytes(file, bytes); }
  long length(FileHandle file) override { return folder_.length(file); }
  void close(FileHandle file) override { folder_.close(file); }
  void closeAll() override { folder_.closeAll(); }

 private:
  // An entry the trial changed: a file in memory (a memfd), or one removed.
  struct Change {
    Text spelling;
    int memory = -1;  // -1: removed
  };

  Change* changeOf(const Text& name);
  std::optional<FileHandle> refused(const Text& reason);
  std::optional<FileHandle> openChanged(const Text& name, bool forUpdate, bool createWhenMissing);
  // A file in memory for the name with the bytes, replacing any change before.
  int holdInMemory(const Text& name, const Text& spelling, const Text& bytes);
  // What the folder's file holds, as far as a trial holds it, and its length.
  struct FolderBytes {
    Text bytes;
    long length = 0;
  };
  FolderBytes folderBytesOf(const Text& name);

  DosFileSystem folder_;
  std::map<Text, Change> changes_;  // by upper-case name
  Text failureReason_;
};

}  // namespace pickmate
