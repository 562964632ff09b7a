// Where pickmate finds the programs it hands the job to and the files a
// new menu directory starts from, relative to its own executable: installed,
// bin/pickmate beside libexec/pickmate/ and share/pickmate/; in a build
// tree, pickmate/pickmate beside builder/, options/ and dos/.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pickmate {

struct InstallLayout {
  std::filesystem::path builder, options;
  // The DOS name in a menu directory, and the file it is copied from.
  std::vector<std::pair<std::string, std::filesystem::path>> menuFiles;
};

// Nothing when neither layout is complete beside the executable.
std::optional<InstallLayout> findInstallLayout(const std::filesystem::path& executable);

// The layout beside pickmate's own executable; nothing, with the failure
// said, when its programs and files are missing.
std::optional<InstallLayout> layoutOrComplain();

}  // namespace pickmate
