// A file of a folder watched for its new versions, saved as editors save:
// in place, or as a new file renamed over it; other files' changes and the
// file's own moving away are no new version of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "file_watch.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

TEST(FileWatch, SeesEachNewVersionOnceHoweverItIsSaved) {
  testing::ScratchDirectory folder;
  folder.write("@CMENU.PCL", "TITLE=old\r\n");
  FileWatch watch(folder.path(), "@CMENU.PCL");
  EXPECT_FALSE(watch.changed()) << "nothing saved yet";
  const auto definition = folder.path() / "@CMENU.PCL";
  struct Case {
    const char* save;
    std::function<void()> doIt;
    bool changed;
  };
  const Case cases[] = {
      {"written in place", [&] { testing::writeFile(definition, "TITLE=in place\r\n"); }, true},
      {"a new file renamed over it",
       [&] {
         testing::writeFile(folder.path() / ".@CMENU.PCL.swp", "TITLE=renamed\r\n");
         std::filesystem::rename(folder.path() / ".@CMENU.PCL.swp", definition);
       },
       true},
      {"written under its name in another case", [&] { testing::writeFile(folder.path() / "@cmenu.pcl", "x"); }, true},
      {"another file written", [&] { testing::writeFile(folder.path() / "@DMENU.PCL", "TITLE=D\r\n"); }, false},
      {"moved away", [&] { std::filesystem::rename(definition, folder.path() / "@CMENU.OLD"); }, false},
      {"moved back", [&] { std::filesystem::rename(folder.path() / "@CMENU.OLD", definition); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.save);
    c.doIt();
    EXPECT_EQ(watch.changed(), c.changed);
    EXPECT_FALSE(watch.changed()) << "one version is told once";
  }
}

TEST(FileWatch, AFolderThatCannotBeWatchedIsNamedWithTheReason) {
  testing::ScratchDirectory folder;
  const auto missing = folder.path() / "gone";
  try {
    FileWatch watch(missing, "@CMENU.PCL");
    ADD_FAILURE() << "a missing folder was watched";
  } catch (const std::runtime_error& failure) {
    EXPECT_EQ(std::string(failure.what()), "cannot watch " + missing.string() + ": No such file or directory");
  }
}

}  // namespace
}  // namespace pickmate
