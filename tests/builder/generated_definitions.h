// Menu definitions and menu directories made up from a seed, for the tests
// and the fuzz target that hold a check to the build: statements of every
// kind, valid and broken, colours of none to three digits, blanks around
// keys and "=", control and non-CP437 characters, long lines, stray bytes
// in UTF-8, every line end; folders with and without placeholders of an
// earlier build, some of them edited or read-only.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace pickmate::testing {

std::string generatedDefinition(std::mt19937& random);

// Lays out a menu directory for menu system C in the folder (the template,
// maybe an earlier build's files with some of them changed, and a
// definition), using the builder of this tree for the earlier build.
void layOutGeneratedFolder(const std::filesystem::path& folder, std::mt19937& random);

}  // namespace pickmate::testing
