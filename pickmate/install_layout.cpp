/*
 * Works out the paths of both programs and the menu files from the executable's own place, and
 * accepts a layout only when each of its files exists. The installed layout is tried first, so it
 * wins over a build tree when both are complete. layoutOrComplain runs that search for the running
 * executable.
 */
#include "install_layout.h"

#include "command_messages.h"
#include "menu_file_names.h"
#include "program_launch.h"

namespace pickmate {

namespace fs = std::filesystem;

namespace {

// A path that cannot be examined counts as missing, because the error_code overload returns false
// instead of throwing.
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
  for (const MenuFileName& name : menuFileNames) installed.menuFiles.emplace_back(name.dos, share / name.dos);
  if (allThere(installed)) return installed;

  // The build tree keeps the DOS files under plain names (make cannot handle "#").
  const fs::path tree = bin.parent_path();
  // With the executable at x/pickmate/pickmate, bin is x/pickmate and tree is x, so the builder is
  // sought at x/builder/builder.
  InstallLayout built{tree / "builder/builder", tree / "options/options", {}};
  for (const MenuFileName& name : menuFileNames) built.menuFiles.emplace_back(name.dos, tree / "dos" / name.built);
  if (allThere(built)) return built;
  return std::nullopt;
}

std::optional<InstallLayout> layoutOrComplain() {
  auto layout = findInstallLayout(ownExecutable());
  if (!layout) {
    fail("its programs and files are missing beside " + shown(ownExecutable().string()) +
         " (is the installation complete?)");
  }
  return layout;
}

}  // namespace pickmate
