// What a directory holds of menu systems, with names matched as DOS matches
// them (a to z in any case), and how a new one is laid out.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "install_layout.h"

namespace pickmate {

// The files of a menu system in the directory: the shared programs, the
// options file, any definition or menu program.
std::vector<std::string> menuSystemFilesIn(const std::filesystem::path& directory);

// The prefix letters of the definitions (@xMENU.PCL) in the directory, upper case, in order.
std::string definitionLettersIn(const std::filesystem::path& directory);

// The entry of that name in any case, if there is one; when the directory
// cannot be listed, none, with the reason in listingError if given.
std::optional<std::filesystem::path> entryNamedIn(const std::filesystem::path& directory, const std::string& name,
                                                  std::error_code* listingError = nullptr);

// Whether there is an entry of that name in any case.
bool holdsFile(const std::filesystem::path& directory, const std::string& name);

// Creates the directory (and its parents) and copies the starting files in,
// the example's under the prefix letter given (upper case), except those it
// holds already (in any case). Throws std::filesystem::filesystem_error when that fails.
void layOutMenuDirectory(const std::filesystem::path& directory, const InstallLayout& layout, char letter);

// A starting file's name in a directory laid out for the letter.
std::string startingFileName(const std::string& name, char letter);

}  // namespace pickmate
