// The real file system layer against real files in a scratch directory.
#include "dos_file_system.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "counting_directory_reader.h"
#include "failure.h"
#include "file_size_limit.h"
#include "linux_platform.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

using testing::ScratchDirectory;
namespace fs = std::filesystem;

// atEnd is asked before each readLine, since a read past the end throws. A file without lines
// gives an empty vector.
std::vector<Text> allLines(FileSystem& files, FileHandle file) {
  std::vector<Text> lines;
  while (!files.atEnd(file)) lines.push_back(files.readLine(file));
  return lines;
}

// The set makes the result independent of the order in which the directory is listed, and dot
// names are included, so a leftover temporary file would show up in a comparison.
std::set<std::string> entriesOf(const fs::path& directory) {
  std::set<std::string> names;
  for (auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
  return names;
}

// Listing /proc/self/fd takes a descriptor itself, which is counted too. The number therefore
// means something only as a difference between two calls.
int openDescriptorCount() {
  return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// Runs the call and hands back the failure it must throw.
DosFailure failureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const DosFailure& failure) {
    return failure;
  }
  // ADD_FAILURE records the error but does not stop the test, so a dummy failure of number 0 and
  // place 0 is handed back for the caller to compare. Exceptions of another type pass through to
  // the test framework.
  ADD_FAILURE() << "no DosFailure thrown";
  return DosFailure(0, 0);
}

// addText takes the bytes as they are, so "x" puts one byte into the file. addLines, used
// elsewhere here, ends each line with CR LF.
FileText wholeText(const Text& text) {
  FileText whole;
  whole.addText(text);
  return whole;
}

// The two update values differ only in the flag given to openForUpdate, which decides whether a
// missing file is created. Traces print the value as a number, from 0 for reading to 3 for
// updateNoCreate.
enum class Opening { reading, writing, update, updateNoCreate };

// A refused name comes back as an empty optional, not as an exception, so the tests can treat the
// four openings alike.
std::optional<FileHandle> openAs(FileSystem& files, Opening opening, const Text& name) {
  switch (opening) {
    case Opening::reading: return files.openForReading(name);
    case Opening::writing: return files.openForWriting(name);
    case Opening::update: return files.openForUpdate(name, true);
    case Opening::updateNoCreate: return files.openForUpdate(name, false);
  }
  // Reached only when opening holds a value outside the enumeration. The switch has no default, so
  // a compiler can warn about an enumerator that is not handled.
  return std::nullopt;
}

// A new enumerator must be added here by hand, or the tests that loop over this array will pass
// without trying it.
const Opening everyOpening[] = {Opening::reading, Opening::writing, Opening::update, Opening::updateNoCreate};

// --- reading by lines ---

struct LineCase {
  const char* title;
  // The file's exact contents. A case with a NUL inside must give the length, because a plain
  // literal would be cut at the NUL.
  Text bytes;
  std::vector<Text> lines;
};

