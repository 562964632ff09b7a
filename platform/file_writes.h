// The writes under the DOS file system on Linux: bytes that reach the file
// with as few calls as the system allows, and a new file that appears whole
// or not at all.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "file_text.h"

namespace pickmate {

// The bytes at the position, one pwrite unless the system takes only part of
// them; the position moves on with every byte written. A failure throws
// DosFailure at the location failureAt gives for the offset (into bytes) at
// which the write stopped.
void writeAllAt(int descriptor, std::string_view bytes, off_t& position,
                const std::function<int(std::size_t offset)>& failureAt);

// A new file under a temporary name of this form is never a DOS name (it
// begins with a dot and is longer than 8.3), so no menu system uses it and
// a later run can recognise and remove what a killed run left behind.
bool isTemporaryName(const std::string& name);

enum class NewFile { created, nameTaken, refused };

// Writes the text to a temporary name in the current directory, then links it
// to the name, which fails if the name exists, so nothing is ever replaced;
// the temporary name is removed in every case. A killed run leaves either no
// file of the name or the whole one. nameTaken: an entry of the name exists;
// refused: the directory allows no new file (read-only, no room for an entry).
// A failing write or close throws DosFailure, with the file removed.
NewFile createWholeFile(const std::string& name, const FileText& text);

}  // namespace pickmate
