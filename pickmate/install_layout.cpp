#include "install_layout.h"

namespace pickmate {

namespace fs = std::filesystem;

namespace {

bool allThere(const InstallLayout& layout) {
  std::error_code error;
  if (!fs::is_regular_file(layout.builder, error) || !fs::is_regular_file(layout.options, error)) return false;
  for (const auto& [name, source] : layout.menuFiles) {
    if (!fs::is_regular_file(source, error)) return false;
  }
  return true;
}

}  // namespace

std::optional<InstallLayout> findInstallLayout(const fs::path& executable) {
  const fs::path bin = executable.parent_path();
  const fs::path libexec = bin / PICKMATE_LIBEXEC_FROM_BIN, share = bin / PICKMATE_SHARE_FROM_BIN;
  InstallLayout installed{libexec / "builder", libexec / "options", {}};
  for (const char* name : {"#PK.COM", "#TASK.COM", "#CANCEL.BAT", "@CMENU.PCL"}) {
    installed.menuFiles.emplace_back(name, share / name);
  }
  if (allThere(installed)) return installed;

  // The build tree keeps the DOS files under plain names (make cannot handle "#").
  const fs::path tree = bin.parent_path();
  InstallLayout built{tree / "builder/builder",
                      tree / "options/options",
                      {{"#PK.COM", tree / "dos/pk.com"},
                       {"#TASK.COM", tree / "dos/task.com"},
                       {"#CANCEL.BAT", tree / "dos/cancel.bat"},
                       {"@CMENU.PCL", tree / "dos/example.pcl"}}};
  if (allThere(built)) return built;
  return std::nullopt;
}

}  // namespace pickmate
