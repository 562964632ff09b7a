#include "example_menu.h"

#include <gtest/gtest.h>

#include "real_program.h"

namespace pickmate::testing {

ExampleMenu::ExampleMenu() {
  scratch_.write("#PK.COM", readFile(PICKMATE_PK_COM_PATH));
  scratch_.write("@CMENU.PCL", readFile(PICKMATE_EXAMPLE_PATH));
  const ProgramResult built = runRealProgram(builderRequest(folder(), "@C", "\r"));
  EXPECT_EQ(built.status, 0) << built.output;
  EXPECT_TRUE(scratch_.exists("@CMENU.COM")) << built.output;
}

std::unique_ptr<pc::Machine> ExampleMenu::start(pc::MachineSetup setup) const {
  setup.driveC = folder();
  if (setup.programName.empty()) setup.programName = "@CMENU.COM";
  return std::make_unique<pc::Machine>(setup);
}

namespace {
// Where a cell's character lies; its attribute follows it.
int cellAt(int row, int column) { return 2 * (row * pc::screenColumns + column); }
}  // namespace

std::string rowText(const pc::ScreenCells& cells, int row) {
  std::string text;
  for (int column = 0; column < pc::screenColumns; ++column) text += static_cast<char>(cells[cellAt(row, column)]);
  return text;
}

int attributeAt(const pc::ScreenCells& cells, int row, int column) { return cells[cellAt(row, column) + 1]; }

int rowHolding(const pc::ScreenCells& cells, const std::string& text) {
  for (int row = 0; row < pc::screenRows; ++row) {
    if (rowText(cells, row).find(text) != std::string::npos) return row;
  }
  return -1;
}

}  // namespace pickmate::testing