// A CR ends a line and swallows the LFs right behind it, while a LF without a CR before it ends a
// line by itself. Each case reads its file to the end and then once more, which must fail.
TEST(DosFileSystemLines, SplitsTheFileAsDosDoes) {
  // The cases below count on 1020 bytes here. The long comment case spells it out: "* " and 1018
  // dashes are kept, the other 82 dashes and "F01=Oops" are dropped up to the CR.
  const Text longest(longestLineBytes, 'a');
  // In "a\n\rb\r" the LF ends "a", the CR then ends an empty line, and "b" follows. Some literals
  // are split behind \x1A because a hex escape would otherwise take the following c and d as its
  // own digits. A byte-order mark alone still gives one empty line, an empty file none.
  const LineCase cases[] = {
      {"CR ends a line", "one\rtwo\r", {"one", "two"}},
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"every LF after the CR is skipped", "one\r\n\ntwo\r\n\n\n", {"one", "two"}},
      {"a lone LF ends a line", "a\nb\rc\r", {"a", "b", "c"}},
      {"LF only, with an empty line", "one\n\ntwo\n", {"one", "", "two"}},
      {"a LF at the very start is an empty line", "\nabc\r", {"", "abc"}},
      {"LF CR: two line ends", "a\n\rb\r", {"a", "", "b"}},
      {"mixed line ends", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a byte-order mark at the start is skipped", "\xEF\xBB\xBFone\ntwo\n", {"one", "two"}},
      {"a byte-order mark alone", "\xEF\xBB\xBF", {""}},
      {"a byte-order mark elsewhere is text", "a\r\xEF\xBB\xBF\r", {"a", "\xEF\xBB\xBF"}},
      {"half a byte-order mark is text", "\xEF\xBBx\r", {"\xEF\xBBx"}},
      {"Ctrl-Z mid-line ends the file", Text("ab\x1A" "cd\rnext\r"), {"ab"}},
      {"Ctrl-Z as the first byte", Text("\x1A" "abc\r"), {}},
      {"Ctrl-Z after a line end", Text("a\r\n\x1A\r\n"), {"a"}},
      {"a last line without CR", "one\rtwo", {"one", "two"}},
      {"an empty file", "", {}},
      {"empty lines", "\r\r\n\rx\r", {"", "", "", "x"}},
      {"any other byte is text", Text("\0\xFF\t\x1B\r", 5), {Text("\0\xFF\t\x1B", 4)}},
      // Room for 255 characters of four bytes each; the reader, who knows
      // the encoding, keeps 255 characters of it.
      {"1020 bytes make one line", longest + "\rb\r", {longest, "b"}},
      {"1020 bytes end at their own LF", longest + "\nb\n", {longest, "b"}},
      {"1021 bytes: the 1021st is dropped", Text(1021, 'a') + "\r", {longest}},
      {"2040 bytes and CR: one line, the next one follows", Text(2040, 'a') + "\r\nz", {longest, "z"}},
      {"3000 bytes without CR", Text(3000, 'a'), {longest}},
      {"a long comment's tail is no statement", "* " + Text(1100, '-') + "F01=Oops\rF02=Two\r",
       {"* " + Text(1018, '-'), "F02=Two"}},
      {"dropping stops at Ctrl-Z", Text(1100, 'a') + "\x1A" + "F01=Oops", {longest}},
      {"dropping stops at a lone LF", Text(1100, 'a') + "\nF01=Two\n", {longest, "F01=Two"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    ScratchDirectory scratch;
    scratch.write("LINES.TXT", c.bytes);
    DosFileSystem files;
    auto file = files.openForReading("LINES.TXT");
    // An assertion that ends the test, because the next lines dereference the optional.
    ASSERT_TRUE(file);
    EXPECT_EQ(allLines(files, *file), c.lines);
    // The end is the logical one: after "ab", Ctrl-Z, "cd" the read fails although bytes remain in
    // the file. For a file without lines this is the very first read.
    EXPECT_EQ(failureOf([&] { files.readLine(*file); }).number(), failure::readPastEnd);
  }
}

TEST(DosFileSystemLines, LineEndsAcrossReadAheadBlocks) {
  // 16 lines of 255 bytes put the next line's CR at byte 4095 and its LF at 4096.
  Text bytes;
  std::vector<Text> expected;
  // Each line is 253 letters and CR LF, so 16 of them fill bytes 0 to 4079.
  for (int i = 0; i < 16; ++i) {
    expected.push_back(Text(253, static_cast<char>('A' + i)));
    bytes += expected.back() + "\r\n";
  }
  // These 15 bytes lie at 4080 to 4094, which leaves the CR at 4095 and its LF at 4096. If the
  // skipping of the LF were forgotten between two blocks, an empty line would appear after this
  // one.
  expected.push_back(Text(15, 'z'));
  bytes += expected.back() + "\r\n";
  // These lines add 80 + 810 + 4000 = 4890 bytes, so the file has 8987 bytes and runs past the
  // next multiple of 4096 as well.
  for (int i = 0; i < 500; ++i) {
    expected.push_back("line " + std::to_string(i));
    bytes += expected.back() + "\r\n";
  }
  // Guards the layout itself: with other line lengths the test would still pass but no longer
  // split a CR LF pair at this place.
  ASSERT_EQ(bytes[4095], '\r');
  ScratchDirectory scratch;
  scratch.write("LONG.TXT", bytes);
  DosFileSystem files;
  auto file = files.openForReading("LONG.TXT");
  ASSERT_TRUE(file);
  EXPECT_EQ(allLines(files, *file), expected);
}

// --- open modes ---

TEST(DosFileSystemOpen, ReadingNeedsAFileAndCreatesNothing) {
  ScratchDirectory scratch;
  DosFileSystem files;
  EXPECT_FALSE(files.openForReading("MISSING.TXT"));
  EXPECT_FALSE(files.openForUpdate("#PK.COM", false));
  EXPECT_TRUE(entriesOf(scratch.path()).empty());
}

TEST(DosFileSystemOpen, WritingCreatesOrEmpties) {
  ScratchDirectory scratch;
  scratch.write("OLD.BAT", "old contents\r\n");
  DosFileSystem files;
  // Opening alone empties the file. The check below reads it back before anything has been written
  // through the handle.
  auto old = files.openForWriting("OLD.BAT");
  auto fresh = files.openForWriting("NEW.BAT");
  ASSERT_TRUE(old && fresh);
  EXPECT_EQ(scratch.read("OLD.BAT"), "");
  EXPECT_EQ(scratch.read("NEW.BAT"), "");
  files.writeWhole(*old, wholeText("x"));
  EXPECT_EQ(scratch.read("OLD.BAT"), "x");
}

// A menu program copy "abcdef" opened for binary update.
class DosFileSystemUpdate : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, so no test works with the
  // placeholder handle.
  void SetUp() override {
    scratch.write("@CMENU.COM", "abcdef");
    auto opened = files.openForUpdate("@CMENU.COM", false);
    ASSERT_TRUE(opened);
    file = *opened;
  }
  // Declared before files, so the directory is there before the file system is made and outlives
  // it. Members are destroyed in reverse order, and files closes its handles first.
  ScratchDirectory scratch;
  DosFileSystem files;
  FileHandle file = 0;
};

// Asking for the length leaves the position at 0, so the read starts with "ab". That read moves it
// to 2, and without the seek the write would give "abXYef".
TEST_F(DosFileSystemUpdate, KeepsContentsAndLengthAtPositionZero) {
  EXPECT_EQ(files.length(file), 6);
  EXPECT_EQ(files.readBytes(file, 2), "ab");
  files.seek(file, 0);
  files.writeBytes(file, "XY");
  EXPECT_EQ(scratch.read("@CMENU.COM"), "XYcdef");
}

TEST(DosFileSystemOpen, UpdateCreatesOnlyWhenAllowed) {
  ScratchDirectory scratch;
  DosFileSystem files;
  EXPECT_FALSE(files.openForUpdate("#PK.COM", false));
  EXPECT_FALSE(scratch.exists("#PK.COM"));
  auto file = files.openForUpdate("@CMENU.COM", true);
  ASSERT_TRUE(file);
  EXPECT_EQ(scratch.read("@CMENU.COM"), "");
  EXPECT_EQ(files.length(*file), 0);
}

// --- names ---

struct CaseNameCase {
  const char* title;
  // Each of these is written with the contents "old" before the file system is made.
  std::vector<std::string> onDisk;
  Text opened;
  Opening opening;
  std::string expectedTarget;  // the entry that receives the written "new"
};

TEST(DosFileSystemNames, IgnoreTheCaseOfAToZ) {
  // An exact spelling is preferred, then the lowest match in byte order: "@Cmenu.pcl" comes before
  // "@cmenu.pcl" because C is 0x43 and c is 0x63. Without a match the name is created with a to z
  // raised. Bytes such as 0x82 and 0x90 are not folded, so they stay two different names.
  const CaseNameCase cases[] = {
      {"upper name finds a lower file", {"@cmenu.pcl"}, "@CMENU.PCL", Opening::update, "@cmenu.pcl"},
      {"lower name finds an upper file", {"@CMENU.PCL"}, "@cmenu.pcl", Opening::update, "@CMENU.PCL"},
      {"writing empties the existing spelling", {"@c01.bat"}, "@C01.BAT", Opening::writing, "@c01.bat"},
      {"mixed case", {"@CMenu.Com"}, "@cmEnU.cOm", Opening::updateNoCreate, "@CMenu.Com"},
      {"the exact spelling wins", {"@CMENU.PCL", "@cmenu.pcl", "@Cmenu.pcl"}, "@cmenu.pcl", Opening::update,
       "@cmenu.pcl"},
      {"else the first in byte order", {"@cmenu.pcl", "@Cmenu.pcl"}, "@CMENU.PCL", Opening::update, "@Cmenu.pcl"},
      {"created in upper case when nothing matches", {"@CMENU.PCX"}, "@cMenu.pcl", Opening::writing, "@CMENU.PCL"},
      {"created in upper case for update", {}, "@c01.bat", Opening::update, "@C01.BAT"},
      {"letters above 127 keep their case", {"\x82.TXT"}, "\x90.txt", Opening::writing, "\x90.TXT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    ScratchDirectory scratch;
    for (const auto& name : c.onDisk) scratch.write(name, "old");
    DosFileSystem files;
    auto file = openAs(files, c.opening, c.opened);
    ASSERT_TRUE(file);
    // "new" is as long as "old" on purpose: an update opening does not empty the file, and a
    // shorter text would leave the end of the old one standing.
    files.writeWhole(*file, wholeText("new"));
    files.close(*file);
    EXPECT_EQ(scratch.read(c.expectedTarget), "new");
    std::set<std::string> expectedEntries(c.onDisk.begin(), c.onDisk.end());
    // The set absorbs a target that was already on disk. A match must therefore add no entry, and
    // a creation exactly one.
    expectedEntries.insert(c.expectedTarget);
    EXPECT_EQ(entriesOf(scratch.path()), expectedEntries);
    for (const auto& name : c.onDisk) {
      // Where several spellings lie side by side, the ones not chosen must be untouched.
      if (name != c.expectedTarget) {
        EXPECT_EQ(scratch.read(name), "old") << name;
      }
    }
  }
}

// The first line of the file the name opens for reading; none when it does not open.
std::optional<Text> firstLineOpenedAs(const Text& name) {
  // A new file system for each call, so no knowledge of the directory is carried over. Its
  // destructor closes the file on return.
  DosFileSystem files;
  auto file = files.openForReading(name);
  // Keeps a refused name apart from a file whose first line is empty. A file without any line
  // would throw in readLine instead.
  if (!file) return std::nullopt;
  return files.readLine(*file);
}

TEST(DosFileSystemNames, ReadingFindsTheFileInAnyCase) {
  ScratchDirectory scratch;
  scratch.write("@cmenu.pcl", "text\r");
  EXPECT_EQ(firstLineOpenedAs("@CMENU.PCL"), "text");
}

TEST(DosFileSystemNames, PathsNulAndEmptyNamesNeverOpen) {
  ScratchDirectory scratch;
  // The paths tried below lead to files that really exist, so a refusal cannot be explained by a
  // missing target.
  fs::create_directory(scratch.path() / "sub");
  fs::create_directory(scratch.path() / "inner");
  scratch.write("sub/x", "kept");
  scratch.write("x", "kept");
  scratch.write("TARGET", "kept");
  const std::string absolute = (scratch.path() / "TARGET").string();
  // From inside "inner", "../x" and "../sub/x" reach the files laid out above, and anything
  // created by mistake lands in a directory that must stay empty.
  fs::current_path(scratch.path() / "inner");
  // The lengths keep the NULs in the names. Cut at the NUL, "x\0" would become the valid name "x",
  // and three of the four openings could then succeed, two of them by creating a file.
  const Text names[] = {"../x", "sub/x", "../sub/x", "./x", absolute, "/etc/passwd", Text("a\0b", 3),
                        Text("x\0", 2), "", ".", ".."};
  DosFileSystem files;
  for (const auto& name : names) {
    for (Opening opening : everyOpening) {
      SCOPED_TRACE(name + " as " + std::to_string(static_cast<int>(opening)));
      EXPECT_FALSE(openAs(files, opening, name));
    }
  }
  fs::current_path(scratch.path());
  EXPECT_EQ(entriesOf(scratch.path() / "inner"), std::set<std::string>{});
  EXPECT_EQ(entriesOf(scratch.path()), (std::set<std::string>{"inner", "sub", "x", "TARGET"}));
  // Contents are compared as well as names, since opening for writing would empty a file without
  // changing the listing.
  EXPECT_EQ(scratch.read("x"), "kept");
  EXPECT_EQ(scratch.read("sub/x"), "kept");
  EXPECT_EQ(scratch.read("TARGET"), "kept");
}

// --- hostile entries ---

TEST(DosFileSystemHostile, OnlyRegularFilesOpenAndNothingHangs) {
  ScratchDirectory scratch;
  fs::create_directory(scratch.path() / "DIR");
  // Opening a FIFO for reading normally waits until somebody opens it for writing, and nobody does
  // here.
  ASSERT_EQ(mkfifo("PIPE", 0666), 0);
  // Reading this device never comes to an end, so the link has to be judged by what it leads to.
  fs::create_symlink("/dev/zero", scratch.path() / "ZERO");
  fs::create_directory(scratch.path() / "outside");
  // The folder exists and only the target is missing, so an opening that creates files and follows
  // the link would make it outside/target. The check near the end looks for that.
  fs::create_symlink(scratch.path() / "outside" / "target", scratch.path() / "DANGLING");
  int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (scratch.path() / "SOCKET").string();
  // Strictly less leaves at least one zero byte behind the path, as the structure was zeroed and
  // the copy adds no terminator.
  ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
  socketPath.copy(address.sun_path, socketPath.size());
  // Binding is what creates the SOCKET entry in the directory.
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

  alarm(20);  // a blocking open of the FIFO would otherwise hang the suite
  DosFileSystem files;
  // "dir" has no entry of that spelling but matches "DIR", so a directory must be refused through
  // the matching of cases too.
  for (const char* name : {"DIR", "dir", "PIPE", "ZERO", "SOCKET", "DANGLING"}) {
    for (Opening opening : everyOpening) {
      SCOPED_TRACE(std::string(name) + " as " + std::to_string(static_cast<int>(opening)));
      EXPECT_FALSE(openAs(files, opening, name));
    }
  }
  // Cancels the pending alarm, which would otherwise end the process during a later test.
  alarm(0);
  close(listener);
  EXPECT_FALSE(fs::exists(scratch.path() / "outside" / "target"));
  EXPECT_TRUE(fs::is_directory(scratch.path() / "DIR"));
}

TEST(DosFileSystemHostile, ASymlinkToARegularFileOpens) {
  ScratchDirectory scratch;
  scratch.write("REAL.PCL", "line\r");
  // A relative target is resolved from the directory of the link. Opening follows such a link,
  // whereas replaceWhole refuses a link that leads outside.
  fs::create_symlink("REAL.PCL", scratch.path() / "LINK.PCL");
  EXPECT_EQ(firstLineOpenedAs("link.pcl"), "line");
}

TEST(DosFileSystemHostile, AReadOnlyFileOpensOnlyForReading) {
  ScratchDirectory scratch;
  scratch.write("@CMENU.COM", "contents");
  fs::permissions(scratch.path() / "@CMENU.COM", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  DosFileSystem files;
  EXPECT_FALSE(files.openForWriting("@CMENU.COM"));
  EXPECT_FALSE(files.openForUpdate("@CMENU.COM", true));
  // The file exists under another case, so the refusal comes from its permissions and not from the
  // ban on creating.
  EXPECT_FALSE(files.openForUpdate("@cmenu.com", false));
  EXPECT_TRUE(files.openForReading("@CMENU.COM"));
  // Opening for writing empties a file, so unchanged contents show that the refusal came before
  // that.
  EXPECT_EQ(scratch.read("@CMENU.COM"), "contents");
}

// --- writing ---

TEST(DosFileSystemWrite, EveryWriteReachesTheFileAtOnce) {
  ScratchDirectory scratch;
  DosFileSystem files;
  auto file = files.openForWriting("@C01.BAT");
  ASSERT_TRUE(file);
  FileText line;
  line.addLines({"Echo off"});
  files.writeWhole(*file, line);
  // Read back while the handle is still open: nothing may wait in a buffer until the file is
  // closed.
  EXPECT_EQ(scratch.read("@C01.BAT"), "Echo off\r\n");
  // An empty text is a valid write that changes nothing and raises no failure.
  files.writeWhole(*file, FileText());
  EXPECT_EQ(scratch.read("@C01.BAT"), "Echo off\r\n");
  files.writeBytes(*file, "\x1A");
  EXPECT_EQ(scratch.read("@C01.BAT"), "Echo off\r\n\x1A");
}

TEST_F(DosFileSystemUpdate, WritingLengthensButNeverShortens) {
  files.seek(file, 1);
  files.writeBytes(file, "X");
  EXPECT_EQ(scratch.read("@CMENU.COM"), "aXcdef");
  EXPECT_EQ(files.length(file), 6);
  // Seeking past the end is allowed and does not change the length by itself. The write at 8 then
  // fills bytes 6 and 7 with zeros and makes the length 8 + 2 = 10.
  files.seek(file, 8);
  files.writeBytes(file, "YZ");
  EXPECT_EQ(scratch.read("@CMENU.COM"), Text("aXcdef\0\0YZ", 10));
  EXPECT_EQ(files.length(file), 10);
  files.writeBytes(file, "!");  // the position moved on behind the bytes written
  EXPECT_EQ(files.length(file), 11);
}

TEST(DosFileSystemWrite, ReadAheadNeverHidesAWrite) {
  ScratchDirectory scratch;
  scratch.write("MIXED.TXT", "abc\rdef\r");
  DosFileSystem files;
  auto file = files.openForUpdate("MIXED.TXT", false);
  ASSERT_TRUE(file);
  EXPECT_FALSE(files.atEnd(*file));  // fills the read-ahead
  // atEnd looked ahead but left the position at 0, so X replaces the "a". The next line is then
  // read from position 1, which gives "bc".
  files.writeBytes(*file, "X");
  EXPECT_EQ(files.readLine(*file), "bc");
  // Position 4 is the "d" behind "abc" and its CR. The line has possibly been read ahead already,
  // so the final pass over the file must show "DEf" and not the old bytes.
  files.seek(*file, 4);
  files.writeBytes(*file, "DE");
  files.seek(*file, 0);
  EXPECT_EQ(allLines(files, *file), (std::vector<Text>{"Xbc", "DEf"}));
}

// --- binary reading ---

TEST_F(DosFileSystemUpdate, ReadsWhatIsThereNearAndAtTheEnd) {
  struct Case {
    long position;
    int count;
    Text bytes;
  };
  // A read gives what is left, so 5 bytes from position 4 of 6 are "ef". At the end or beyond it
  // the result is empty and no failure, unlike readLine.
  const Case cases[] = {{0, 0, ""}, {0, 6, "abcdef"}, {4, 5, "ef"}, {5, 1, "f"}, {6, 3, ""}, {100, 1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.position) + " " + std::to_string(c.count));
    files.seek(file, c.position);
    EXPECT_EQ(files.readBytes(file, c.count), c.bytes);
  }
  // The last case left the position at 100. The two reads that follow show that each one moves it
  // on by the bytes it returned.
  files.seek(file, 0);
  EXPECT_EQ(files.readBytes(file, 2), "ab");
  EXPECT_EQ(files.readBytes(file, 2), "cd");
  EXPECT_EQ(files.length(file), 6);
}

// --- failures after a good open ---

TEST(DosFileSystemFailures, CarryTheirNumberAndPlace) {
  ScratchDirectory scratch;
  scratch.write("IN.TXT", "x\r");
  DosFileSystem files;
  auto in = files.openForReading("IN.TXT");
  auto out = files.openForWriting("OUT.TXT");
  ASSERT_TRUE(in && out);
  // A second handle to a file that is still open through in. Closing it must leave in usable, as
  // later cases depend on that.
  auto closed = files.openForReading("IN.TXT");
  ASSERT_TRUE(closed);
  files.close(*closed);
  struct Case {
    const char* title;
    std::function<void()> call;
    int number;
    int where;
  };
  // A wrong opening mode gives badFileMode, while an unusable handle or a negative number gives
  // improperArgument. The place is that of the operation called. The lambdas hold references to
  // the handles above, and a refused call must not spoil a handle for the cases after it.
  const Case cases[] = {
      {"writing a file opened for reading", [&] { files.writeWhole(*in, wholeText("a")); }, failure::badFileMode,
       location::fileWrite},
      {"bytes to a file opened for reading", [&] { files.writeBytes(*in, "a"); }, failure::badFileMode,
       location::fileWriteBytes},
      {"reading a file opened for writing", [&] { files.readBytes(*out, 1); }, failure::badFileMode,
       location::fileReadBytes},
      {"lines from a file opened for writing", [&] { files.readLine(*out); }, failure::badFileMode,
       location::fileReadLine},
      {"a closed handle", [&] { files.readLine(*closed); }, failure::improperArgument, location::fileReadLine},
      {"closing twice", [&] { files.close(*closed); }, failure::improperArgument, location::fileClose},
      {"an unknown handle", [&] { files.atEnd(999); }, failure::improperArgument, location::fileAtEnd},
      {"length of an unknown handle", [&] { files.length(-1); }, failure::improperArgument, location::fileLength},
      {"a negative position", [&] { files.seek(*in, -1); }, failure::improperArgument, location::fileSeek},
      {"a negative count", [&] { files.readBytes(*in, -1); }, failure::improperArgument, location::fileReadBytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    DosFailure failure = failureOf(c.call);
    EXPECT_EQ(failure.number(), c.number);
    EXPECT_EQ(failure.where(), c.where);
  }
  EXPECT_EQ(scratch.read("IN.TXT"), "x\r");
}

TEST(DosFileSystemFailures, ASizeLimitIsAFullDisk) {
  ScratchDirectory scratch;
  // The limit and the signal setting apply to a whole process and the hard limit cannot be raised
  // again without privilege, so they are set in a child.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{10, 10};
    setrlimit(RLIMIT_FSIZE, &limit);
    setUpProcess();  // as every program starts, so SIGXFSZ does not kill it
    DosFileSystem files;
    auto file = files.openForWriting("@C01.BAT");
    // _exit runs no destructors and no test framework code, so the child's copy of scratch does
    // nothing on the way out. The codes tell the parent what happened: 2 not opened, 3 the wrong
    // failure, 4 no failure.
    if (!file) _exit(2);
    // 8 of the 10 bytes allowed, so this write must succeed and the next one has room for two
    // more.
    files.writeWhole(*file, wholeText("12345678"));
    try {
      files.writeWhole(*file, wholeText("abcdef"));
    } catch (const DosFailure& failure) {
      _exit(failure.number() == failure::diskFull && failure.where() == location::fileWrite ? 0 : 3);
    }
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // A write through an open handle is not undone: "ab" stays in the file. createWhole, by
  // contrast, leaves nothing behind.
  EXPECT_EQ(scratch.read("@C01.BAT"), "12345678ab");
}

// --- closing ---

TEST(DosFileSystemClose, CloseAllAndTheDestructorReleaseAll) {
  ScratchDirectory scratch;
  scratch.write("A.TXT", "a");
  const int before = openDescriptorCount();
  {
    DosFileSystem files;
    auto a = files.openForReading("A.TXT");
    auto b = files.openForWriting("B.TXT");
    auto c = files.openForUpdate("C.COM", true);
    ASSERT_TRUE(a && b && c);
    // One descriptor for each open file and none kept for the directory.
    EXPECT_EQ(openDescriptorCount(), before + 3);
    files.closeAll();
    EXPECT_EQ(openDescriptorCount(), before);
    EXPECT_EQ(failureOf([&] { files.writeWhole(*b, wholeText("x")); }).number(), failure::improperArgument);
    ASSERT_TRUE(files.openForReading("A.TXT"));
    ASSERT_TRUE(files.openForReading("B.TXT"));
    // Opened and closed at once, so the two files above are the ones left for the destructor.
    files.close(*files.openForReading("A.TXT"));
    EXPECT_EQ(openDescriptorCount(), before + 2);
  }
  EXPECT_EQ(openDescriptorCount(), before);
}

// --- new files, whole or not at all ---

// "Echo Off" CR LF "Pause" CR LF Ctrl-Z: 18 bytes.
FileText batchText() {
  FileText text;
  text.addLines({"Echo Off", "Pause"});
  text.addText("\x1A");
  return text;
}

TEST(DosFileSystemNewFile, AppearsWholeAndLeavesNothingElse) {
  ScratchDirectory scratch;
  const int before = openDescriptorCount();
  DosFileSystem files;
  // Asked before the creation, so the file system has already looked for the name and must learn
  // of the new file by itself.
  EXPECT_FALSE(files.exists("@C01.BAT"));
  EXPECT_TRUE(files.createWhole("@C01.BAT", batchText()));
  EXPECT_EQ(scratch.read("@C01.BAT"), "Echo Off\r\nPause\r\n\x1A");
  EXPECT_TRUE(files.exists("@c01.bat")) << "a created name is known in any case";
  EXPECT_FALSE(files.createWhole("@c01.BAT", batchText())) << "and is never created twice";
  EXPECT_EQ(entriesOf(scratch.path()), std::set<std::string>{"@C01.BAT"});
  EXPECT_EQ(openDescriptorCount(), before);
}

TEST(DosFileSystemNewFile, NeverReplacesAnEntryOfTheName) {
  struct Case {
    const char* title;
    std::function<void(const ScratchDirectory&)> before;  // before the directory is read
    std::function<void(const ScratchDirectory&)> after;   // behind the file system's back
    // The name as it stands on disk, which must be the only entry besides OTHER.TXT afterwards.
    std::string entry;
  };
  // An empty {} makes a std::function that tests as false, and that step is then left out.
  const Case cases[] = {
      {"the user's file", [](const auto& s) { s.write("@C01.BAT", "mine"); }, {}, "@C01.BAT"},
      {"in another case", [](const auto& s) { s.write("@c01.Bat", "mine"); }, {}, "@c01.Bat"},
      {"a directory", [](const auto& s) { fs::create_directory(s.path() / "@C01.BAT"); }, {}, "@C01.BAT"},
      {"a dangling symlink", [](const auto& s) { fs::create_symlink(s.path() / "gone", s.path() / "@C01.BAT"); }, {},
       "@C01.BAT"},
      {"one that appeared after the directory was read", {}, [](const auto& s) { s.write("@C01.BAT", "mine"); },
       "@C01.BAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ScratchDirectory scratch;
    scratch.write("OTHER.TXT", "");
    if (c.before) c.before(scratch);
    DosFileSystem files;
    // Makes the file system read the directory now. What the after step adds is unknown to it, so
    // the refusal must come from the disk when the file is created.
    EXPECT_TRUE(files.exists("OTHER.TXT"));
    if (c.after) c.after(scratch);
    EXPECT_FALSE(files.createWhole("@C01.BAT", batchText()));
    EXPECT_EQ(entriesOf(scratch.path()), (std::set<std::string>{"OTHER.TXT", c.entry}));
    // symlink_status does not follow links, so the directory and the dangling link are passed over
    // here. The listing above has already shown that they remain.
    if (fs::is_regular_file(fs::symlink_status(scratch.path() / c.entry))) {
      EXPECT_EQ(scratch.read(c.entry), "mine");
    }
  }
}

// --- files replaced whole ---

TEST(DosFileSystemReplacement, KeepsTheOldModeOrMakesANewFile) {
  ScratchDirectory scratch;
  scratch.write("#opt.bat", "old");
  // Owner-only rights differ from the 0644 a new file gets under the usual umask, so the check
  // below can tell a kept mode from a fresh one.
  fs::permissions(scratch.path() / "#opt.bat", fs::perms::owner_read | fs::perms::owner_write);
  const int before = openDescriptorCount();
  DosFileSystem files;
  // The new contents go under the spelling already on disk, "#opt.bat". The next name has no match
  // and is created as given.
  EXPECT_TRUE(files.replaceWhole("#OPT.BAT", batchText()));
  EXPECT_TRUE(files.replaceWhole("@CCANCEL.BAT", batchText()));
  EXPECT_EQ(entriesOf(scratch.path()), (std::set<std::string>{"#opt.bat", "@CCANCEL.BAT"}));
  EXPECT_EQ(scratch.read("#opt.bat"), "Echo Off\r\nPause\r\n\x1A");
  EXPECT_EQ(fs::status(scratch.path() / "#opt.bat").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(files.exists("@ccancel.bat"));
  EXPECT_EQ(openDescriptorCount(), before);
}

// Nothing outside the directory may change through a name in it, and a
// read-only file stays read-only, as under DOS.
TEST(DosFileSystemReplacement, RefusesAllButOwnPlainFiles) {
  struct Case {
    const char* title;
    std::function<void(const ScratchDirectory&, const fs::path& outside)> layOut;
  };
  const Case cases[] = {
      {"a symlink to a file outside",
       [](const auto& s, const fs::path& outside) { fs::create_symlink(outside, s.path() / "#OPT.BAT"); }},
      {"a hard link to a file outside",
       [](const auto& s, const fs::path& outside) { fs::create_hard_link(outside, s.path() / "#OPT.BAT"); }},
      {"a read-only file",
       [](const auto& s, const fs::path&) {
         s.write("#OPT.BAT", "mine");
         // A rename can replace a read-only file, because the rights of the directory decide about
         // it. The refusal therefore needs a check of the file's own mode.
         fs::permissions(s.path() / "#OPT.BAT", fs::perms::owner_read);
       }},
      {"a directory", [](const auto& s, const fs::path&) { fs::create_directory(s.path() / "#OPT.BAT"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ScratchDirectory outsideFolder;
    const fs::path outside = outsideFolder.path() / "VICTIM.BAT";
    testing::writeFile(outside, "not yours");
    // Made after outsideFolder because bare names must lead into this directory and not into the
    // one holding the victim.
    ScratchDirectory scratch;
    c.layOut(scratch, outside);
    const testing::FileTree before = testing::snapshot(scratch.path());
    DosFileSystem files;
    EXPECT_FALSE(files.replaceWhole("#OPT.BAT", batchText()));
    EXPECT_EQ(testing::snapshot(scratch.path()), before);
    EXPECT_EQ(entriesOf(scratch.path()), std::set<std::string>{"#OPT.BAT"}) << "no temporary name is left";
    EXPECT_EQ(testing::readFile(outside), "not yours");
  }
}

// Opened to be written, a file with a second link elsewhere would change
// there too; reading it is harmless.
TEST(DosFileSystemReplacement, AFileLinkedTwiceOpensOnlyToRead) {
  ScratchDirectory outsideFolder;
  const fs::path outside = outsideFolder.path() / "VICTIM.COM";
  testing::writeFile(outside, "not yours");
  ScratchDirectory scratch;
  // Now the file has two names and a link count of 2. It is regular and writable, so nothing but
  // that count speaks against writing it.
  fs::create_hard_link(outside, scratch.path() / "@CMENU.COM");
  DosFileSystem files;
  EXPECT_FALSE(files.openForWriting("@CMENU.COM"));
  EXPECT_FALSE(files.openForUpdate("@CMENU.COM", true));
  auto reading = files.openForReading("@CMENU.COM");
  ASSERT_TRUE(reading);
  files.close(*reading);
  EXPECT_EQ(testing::readFile(outside), "not yours");
}

// A write that stops partway leaves no file; wherever it stops, in a line or
// in a line end, it is one failure of the whole write.
TEST(DosFileSystemNewFile, AFailingWriteLeavesNoFile) {
  // In the first line, at its line end, in the second line, before Ctrl-Z.
  for (rlim_t room : {0, 5, 8, 9, 10, 17}) {
    // "Echo Off" fills bytes 0 to 7, its CR LF 8 and 9, "Pause" 10 to 14, its CR LF 15 and 16, and
    // Ctrl-Z is byte 17. Room for 9 thus cuts between CR and LF, and 17 lacks just the last byte.
    SCOPED_TRACE(room);
    ScratchDirectory scratch;
    DosFileSystem files;
    DosFailure failure(0, 0);
    {
      // The limit holds for this block only, so the last creation of the round has room again.
      testing::FileSizeLimit limit(room);
      failure = failureOf([&] { files.createWhole("@C01.BAT", batchText()); });
    }
    EXPECT_EQ(failure.number(), failure::diskFull);
    EXPECT_EQ(failure.where(), location::fileWrite);
    EXPECT_TRUE(entriesOf(scratch.path()).empty());
    // The failed name must not be remembered as existing, or the creation below would be refused.
    EXPECT_FALSE(files.exists("@C01.BAT"));
    EXPECT_TRUE(files.createWhole("@C01.BAT", batchText())) << "with room again it is created";
  }
}

// A name like a temporary one may be another run's, or the user's own: it
// is never removed, nor taken for a menu file.
TEST(DosFileSystemNewFile, TemporaryLikeNamesAreLeftAlone) {
  ScratchDirectory scratch;
  scratch.write(".pickmate-new.99999.3", "Echo Off\r\n");
  scratch.write(".pickmate-new.1.1", "");
  scratch.write("@C01.BAT", "kept");
  DosFileSystem files;
  // The entry is on disk, yet it is not reported as existing.
  EXPECT_FALSE(files.exists(".pickmate-new.1.1"));
  EXPECT_TRUE(files.createWhole("@C02.BAT", batchText()));
  // Creating and replacing are both tried, as either could meet or clear away names of this form.
  EXPECT_TRUE(files.replaceWhole("#OPT.BAT", batchText()));
  EXPECT_EQ(entriesOf(scratch.path()),
            (std::set<std::string>{".pickmate-new.99999.3", ".pickmate-new.1.1", "#OPT.BAT", "@C01.BAT", "@C02.BAT"}));
  EXPECT_EQ(scratch.read(".pickmate-new.99999.3"), "Echo Off\r\n");
}

// --- the directory index ---

TEST(DosFileSystemIndex, TheDirectoryIsListedOnce) {
  // The number of listings must be the same in a nearly empty directory and in one with 2000 other
  // files.
  for (int others : {0, 2000}) {
    SCOPED_TRACE(others);
    ScratchDirectory scratch;
    for (int other = 0; other < others; ++other) scratch.write("F" + std::to_string(other) + ".TXT", "");
    scratch.write("@CMENU.PCL", "F01=x\r");
    // Declared before files, which is handed this reader, so it is still there when files is
    // destroyed.
    testing::CountingDirectoryReader reader;
    DosFileSystem files(reader);
    for (int round = 0; round < 50; ++round) {
      const std::string number = std::to_string(round);
      ASSERT_TRUE(files.openForReading("@cmenu.pcl"));
      // A different missing name each round, so a miss must be answered without listing the
      // directory again.
      EXPECT_FALSE(files.openForReading("MISSING" + number));
      EXPECT_FALSE(files.exists("MISSING" + number));
      ASSERT_TRUE(files.openForWriting("W" + number + ".BAT"));
      ASSERT_TRUE(files.openForUpdate("U" + number + ".COM", true));
      ASSERT_TRUE(files.createWhole("@C" + number + ".BAT", batchText()));
      ASSERT_TRUE(files.openForReading("@c" + number + ".bat"));
      EXPECT_TRUE(files.exists("w" + number + ".bat"));
      // Four files are left open in each round, which would add up to 200 descriptors over the 50
      // rounds.
      files.closeAll();
    }
    EXPECT_EQ(reader.readings, 1);
  }
}

TEST(DosFileSystemIndex, NamesChangedBehindItsBackAreFound) {
  ScratchDirectory scratch;
  scratch.write("@C01.BAT", "renamed\r");
  testing::CountingDirectoryReader reader;
  DosFileSystem files(reader);
  // This first question brings about the first listing, which the changes below then make out of
  // date.
  EXPECT_TRUE(files.exists("@C01.BAT"));
  fs::rename(scratch.path() / "@C01.BAT", scratch.path() / "@c01.bat");
  // On disk before the entry that went away is looked for, so the second listing can take in this
  // name too.
  scratch.write("NEW.PCL", "appeared\r");

  // The listing still says "@C01.BAT", but that entry is gone. Reading the directory again finds
  // "@c01.bat", which matches without regard to case.
  auto renamed = files.openForReading("@C01.BAT");
  ASSERT_TRUE(renamed);
  EXPECT_EQ(files.readLine(*renamed), "renamed");
  auto appeared = files.openForReading("NEW.PCL");
  ASSERT_TRUE(appeared);
  EXPECT_EQ(files.readLine(*appeared), "appeared");
  EXPECT_TRUE(files.exists("new.pcl"));
  EXPECT_EQ(reader.readings, 2) << "read again only for the entry that went away";
}

}  // namespace
}  // namespace pickmate
