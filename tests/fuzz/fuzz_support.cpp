/*
 * Moves the run into a fresh throwaway directory and writes whole files there by plain relative
 * names; a step that fails aborts the process, so the fuzzer sees it.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace pickmate::fuzzing {

void enterScratchDirectory() {
  static bool entered = false;
  if (entered) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "pickmate-fuzz-XXXXXX").string();
  // mkdtemp replaces the X's inside pattern itself, so chdir gets the name really made.
  if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) {
    std::perror("pickmate fuzz: scratch directory");
    std::abort();
  }
  entered = true;
}

void writeWholeFile(const std::string& name, const std::string& bytes) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0) {
    std::perror(name.c_str());
    std::abort();
  }
}

}  // namespace pickmate::fuzzing
