// The DOS file system on Linux: names of the current directory only,
// matched without regard to case, lines ended by CR or LF, every write
// straight to the file. Only regular files are ever opened.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <sys/types.h>

#include "file_system.h"

namespace pickmate {

class DosFileSystem : public FileSystem {
 public:
  DosFileSystem();
  ~DosFileSystem() override;
  DosFileSystem(const DosFileSystem&) = delete;
  DosFileSystem& operator=(const DosFileSystem&) = delete;

  std::optional<FileHandle> openForReading(const Text& name) override;
  std::optional<FileHandle> openForWriting(const Text& name) override;
  std::optional<FileHandle> openForUpdate(const Text& name, bool createWhenMissing) override;

  Text readLine(FileHandle file) override;
  bool atEnd(FileHandle file) override;
  void writeText(FileHandle file, const Text& text) override;
  void writeLineEnd(FileHandle file) override;

  void seek(FileHandle file, long position) override;
  Text readBytes(FileHandle file, int count) override;
  void writeBytes(FileHandle file, const Text& bytes) override;
  long length(FileHandle file) override;

  void close(FileHandle file) override;
  void closeAll() override;

 private:
  enum class Mode { reading, writing, update };

  struct OpenFile {
    int descriptor = -1;
    off_t position = 0;  // where the next read or write happens
    // Bytes read ahead from `position` on; emptied by every seek and write,
    // so a binary update never sees stale bytes.
    std::string readAhead;
    std::size_t readAheadUsed = 0;
  };

  std::optional<FileHandle> open(const Text& name, Mode mode, bool createWhenMissing);
  OpenFile& openFile(FileHandle file, int where);
  int peekByte(OpenFile& file, int where);
  void writeAll(FileHandle file, const Text& bytes, int where);

  std::map<FileHandle, OpenFile> files_;
  FileHandle nextHandle_ = 1;
};

}  // namespace pickmate
