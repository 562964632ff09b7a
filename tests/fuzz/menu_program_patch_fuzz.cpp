// Arbitrary bytes as the copied menu program: pointer words anywhere, past
// the end, past 32767, areas overlapping. The patch must end in a defined
// outcome, never shorten the file and never write beyond the reach of a
// 16-bit position. (Where such a template points, the builder writes: the
// file is its own copy, and it makes no test of the template.)
#include <cstdint>
#include <cstdlib>
#include <string>

#include "failure.h"
#include "menu_program_layout.h"
#include "menu_program_patch.h"
#include "phase_bench.h"

namespace pickmate {
namespace {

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
  const std::string original(reinterpret_cast<const char*>(data), size);
  testing::PhaseBench bench;
  bench.directory.write("@CMENU.COM", original);
  fillModel(bench.build.model);
  try {
    patchMenuProgram(bench.build);
  } catch (const DosFailure& failure) {
    // A template that breaks the layout may only end the build as an improper
    // argument (a pointer word past the end) or an overflow (a position past 16 bits).
    if (failure.number() != failure::improperArgument && failure.number() != failure::overflow) std::abort();
  }
  bench.files.closeAll();

  const std::string patched = bench.directory.read("@CMENU.COM");
  if (patched.size() < original.size()) std::abort();
  // Nothing can be written behind the last 16-bit position and the widest field, a heading.
  namespace layout = testing::patchLayout;
  const std::size_t reach = layout::lastPosition + layout::headWidth;
  if (patched.size() > reach && patched.size() > original.size()) std::abort();
  return 0;
}
