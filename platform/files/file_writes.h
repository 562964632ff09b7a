// The writes under the DOS file system on Linux: bytes that reach the file
// with as few calls as the system allows, and a file that appears whole or
// not at all.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "file_text.h"

namespace pickmate {

// The bytes at the position, one pwrite unless the system takes only part of
// them; the position moves on with every byte written. A failure throws
// DosFailure at the location given, however far the write got.
void writeAllAt(int descriptor, std::string_view bytes, off_t& position, int where);

// A name of this form is never a DOS name (it begins with a dot and is
// longer than 8.3), so no menu system uses it. Where the file system allows
// it a new file has no name at all until it is whole (O_TMPFILE); a name of
// this form is used only where it does not, and for the moment before a
// replacement is renamed into place. A run removes only the names it made
// itself: another run, or the user, may own one that looks alike.
bool isTemporaryName(const std::string& name);

enum class NewFile { created, nameTaken, refused };

// Writes the text to a file without a name (or under a temporary name) in
// the current directory, then links it to the name, which fails if the name
// exists, so nothing is ever replaced. A killed run leaves either no file of
// the name or the whole one. nameTaken: an entry of the name exists;
// refused: the directory allows no new file (read-only, no room for an entry).
// A failing write or close throws DosFailure, with the file removed.
NewFile createWholeFile(const std::string& name, const FileText& text);

// Writes the text to a new file with the given permission bits and renames
// it onto the name, so that after any fault the old file or the new one is
// there, whole. False when the directory allows no new file; a failing write
// throws DosFailure and leaves the old file as it was.
bool replaceWithWholeFile(const std::string& name, const FileText& text, mode_t permissions);

// Writes the bytes as the whole of a file the user names by its path (a
// shot's picture), made when missing: never through a symbolic link, and
// never into an entry that is no regular file of its own (entry_refusal.h),
// as a folder from elsewhere may hold one under the name. Empty when it is
// written, else why not.
std::string writeNamedFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace pickmate
