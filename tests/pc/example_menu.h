// The bundled example built by the real builder in a scratch folder, and the
// menu it makes started in the emulated PC.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "emulated_pc.h"
#include "real_program.h"
#include "scratch_directory.h"

namespace pickmate::testing {

// The emulated PC with the folder as its drive C:, the program loaded.
std::unique_ptr<pc::EmulatedPc> startPc(const std::filesystem::path& folder, const pc::PcSetup& setup);

class ExampleMenu {
 public:
  ExampleMenu();  // builds @CMENU.COM and its batch files; fails the test when it cannot
  explicit ExampleMenu(const std::string& definition);  // the same from another @CMENU.PCL
  const std::filesystem::path& folder() const { return scratch_.path(); }
  std::unique_ptr<pc::EmulatedPc> start(pc::PcSetup setup = {}) const;

 private:
  ScratchDirectory scratch_;
};

// pickmate with these arguments, in the menu's folder.
ProgramResult runPickmate(const ExampleMenu& menu, const std::vector<std::string>& arguments);

// One row's characters, and one cell's attribute, with rows and columns
// counted from 0 as the BIOS counts them.
std::string rowText(const ScreenView& screen, int row);
int attributeAt(const ScreenView& screen, int row, int column);
// The rows that show anything, in order, their trailing blanks cut; and the
// same as lines of text, for a failure's message.
std::vector<std::string> shownRows(const ScreenView& screen);
std::string screenLines(const ScreenView& screen);
// Every entry under the folder by its relative name: a file's bytes, or
// "<folder>"; what a test compares to show that nothing on the host changed.
std::map<std::string, std::string> folderContents(const std::filesystem::path& folder);
// The row whose characters hold the text, or -1.
int rowHolding(const ScreenView& screen, const std::string& text);

// The example's colours, as examples/@CMENU.PCL sets them.
inline constexpr int exampleTextAttr = 0x07;
inline constexpr int exampleBorderAttr = 0x70;
inline constexpr int exampleBlockAttr = 0x4F;
inline constexpr int blockColumn = 20;
inline constexpr int blockWidth = 41;
inline constexpr int statusRow = 24;

}  // namespace pickmate::testing
