// The bundled example built by the real builder in a scratch folder, and the
// menu it makes started in the emulated PC.
#pragma once

#include <memory>
#include <string>

#include "machine.h"
#include "scratch_directory.h"

namespace pickmate::testing {

class ExampleMenu {
 public:
  ExampleMenu();  // builds @CMENU.COM and its batch files; fails the test when it cannot
  const std::filesystem::path& folder() const { return scratch_.path(); }
  std::unique_ptr<pc::Machine> start(pc::MachineSetup setup = {}) const;

 private:
  ScratchDirectory scratch_;
};

// One row's characters, and one cell's attribute.
std::string rowText(const pc::ScreenCells& cells, int row);
int attributeAt(const pc::ScreenCells& cells, int row, int column);
// The row whose characters hold the text, or -1.
int rowHolding(const pc::ScreenCells& cells, const std::string& text);

// The example's colours, as examples/@CMENU.PCL sets them.
inline constexpr int exampleTextAttr = 0x07;
inline constexpr int exampleBorderAttr = 0x70;
inline constexpr int exampleBlockAttr = 0x4F;
inline constexpr int blockColumn = 20;
inline constexpr int blockWidth = 41;
inline constexpr int statusRow = 24;

}  // namespace pickmate::testing
