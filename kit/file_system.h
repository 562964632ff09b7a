// The DOS file system as the programs use it: 8.3 names in the current
// directory, text lines ended by CR (or LF, as Linux writes them),
// unbuffered writes, binary update.
// Opens report failure through their result, because every open is guarded
// by the caller; every other operation throws DosFailure, because a failure
// after a good open is unexpected.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "text.h"
#include "file_text.h"
#include "menu_system.h"  // the longest line

namespace pickmate {

using FileHandle = int;

// The bytes of the longest line in UTF-8, four bytes a character at most.
inline constexpr std::size_t longestLineBytes = 4 * longestLineCharacters;

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Whether the directory holds an entry of this name, of any kind, even one
  // that cannot be opened, as far as this file system knows it: the directory
  // is read once, at the first use, and the names it creates are added.
  virtual bool exists(const Text& name) = 0;

  // The file must exist.
  virtual std::optional<FileHandle> openForReading(const Text& name) = 0;
  // Created, or emptied when it exists.
  virtual std::optional<FileHandle> openForWriting(const Text& name) = 0;
  // Read and write with contents and length kept, at position 0; a missing
  // file is created empty only when createWhenMissing is set.
  virtual std::optional<FileHandle> openForUpdate(const Text& name, bool createWhenMissing) = 0;

  // A new file of the name with the text, whole or not at all, even when the
  // program dies midway. False when it cannot be created, an entry of the
  // name (in any case) being one reason: nothing is ever replaced. A failing
  // write throws DosFailure, as writeWhole does, and leaves no file.
  virtual bool createWhole(const Text& name, const FileText& text) = 0;
  // The file of the name (created when missing) holds the text, whole: after
  // any fault, even the program's death, the old file or the new one is
  // there, never one cut short. False when it cannot be written: an entry
  // that is no plain writable file of this directory alone (a symlink, a
  // file with another link elsewhere, a read-only one, a directory) is
  // refused and left as it is, with failureReason. A failing write throws
  // DosFailure, as writeWhole does, and leaves the old file.
  virtual bool replaceWhole(const Text& name, const FileText& text) = 0;

  // The OS reason ("Permission denied") why the last open, createWhole or
  // replaceWhole that failed did so; empty before any failed.
  virtual Text failureReason() const = 0;

  // The names of the directory's entries, as far as this file system knows
  // them (see exists).
  virtual std::vector<Text> names() = 0;
  // Removes the entry of the name; false, with failureReason, when it cannot.
  // A read-only file is not removed, as DOS removes none.
  virtual bool remove(const Text& name) = 0;
  // Whether the entry of the name is a file without any write permission
  // bit: read-only, as under DOS, even for root.
  virtual bool isReadOnly(const Text& name) = 0;

  // The next line without its line end: a CR with the LFs straight after
  // it, or an LF that follows no CR. A UTF-8 byte-order mark at the start of
  // the file is skipped. A line holds at most longestLineBytes bytes (the
  // rest of a longer one is dropped): room for 255 characters in any
  // encoding, so that the reader, who knows the encoding, keeps the first
  // 255 characters after decoding.
  // At the end (see atEnd) there is no line: DosFailure 62.
  virtual Text readLine(FileHandle file) = 0;
  // Whether the line readLine gave last lost bytes past longestLineBytes.
  virtual bool lastLineWasCut(FileHandle file) = 0;
  // True at the physical end or at a Ctrl-Z (byte 26).
  virtual bool atEnd(FileHandle file) = 0;
  // The whole text with one write; a failure midway is one failure of the
  // whole write (location fileWrite), whichever line it stopped in.
  virtual void writeWhole(FileHandle file, const FileText& text) = 0;

  virtual void seek(FileHandle file, long position) = 0;
  // Up to count bytes from the position; fewer or none near and at the end.
  virtual Text readBytes(FileHandle file, int count) = 0;
  // At the position; behind the end it lengthens the file, it never shortens it.
  virtual void writeBytes(FileHandle file, const Text& bytes) = 0;
  virtual long length(FileHandle file) = 0;

  virtual void close(FileHandle file) = 0;
  virtual void closeAll() = 0;
};

}  // namespace pickmate
