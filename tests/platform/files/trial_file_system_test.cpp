// The file system of a trial: every change it is asked for succeeds or fails
// as the real one's would, with the same reason, and the folder stays as it
// was; what the trial wrote it reads back, what it removed is gone for it.
#include "trial_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "scratch_directory.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;

// The folders are laid out with this name joined to their path, but the changes use it bare, so it
// means an entry of whatever directory is current. changeIn makes that the folder under test.
const Text name = "@C01.BAT";

FileText wholeText(const Text& text) {
  FileText whole;
  whole.addText(text);
  return whole;
}

// What stands under the name in a folder before the change.
struct Entry {
  const char* what;
  // Runs twice for each change, once in the folder for the real file system and once in the
  // trial's, so it must lay out the same thing both times and touch nothing outside the folder it
  // is given.
  std::function<void(const fs::path& folder)> layOut;
};

// A change through the file system interface: whether it succeeded.
struct Change {
  const char* what;
  std::function<bool(FileSystem& files)> make;
};

// Everything of the folder a change could touch: names, kinds, modes, bytes.
std::string stateOf(const fs::path& folder) {
  std::string state;
  // The iterator's order is unspecified, so a state is only compared with an earlier one of the
  // same folder.
  for (const auto& entry : fs::directory_iterator(folder)) {
    struct stat status {};
    // lstat describes a symlink itself, where stat would describe its target and hide a link
    // replaced by a plain file.
    lstat(entry.path().c_str(), &status);
    // The link count shows a hard link broken by writing a new file under the name: it would fall
    // from 2 to 1.
    state += entry.path().filename().string() + " " + std::to_string(status.st_mode) + " " +
             std::to_string(status.st_nlink) + "\n";
    // Only regular files are read: opening the FIFO would block for want of a writer, and a
    // symlink's target is listed as an entry of its own.
    if (S_ISREG(status.st_mode)) state += testing::readFile(entry.path()) + "\n";
  }
  return state;
}

struct Outcome {
  bool done;
  Text reason;
};

template <class Files>
Outcome changeIn(const fs::path& folder, const Change& change) {
  // The current directory belongs to the whole process, so it is put back before returning.
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  Files files;
  Outcome outcome{change.make(files), ""};
  // Asked before closeAll, while the change is the last thing done. After a success the reason
  // stays empty, so two successes compare equal.
  if (!outcome.done) outcome.reason = files.failureReason();
  // The opening changes drop their handles and report only whether they got one, so this is what
  // closes them.
  files.closeAll();
  fs::current_path(before);
  return outcome;
}

// Seven entries times six changes give 42 pairs, each in fresh folders, so no change sees what an
// earlier one left.
TEST(TrialFileSystem, FailsWhereTheRealOneFails) {
  const Entry entries[] = {
      {"nothing", [](const fs::path&) {}},
      {"a file", [](const fs::path& folder) { testing::writeFile(folder / name, "Echo Off\r\n"); }},
      {"a read-only file",
       [](const fs::path& folder) {
         testing::writeFile(folder / name, "Echo Off\r\n");
         // Comes after the write, since the file is then mode 0440 and its owner could no longer
         // open it for writing.
         fs::permissions(folder / name, fs::perms::owner_read | fs::perms::group_read);
       }},
      {"a directory", [](const fs::path& folder) { fs::create_directory(folder / name); }},
      {"a symlink",
       [](const fs::path& folder) {
         testing::writeFile(folder / "OTHER.TXT", "x");
         // The target is relative, so each folder's link leads to its own OTHER.TXT.
         fs::create_symlink("OTHER.TXT", folder / name);
       }},
      {"a file with another link",
       [](const fs::path& folder) {
         testing::writeFile(folder / "OTHER.TXT", "x");
         fs::create_hard_link(folder / "OTHER.TXT", folder / name);
       }},
      {"a FIFO", [](const fs::path& folder) { mkfifo((folder / name).c_str(), 0644); }},
  };
  const Change changes[] = {
      {"open for writing", [](FileSystem& files) { return files.openForWriting(name).has_value(); }},
      {"open for update", [](FileSystem& files) { return files.openForUpdate(name, true).has_value(); }},
      {"open for update, none made", [](FileSystem& files) { return files.openForUpdate(name, false).has_value(); }},
      {"create whole", [](FileSystem& files) { return files.createWhole(name, wholeText("new")); }},
      {"replace whole", [](FileSystem& files) { return files.replaceWhole(name, wholeText("new")); }},
      {"remove", [](FileSystem& files) { return files.remove(name); }},
  };
  testing::ScratchDirectory scratch;
  int number = 0;
  for (const Entry& entry : entries) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(change.what) + " over " + entry.what);
      const fs::path real = scratch.path() / ("real" + std::to_string(number));
      // Only this line counts up, so both folders of a pair share a number: real0 with trial0,
      // then real1 with trial1.
      const fs::path trial = scratch.path() / ("trial" + std::to_string(number++));
      fs::create_directory(real);
      fs::create_directory(trial);
      entry.layOut(real);
      entry.layOut(trial);
      const std::string before = stateOf(trial);

      Outcome byTheReal = changeIn<DosFileSystem>(real, change);
      Outcome inTrial = changeIn<TrialFileSystem>(trial, change);

      EXPECT_EQ(inTrial.done, byTheReal.done);
      EXPECT_EQ(inTrial.reason, byTheReal.reason);
      // Holds for changes that succeeded too: a trial's remove returns true and the file is still
      // in the folder.
      EXPECT_EQ(stateOf(trial), before);
    }
  }
}

TEST(TrialFileSystem, ReadsBackWhatItWrote) {
  testing::ScratchDirectory scratch;
  testing::writeFile(scratch.path() / "#PK.COM", "template");
  testing::writeFile(scratch.path() / "@C07.BAT", "old");
  const std::string before = stateOf(scratch.path());
  TrialFileSystem files;

  // Written in lower case and opened below in capitals: names match whatever their case, and
  // names() lists this one in capitals.
  auto copy = files.openForUpdate("@cmenu.com", true);
  ASSERT_TRUE(copy);
  files.writeBytes(*copy, "patched");
  files.close(*copy);
  ASSERT_TRUE(files.createWhole("@C01.BAT", wholeText("Echo\r\nPause\r\n")));
  ASSERT_TRUE(files.remove("@c07.bat"));

  auto menuProgram = files.openForReading("@CMENU.COM");
  ASSERT_TRUE(menuProgram);
  // Asking for 100 bytes of a file of 7 gives the 7.
  EXPECT_EQ(files.readBytes(*menuProgram, 100), "patched");
  auto batchFile = files.openForReading("@C01.BAT");
  ASSERT_TRUE(batchFile);
  EXPECT_EQ(files.readLine(*batchFile), "Echo");
  EXPECT_EQ(files.readLine(*batchFile), "Pause");
  // The final CR LF ends the second line and does not begin an empty third.
  EXPECT_TRUE(files.atEnd(*batchFile));
  EXPECT_FALSE(files.exists("@C07.BAT"));
  EXPECT_FALSE(files.openForReading("@C07.BAT"));
  EXPECT_FALSE(files.remove("@C07.BAT"));
  // The folder's own file and the two written in the trial come as one sorted list, "#" before
  // "@", without the removed one.
  EXPECT_EQ(files.names(), (std::vector<Text>{"#PK.COM", "@C01.BAT", "@CMENU.COM"}));
  files.closeAll();
  EXPECT_EQ(stateOf(scratch.path()), before) << "nothing reached the folder";
}

}  // namespace
}  // namespace pickmate
