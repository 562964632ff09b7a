// The menu of a built menu system started in DOSBox, with a folder as drive C.
#pragma once

#include <filesystem>
#include <string>

namespace pickmate {

// Runs DOSBox to its end and returns its exit status; says on standard
// output which folder it mounts, and on standard error why DOSBox could not
// be started (status 2).
int runMenuInDosBox(const std::filesystem::path& dosbox, const std::filesystem::path& folder,
                    const std::string& prefix);

}  // namespace pickmate
