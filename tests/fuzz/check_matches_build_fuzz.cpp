// Arbitrary bytes as a menu definition, in a folder that the first byte lays
// out (placeholders of an earlier build, some edited or read-only): a check
// must list the errors and notes of a build of the same folder, with its
// status, and write nothing.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "check_against_build.h"
#include "listed_build.h"
#include "menu_fixture.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;

// Bit 0: an earlier build's placeholders; bit 1: one of them edited; bit 2:
// read-only; bit 3: an earlier build without following the choices.
void layOut(const fs::path& folder, unsigned layout) {
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  testing::writeFile("#PK.COM", testing::smallTemplate());
  if (layout & 1) {
    testing::writeFile("@CMENU.PCL", testing::smallDefinition);
    BuildSettings settings;
    settings.followChoices = (layout & 8) == 0;
    testing::buildWithoutDialog(settings);
    if (layout & 2) testing::writeFile("@C01.BAT", testing::readFile("@C01.BAT") + "WP.EXE\r\n");
    if (layout & 4) fs::permissions("@C02.BAT", fs::perms::owner_read);
  }
  fs::current_path(before);
}

}  // namespace
}  // namespace pickmate

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pickmate;
  if (size == 0) return 0;
  testing::ScratchDirectory scratch;
  const fs::path folder = scratch.path() / "menu";
  fs::create_directory(folder);
  layOut(folder, data[0]);
  testing::writeFile(folder / "@CMENU.PCL", std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  testing::CheckAndBuild outcome = testing::checkAgainstBuild(folder);
  if (!(outcome.check == outcome.build) || !outcome.checkWroteNothing) std::abort();
  return 0;
}
