// The folder reader, both ways it opens beneath the folder (the kernel's
// openat2 and the walk one name at a time for a kernel without it): links
// inside work, links out are refused alike whether their target exists,
// and a folder swapped for a link out while files are opened never lets a
// byte from outside through.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "confined_folder_reader.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;
using testing::writeFile;

struct Way {
  const char* name;
  BeneathWay way;
};
// Both tests run whole under each way, so the walk is exercised even on a kernel that has openat2.
const Way ways[] = {{"openat2", BeneathWay::best}, {"walk", BeneathWay::walk}};

// The file's first bytes through the reader, or "refused: why".
std::string firstBytes(FolderReader& reader, const fs::path& file) {
  const FolderReader::Opened opened = reader.open(file);
  if (!opened.handle) return "refused: " + opened.refusal;
  // Sixteen bytes hold the longest content written here whole ("Outside", 7 bytes), so callers can
  // compare for equality.
  std::uint8_t bytes[16];
  const auto read = reader.read(*opened.handle, 0, bytes);
  // Closed before the result is looked at, so a failed read leaves no handle open; the swap test
  // comes through here 5000 times for each way.
  reader.close(*opened.handle);
  return read ? std::string(bytes, bytes + *read) : "unread";
}

struct Layout {
  ScratchDirectory scratch;
  // Both paths are built from scratch, which must stay declared above them: members are
  // initialized in the order of declaration.
  fs::path menu = scratch.path() / "menu", outside = scratch.path() / "outside";
  Layout() {
    fs::create_directories(menu / "SUB/DEEP");
    fs::create_directory(outside);
    writeFile(outside / "PRESENT.TXT", "secret");
    writeFile(menu / "INSIDE.TXT", "inside");
    fs::create_symlink("INSIDE.TXT", menu / "IN.LNK");
    // A relative link counts from the folder that holds it: from SUB/DEEP, two steps up end in
    // menu itself, so this one stays inside.
    fs::create_symlink("../../INSIDE.TXT", menu / "SUB/DEEP/UP.LNK");
    fs::create_symlink("SUB/DEEP/UP.LNK", menu / "CHAIN.LNK");
    fs::create_symlink(outside / "PRESENT.TXT", menu / "ABSOLUTE.LNK");
    // Twin of the link above with no target; both must be refused in the same words, or the answer
    // would tell which files exist outside.
    fs::create_symlink(outside / "ABSENT.TXT", menu / "ABSOLUTEGONE.LNK");
    fs::create_symlink("../outside/PRESENT.TXT", menu / "UP.LNK");
    fs::create_symlink("../outside/ABSENT.TXT", menu / "UPGONE.LNK");
    // SUB/.. comes back to menu and only the second .. leaves it, so looking at the first step
    // alone would not catch this one.
    fs::create_symlink("SUB/../../outside/PRESENT.TXT", menu / "ROUND.LNK");
    fs::create_symlink(outside, menu / "OUT");
    // The kernel follows such a link straight to the open file, not by a path.
    fs::create_symlink("/proc/self/fd/0", menu / "MAGIC.LNK");
  }
};

TEST(ConfinedFolderReader, LinksOutAreRefusedAlike) {
  const struct {
    const char* file;
    const char* gives;
  } cases[] = {
      {"INSIDE.TXT", "inside"},
      {"IN.LNK", "inside"},
      {"SUB/DEEP/UP.LNK", "inside"},
      {"CHAIN.LNK", "inside"},
      {"SUB/../INSIDE.TXT", "inside"},
      {"ABSOLUTE.LNK", "refused: leads out of the folder"},
      {"ABSOLUTEGONE.LNK", "refused: leads out of the folder"},
      {"UP.LNK", "refused: leads out of the folder"},
      {"UPGONE.LNK", "refused: leads out of the folder"},
      {"ROUND.LNK", "refused: leads out of the folder"},
      {"OUT/PRESENT.TXT", "refused: leads out of the folder"},
      {"OUT/ABSENT.TXT", "refused: leads out of the folder"},
      {"../outside/PRESENT.TXT", "refused: leads out of the folder"},
      {"MAGIC.LNK", "refused: leads out of the folder"},
      {"SUB", "refused: is a folder, not a file"},
      {"MISSING.TXT", "refused: No such file or directory"},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Layout layout;
    ConfinedFolderReader reader(layout.menu, way.way);
    for (const auto& c : cases) EXPECT_EQ(firstBytes(reader, layout.menu / c.file), c.gives) << c.file;
    EXPECT_EQ(reader.list(layout.menu / "OUT").refusal, "leads out of the folder");
    EXPECT_TRUE(reader.list(layout.menu / "OUT").names.empty());
    const FolderReader::Listing sub = reader.list(layout.menu / "SUB");
    EXPECT_EQ(sub.refusal, "");
    EXPECT_EQ(sub.names, std::vector<std::string>{"DEEP"});
  }
}

TEST(ConfinedFolderReader, SwappedFolderLetsNothingOut) {
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Made anew for each way, since the swapper may stop with D and L exchanged.
    Layout layout;
    fs::create_directory(layout.menu / "D");
    writeFile(layout.menu / "D/S.TXT", "Inside");
    writeFile(layout.outside / "S.TXT", "Outside");
    fs::create_symlink(layout.outside, layout.menu / "L");
    std::atomic<bool> done{false};
    std::thread swapper([&] {
      // Exchanging the two names is one atomic step: D is there at every moment, either the real
      // folder or the link to outside.
      const int folder = ::open(layout.menu.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      while (!done.load()) ::renameat2(folder, "D", folder, "L", RENAME_EXCHANGE);
      ::close(folder);
    });
    ConfinedFolderReader reader(layout.menu, way.way);
    int inside = 0, outside = 0;
    // A refusal counts as neither, as it is a fair answer while D is the link.
    for (int i = 0; i < 5000; ++i) {
      const std::string got = firstBytes(reader, layout.menu / "D/S.TXT");
      inside += got == "Inside";
      outside += got == "Outside";
    }
    // Must come before the join, as the swapper loops until it sees this.
    done = true;
    swapper.join();
    EXPECT_EQ(outside, 0);
    // Without this, a reader that refused every open would pass.
    EXPECT_GT(inside, 0);
  }
}

}  // namespace
}  // namespace pickmate
