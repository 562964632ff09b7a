#include "dosbox_configuration.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

namespace pickmate {

namespace fs = std::filesystem;

namespace {

// DOSBox's comment sign starts each line but the section: nothing is set,
// so every setting is the user's or DOSBox's own default.
const char ownConfigurationText[] =
    "# Written by pickmate run for this run of DOSBox alone and removed after\n"
    "# it: given a configuration, DOSBox writes none into the home folder.\n"
    "[autoexec]\n";
const char ownConfigurationName[] = "pickmate.conf";
// A link to the user's configuration beside pickmate's: DOSBox expands "%"
// in its arguments, which a home folder's path may hold.
const char userConfigurationName[] = "user.conf";

// The user's own DOSBox configuration, ~/.dosbox/dosbox-VERSION.conf; of
// several versions the last by name. Nothing when there is none.
std::optional<fs::path> userConfiguration() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) return std::nullopt;
  std::optional<fs::path> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fs::path(home) / ".dosbox", error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("dosbox-") || !name.ends_with(".conf") || !entry.is_regular_file(error)) continue;
    if (!found || name > found->filename().string()) found = entry.path();
  }
  return found;
}

}  // namespace

DosBoxConfiguration::DosBoxConfiguration(const fs::path& privateFolder) {
  if (auto user = userConfiguration()) {
    const fs::path link = privateFolder / userConfigurationName;
    std::error_code error;
    fs::create_symlink(*user, link, error);
    // Without the link DOSBox starts with pickmate's configuration alone, as for a user who has none.
    if (!error) {
      made_.push_back(link);
      arguments_ = {"-conf", link.string()};
    }
  }
  const fs::path own = privateFolder / ownConfigurationName;
  std::ofstream out(own, std::ios::binary | std::ios::trunc);
  out << ownConfigurationText;
  out.close();
  if (!out) {
    failure_ = "cannot write " + own.string() + ": " + std::strerror(errno);
    arguments_.clear();
  } else {
    arguments_.insert(arguments_.end(), {"-conf", own.string()});
  }
  made_.push_back(own);
}

DosBoxConfiguration::~DosBoxConfiguration() {
  std::error_code error;
  for (const fs::path& file : made_) fs::remove(file, error);
}

}  // namespace pickmate
