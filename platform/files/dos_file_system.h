// The DOS file system on Linux: names of the current directory only,
// matched without regard to case, lines ended by CR or LF, every write
// straight to the file. Only regular files beneath the directory are ever
// opened, and only those with no other link are written. The directory is
// read once (see DirectoryIndex); the programs never change to another one.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <sys/types.h>

#include "directory_index.h"
#include "file_system.h"

namespace pickmate {

class DosFileSystem : public FileSystem {
 public:
  DosFileSystem();
  explicit DosFileSystem(DirectoryReader& reader);
  ~DosFileSystem() override;
  DosFileSystem(const DosFileSystem&) = delete;
  DosFileSystem& operator=(const DosFileSystem&) = delete;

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

  Text readLine(FileHandle file) override;
  bool lastLineWasCut(FileHandle file) override;
  bool atEnd(FileHandle file) override;
  void writeWhole(FileHandle file, const FileText& text) override;

  void seek(FileHandle file, long position) override;
  Text readBytes(FileHandle file, int count) override;
  void writeBytes(FileHandle file, const Text& bytes) override;
  long length(FileHandle file) override;

  void close(FileHandle file) override;
  void closeAll() override;

  // For a trial that writes nothing (TrialFileSystem): why an open for
  // writing or update, a new entry (of a name the caller knows to be free),
  // a replacement or a removal of the name would fail, found without
  // changing anything; empty when it would not.
  Text refusalOfOpening(const Text& name, bool forUpdate, bool createWhenMissing);
  Text refusalOfNewEntry(const Text& name);
  Text refusalOfReplacing(const Text& name);
  Text refusalOfRemoving(const Text& name);
  // The file of this name is read as named, wherever a link of that name
  // leads: a definition the user named by its path is the user's choice.
  // Every other file is opened beneath the current directory, and one
  // whose name is a link that leads out of it is refused.
  void readAsNamed(const Text& name);
  // Takes an open descriptor as a file of this file system, read and written
  // like any other and closed with it.
  FileHandle adopt(int descriptor, const Text& name);

 private:
  enum class Mode { reading, writing, update };

  struct OpenFile {
    std::string name;  // as the program asked for it, for its failures
    bool lastLineCut = false;
    int descriptor = -1;
    off_t position = 0;  // where the next read or write happens
    off_t length = 0;    // from the open's fstat, lengthened by the writes
    // Bytes read ahead from `position` on; emptied by every seek and write,
    // so a binary update never sees stale bytes.
    std::string readAhead;
    std::size_t readAheadUsed = 0;
  };

  std::optional<FileHandle> open(const Text& name, Mode mode, bool createWhenMissing);
  std::optional<FileHandle> failedOpen(const std::string& reason);
  int openKnownOrGiven(const Text& name, int flags, bool createWhenMissing, bool& created);
  DirectoryIndex& index();
  void readDirectory();
  OpenFile& openFile(FileHandle file, int where);
  int peekByte(OpenFile& file, int where);
  void writeAll(FileHandle file, const Text& bytes, int where);

  DirectoryReader& reader_;
  std::optional<DirectoryIndex> index_;
  std::map<FileHandle, OpenFile> files_;
  FileHandle nextHandle_ = 1;
  Text failureReason_;
  Text readAsNamed_;  // in upper case; empty: none
};

}  // namespace pickmate
