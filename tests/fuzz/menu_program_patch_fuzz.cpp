// Arbitrary bytes as the copied menu program: pointer words anywhere, past
// the end, past 32767, areas overlapping. The patch must end in a defined
// outcome, never shorten the file and never write beyond the reach of a
// 16-bit position. (Where such a template points, the builder writes: the
// file is its own copy, and it makes no test of the template.)
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "dos_file_system.h"
#include "failure.h"
#include "fuzz_support.h"
#include "map_environment.h"
#include "menu_program_patch.h"

namespace pickmate {
namespace {

std::string readWholeFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A model with something in every kind of field, so every write happens.
void fillModel(MenuModel& model) {
  model.setMenuDefaults();
  model.setTitle("Fuzz title", 0x1F);
  model.setSubtitle("Fuzz subtitle", 0x1E);
  model.setHeading(0, "Main heading", 0x0A);
  model.defineChoice(0, 1, "First");
  model.defineChoice(3, 2, "Sub choice");
  model.setHeading(10, "Utilities", 0x0C);
  model.defineChoice(10, 10, "Last");
  model.clearExitFlag();
}

}  // namespace
}  // namespace pickmate

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pickmate;
  fuzzing::enterScratchDirectory();
  const std::string original(reinterpret_cast<const char*>(data), size);
  fuzzing::writeWholeFile("@FMENU.COM", original);

  MemoryConsole console;
  DosFileSystem files;
  testing::MapEnvironment environment;
  BuilderRun run(console, files, environment);
  run.prefix = "@F";
  run.prefixLetter = "F";
  fillModel(run.model);
  try {
    patchMenuProgram(run);
  } catch (const DosFailure& failure) {
    // A template that breaks the layout may only end the build as an improper
    // argument (a pointer word past the end) or an overflow (a position past 16 bits).
    if (failure.number() != failure::improperArgument && failure.number() != failure::overflow) std::abort();
  }
  files.closeAll();

  const std::string patched = readWholeFile("@FMENU.COM");
  if (patched.size() < original.size()) std::abort();
  // Nothing can be written behind the last 16-bit position and a field's width.
  if (patched.size() > 32768 + 80 && patched.size() > original.size()) std::abort();
  return 0;
}
