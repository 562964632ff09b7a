#include "menu_directory.h"

#include <algorithm>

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

bool isLetter(char character) { return character >= 'A' && character <= 'Z'; }

// "@xMENU.PCL" or "@xMENU.COM" in upper case, x a letter.
bool isMenuSystemName(const std::string& name, const std::string& extension) {
  return name.size() == 10 && name[0] == '@' && isLetter(name[1]) && name.substr(2) == "MENU." + extension;
}

}  // namespace

std::vector<std::string> menuSystemFilesIn(const fs::path& directory) {
  std::vector<std::string> found;
  for (const std::string& name : upperCaseNamesIn(directory)) {
    bool shared = name == "#PK.COM" || name == "#TASK.COM" || name == "#CANCEL.BAT" || name == "#OPT.BAT";
    if (shared || isMenuSystemName(name, "PCL") || isMenuSystemName(name, "COM")) found.push_back(name);
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string definitionLettersIn(const fs::path& directory) {
  std::string letters;
  for (const std::string& name : upperCaseNamesIn(directory)) {
    if (isMenuSystemName(name, "PCL") && letters.find(name[1]) == std::string::npos) letters += name[1];
  }
  std::sort(letters.begin(), letters.end());
  return letters;
}

bool holdsFile(const fs::path& directory, const std::string& name) {
  std::vector<std::string> names = upperCaseNamesIn(directory);
  return std::find(names.begin(), names.end(), upperCase(name)) != names.end();
}

void layOutMenuDirectory(const fs::path& directory, const InstallLayout& layout) {
  fs::create_directories(directory);
  for (const auto& [name, source] : layout.menuFiles) {
    // A batch file of the user's under a starting file's name, in any case, stays as it is, as the builder keeps it.
    if (holdsFile(directory, name)) continue;
    fs::copy_file(source, directory / name);
    // The user edits the definition and may replace the others, whatever the installed files' modes.
    fs::permissions(directory / name, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
  }
}

}  // namespace pickmate
