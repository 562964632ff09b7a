/*
 * Builds a menu in a scratch folder, starts programs of a folder in the emulated PC, and reads
 * back what the screen and the folder hold. An ExampleMenu does its build once, in the
 * constructor, and start() then gives that folder to a new PC as often as a test asks. The text
 * helpers rest on rowText, which turns rows and columns counted from 0 into the 1-based ones that
 * cell() takes.
 */
#include "example_menu.h"

#include <gtest/gtest.h>

#include "confined_folder_reader.h"
#include "real_program.h"

namespace pickmate::testing {

ExampleMenu::ExampleMenu() : ExampleMenu(readFile(PICKMATE_EXAMPLE_PATH)) {}

ExampleMenu::ExampleMenu(const std::string& definition) {
  scratch_.write("#PK.COM", readFile(PICKMATE_PK_COM_PATH));
  scratch_.write("@CMENU.PCL", definition);
  const ProgramResult built = runRealProgram(builderRequest(folder(), "@C", "\r"));
  // A constructor cannot use ASSERT, which returns from the function, so a failed build is
  // recorded and the test goes on.
  EXPECT_EQ(built.status, 0) << built.output;
  EXPECT_TRUE(scratch_.exists("@CMENU.COM")) << built.output;
}

std::unique_ptr<pc::EmulatedPc> startPc(const std::filesystem::path& folder, const pc::PcSetup& setup) {
  return std::make_unique<pc::EmulatedPc>(std::make_unique<ConfinedFolderReader>(folder), setup);
}

std::unique_ptr<pc::EmulatedPc> ExampleMenu::start(pc::PcSetup setup) const {
  // A caller's own program name is kept; only an empty one becomes the built menu.
  if (setup.programName.empty()) setup.programName = "@CMENU.COM";
  return startPc(folder(), setup);
}

ProgramResult runPickmate(const ExampleMenu& menu, const std::vector<std::string>& arguments) {
  ProgramRequest request{PICKMATE_PROGRAM_PATH, {"PFIX="}, menu.folder(), "", programDeadline, {}, {}};
  return runRealProgram(request, arguments);
}

std::string rowText(const ScreenView& screen, int row) {
  std::string text;
  for (int column = 0; column < screen.columns(); ++column) text += static_cast<char>(screen.cell(row + 1, column + 1).character);
  return text;
}

int attributeAt(const ScreenView& screen, int row, int column) { return screen.cell(row + 1, column + 1).attribute; }

int rowHolding(const ScreenView& screen, const std::string& text) {
  for (int row = 0; row < screen.rows(); ++row) {
    if (rowText(screen, row).find(text) != std::string::npos) return row;
  }
  return -1;
}

std::vector<std::string> shownRows(const ScreenView& screen) {
  std::vector<std::string> rows;
  for (int row = 0; row < screen.rows(); ++row) {
    const std::string text = rowText(screen, row);
    const std::size_t end = text.find_last_not_of(' ');
    // Blank rows are dropped, so an index into the result is not a screen row; rowHolding gives
    // that.
    if (end != std::string::npos) rows.push_back(text.substr(0, end + 1));
  }
  return rows;
}

std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = std::filesystem::relative(entry.path(), folder).string();
    // The marker makes even an empty new folder count as a difference.
    contents[name] = entry.is_regular_file() ? readFile(entry.path()) : "<folder>";
  }
  return contents;
}

std::string screenLines(const ScreenView& screen) {
  std::string lines;
  for (const std::string& row : shownRows(screen)) lines += row + "\n";
  return lines;
}

}  // namespace pickmate::testing
