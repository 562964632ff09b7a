// Arbitrary bytes as a menu definition file: the line reader and the
// statement reader must end in a defined outcome and keep the model's rules.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "answering_console.h"
#include "definition_reader.h"
#include "failure.h"
#include "phase_bench.h"

namespace pickmate {
namespace {

// The model's invariants, which no definition file may break.
void checkModel(const MenuModel& model) {
  auto isAttribute = [](int value) { return value >= 1 && value <= 255; };
  if (!isAttribute(model.titleAttr) || !isAttribute(model.subtitleAttr) || !isAttribute(model.textAttr) ||
      !isAttribute(model.borderAttr) || !isAttribute(model.blockAttr) || (model.exitFlag != 0 && model.exitFlag != 255) ||
      model.titleText.size() > titleMaximum || model.subtitleText.size() > titleMaximum) {
    std::abort();
  }
  for (int menu = 0; menu < menuCount; ++menu) {
    if (!isAttribute(model.headAttr(menu)) || model.headText(menu).size() > headingMaximum) std::abort();
    bool hasChoice = false;
    for (int choice = 1; choice <= choicesPerMenu; ++choice) {
      int itemMark = model.itemMark(menu, choice);
      bool allowed = itemMark == mark::none || itemMark == mark::choice || (menu == mainMenu && itemMark == mark::opensSubMenu);
      if (!allowed || model.itemText(menu, choice).size() > choiceTextMaximum) std::abort();
      if (itemMark == mark::none && !model.itemText(menu, choice).empty()) std::abort();
      hasChoice |= itemMark == mark::choice;
    }
    if (menu != mainMenu && model.itemMark(mainMenu, menu) == mark::opensSubMenu && !hasChoice) std::abort();
  }
}

}  // namespace
}  // namespace pickmate

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pickmate;
  testing::PhaseBenchOn<DosFileSystem, fuzzing::AnsweringConsole> bench;
  bench.directory.write("@CMENU.PCL", std::string(reinterpret_cast<const char*>(data), size));
  Build& build = bench.build;
  build.model.setMenuDefaults();
  auto file = bench.files.openForReading("@CMENU.PCL");
  if (!file) std::abort();
  try {
    readDefinitionFile(build, *file);
  } catch (const ProgramEnd&) {
    std::abort();  // every question was answered C, so nothing may end the reading
  }
  checkModel(build.model);
  bench.files.closeAll();
  return 0;
}
