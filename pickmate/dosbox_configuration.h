// The configuration DOSBox starts with under pickmate run. Given none, DOSBox
// writes its default configuration into the home folder; so it is given one
// of pickmate's making, in the run's private folder, and before it the
// user's own (DOSBox keeps it as ~/.dosbox/dosbox-VERSION.conf), which is
// read where it is there and never made.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pickmate {

class DosBoxConfiguration {
 public:
  // Writes pickmate's configuration into the folder (one only this user can enter).
  explicit DosBoxConfiguration(const std::filesystem::path& privateFolder);
  // Removes what it put into the folder.
  ~DosBoxConfiguration();
  DosBoxConfiguration(const DosBoxConfiguration&) = delete;
  DosBoxConfiguration& operator=(const DosBoxConfiguration&) = delete;

  // "-conf FILE" for each configuration, the user's first; empty when
  // pickmate's could not be written (see failure).
  const std::vector<std::string>& arguments() const { return arguments_; }
  const std::string& failure() const { return failure_; }

 private:
  std::vector<std::filesystem::path> made_;
  std::vector<std::string> arguments_;
  std::string failure_;
};

}  // namespace pickmate
