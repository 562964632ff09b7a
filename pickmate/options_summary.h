// The one line pickmate options ends with: what the options program wrote,
// read back from the options file it wrote.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pickmate {

// "wrote #OPT.BAT with PFIX @L and editor EDIT, and @LCANCEL.BAT"; nothing
// when the folder holds no options file with a prefix in it.
std::optional<std::string> optionsSummary(const std::filesystem::path& folder);

}  // namespace pickmate
