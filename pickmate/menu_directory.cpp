/*
 * Finds menu system files by listing a directory and comparing names in upper case, so the case
 * used on disk does not matter. A directory that cannot be opened counts as empty, and only
 * entryNamedIn can pass the reason on. layOutMenuDirectory uses the same search to leave existing
 * entries alone, so it can also run on a directory that already holds some of the files.
 */
#include "menu_directory.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "example_letter.h"
#include "menu_system.h"
#include "text.h"

namespace pickmate {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> upperCaseNamesIn(const fs::path& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    names.push_back(upperCase(entry.path().filename().string()));
  }
  return names;
}

// "@xMENU.PCL" or "@xMENU.COM" in upper case, x a letter.
bool isMenuSystemName(const std::string& name, const std::string& tail) {
  // The size goes first because substr(2) throws on a name shorter than two characters. For
  // @AMENU.PCL, @A must be a menu system prefix and the other eight characters must equal the
  // tail.
  return name.size() == 2 + tail.size() && isMenuSystemPrefix(name.substr(0, 2)) &&
         name.substr(2) == tail;
}

}  // namespace

std::vector<std::string> menuSystemFilesIn(const fs::path& directory) {
  std::vector<std::string> found;
  for (const std::string& name : upperCaseNamesIn(directory)) {
    bool shared = name == menuTemplateName || name == taskTemplateName || name == cancelTemplateName ||
                  name == optionsFileName;
    if (shared || isMenuSystemName(name, definitionTail) || isMenuSystemName(name, menuProgramTail)) found.push_back(name);
  }
  // Directory iteration has no set order; sorting makes the result repeatable.
  std::sort(found.begin(), found.end());
  return found;
}

std::string definitionLettersIn(const fs::path& directory) {
  std::string letters;
  for (const std::string& name : upperCaseNamesIn(directory)) {
    // Names that differ only in case, such as @aMENU.PCL and @AMENU.PCL, can both exist on a
    // case-sensitive file system; their letter is kept once.
    if (isMenuSystemName(name, definitionTail) && letters.find(name[1]) == std::string::npos) letters += name[1];
  }
  std::sort(letters.begin(), letters.end());
  return letters;
}

std::optional<fs::path> entryNamedIn(const fs::path& directory, const std::string& name,
                                     std::error_code* listingError) {
  const std::string wanted = upperCase(name);
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    if (upperCase(entry.path().filename().string()) == wanted) return entry.path();
  }
  // Reached only when no entry matched. The code is clear if the directory could be opened, which
  // tells an absent name from an unreadable directory.
  if (listingError) *listingError = error;
  return std::nullopt;
}

bool holdsFile(const fs::path& directory, const std::string& name) { return entryNamedIn(directory, name).has_value(); }

std::string startingFileName(const std::string& name, char letter) { return exampleForLetter(name, letter); }

namespace {

std::string readWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // Only the input stream is tested: an empty file sets the failbit of bytes, not of in, and so
  // gives an empty string.
  if (!in) throw fs::filesystem_error("cannot read", file, std::error_code(errno, std::generic_category()));
  return bytes.str();
}

void writeWhole(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Closing flushes the buffer, so a write that fails only then, as on a full disk, is still seen
  // by the test below.
  out.close();
  if (!out) throw fs::filesystem_error("cannot write", file, std::error_code(errno, std::generic_category()));
}

}  // namespace

void layOutMenuDirectory(const fs::path& directory, const InstallLayout& layout, char letter) {
  fs::create_directories(directory);
  for (const auto& [shippedName, source] : layout.menuFiles) {
    const std::string name = startingFileName(shippedName, letter);
    // A batch file of the user's under a starting file's name, in any case, stays as it is, as the builder keeps it.
    if (holdsFile(directory, name)) continue;
    // The example's files name their own menu system inside too (its menu program, its batch files).
    if (name != shippedName) {
      writeWhole(directory / name, exampleForLetter(readWhole(source), letter));
    } else {
      // copy_file throws when the target exists, so it depends on the holdsFile check above.
      fs::copy_file(source, directory / name);
    }
    // The user edits the definition and may replace the others, whatever the installed files' modes.
    fs::permissions(directory / name, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
  }
}

}  // namespace pickmate
