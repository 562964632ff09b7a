/*
 * Loads an assembled DOS program by bare name from the folder PICKMATE_PC_TEST_PROGRAMS names.
 */
#include "test_programs.h"

#include <filesystem>

#include "scratch_directory.h"

namespace pickmate::testing {

std::string testProgram(const std::string& name) {
  return readFile(std::filesystem::path(PICKMATE_PC_TEST_PROGRAMS) / (name + ".com"));
}

}  // namespace pickmate::testing
