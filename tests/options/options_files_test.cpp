// The two batch files the options program writes, read back from a real
// directory byte for byte, and what happens when one cannot be created.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "dos_file_system.h"
#include "failure.h"
#include "memory_console.h"
#include "options_files.h"
#include "scratch_directory.h"
#include "screen_text.h"

namespace pickmate {
namespace {

using testing::cp437;
using testing::ScratchDirectory;
using testing::screenText;

// Echo with nothing after it would report whether echo is on. The byte 0xFF looks like a blank in
// code page 437, so the line shows as an empty one.
const std::string blankEcho = "Echo \xFF";

// The last line gets its CR LF too, so whatever a caller adds starts a new line.
std::string lines(const std::vector<std::string>& content) {
  std::string bytes;
  for (const std::string& line : content) bytes += line + "\r\n";
  return bytes;
}

// The expected bytes are spelled out here without a call into the writer. The prefix letter goes
// in three times and the editor name twice, which gives the size of other variants. The last
// command ends in a bare CR and the end-of-file byte 0x1A, with no LF, so it cannot go through
// lines().
std::string optionsFile(const std::string& editor, const std::string& letter) {
  return lines({
             "Echo Off",
             "Cls",
             cp437("Echo ╔══════╗"),
             cp437("Echo ║ #OPT ║ «═════««« Options File"),
             cp437("Echo ╚══════╝           (Do Not Modify This File)"),
             blankEcho,
             blankEcho,
             "Set PFIX=@" + letter,
             "Echo          Prefix Set to : @" + letter,
             "Set EDTR=" + editor,
             blankEcho,
             "Echo          Editor Set to : " + editor,
             blankEcho,
             "Copy #TASK.COM @TASK.COM >Nul",
             "Echo          Task Program  : @TASK.COM",
             blankEcho,
             "Echo          Cancel Batch  : @" + letter + "CANCEL.BAT",
             blankEcho,
             blankEcho,
             "Pause",
         }) +
         "#CANCEL F10\r\x1A";
}

// After the last CR LF comes one more CR and then 0x1A; unlike in the options file, the last
// command here has a full line end.
const std::string cancelFileForC = lines({
                                       "Echo Off",
                                       "Cls",
                                       cp437("Rem ╔══════════════╗"),
                                       cp437("Rem ║ @CCANCEL.BAT ║ «═════««« Cancel Batch File"),
                                       cp437("Rem ╚══════════════╝"),
                                       "Call @CMENU.COM",
                                   }) +
                                   "\r\x1A";

TEST(OptionsFiles, WritesBothFilesByteForByteAndPrintsNothing) {
  ScratchDirectory directory;
  MemoryConsole console;
  DosFileSystem files;
  writeOptionsFiles(console, files, "EDLIN", "C");

  std::string options = directory.read("#OPT.BAT");
  EXPECT_EQ(options, optionsFile("EDLIN", "C"));
  // A plain number beside the comparison catches a slip in optionsFile() itself, such as a dropped
  // line.
  EXPECT_EQ(options.size(), 411u);
  EXPECT_TRUE(options.ends_with("#CANCEL F10\x0D\x1A"));

  std::string cancel = directory.read("@CCANCEL.BAT");
  EXPECT_EQ(cancel, cancelFileForC);
  EXPECT_EQ(cancel.size(), 128u);
  EXPECT_TRUE(cancel.ends_with("Call @CMENU.COM\x0D\x0A\x0D\x1A"));

  EXPECT_EQ(screenText(console), "");
  EXPECT_EQ(console.screen().cursorRow(), 1);
}

TEST(OptionsFiles, AnEmptyEditorAndALongerPrefixAreUsedAsGiven) {
  struct Case {
    Text editor;
    Text letter;
    std::size_t optionsSize;
  };
  // Starting from the 411 bytes for EDLIN and C, no editor name saves 2 x 5 and gives 401, Q /M is
  // one character shorter and gives 409, and a second prefix letter adds 3 and gives 414. The
  // writer takes AB as given; the one-letter rule is applied when the question is answered.
  for (const Case& given : {Case{"", "C", 401}, Case{"Q /M", "C", 409}, Case{"EDLIN", "AB", 414}}) {
    SCOPED_TRACE(given.editor + "/" + given.letter);
    ScratchDirectory directory;
    MemoryConsole console;
    DosFileSystem files;
    writeOptionsFiles(console, files, given.editor, given.letter);
    std::string options = directory.read("#OPT.BAT");
    EXPECT_EQ(options, optionsFile(given.editor, given.letter));
    EXPECT_EQ(options.size(), given.optionsSize);
  }

  ScratchDirectory directory;
  MemoryConsole console;
  DosFileSystem files;
  writeOptionsFiles(console, files, "EDLIN", "AB");
  // The frame no longer lines up with a longer name; the name is used whole.
  EXPECT_EQ(directory.read("@ABCANCEL.BAT"), lines({
                                                  "Echo Off",
                                                  "Cls",
                                                  cp437("Rem ╔══════════════╗"),
                                                  cp437("Rem ║ @ABCANCEL.BAT ║ «═════««« Cancel Batch File"),
                                                  cp437("Rem ╚══════════════╝"),
                                                  "Call @ABMENU.COM",
                                              }) + "\r\x1A");
}

TEST(OptionsFiles, ReplacesOldFilesAndKeepsOtherCancelFiles) {
  ScratchDirectory directory;
  // Both old files are longer than the new ones, 5000 against 411 bytes and 700 against 128, so a
  // file overwritten without being shortened would keep a tail of old bytes.
  directory.write("#OPT.BAT", std::string(5000, 'x'));
  directory.write("@CCANCEL.BAT", std::string(700, 'y'));
  directory.write("@BCANCEL.BAT", "old B");
  MemoryConsole console;
  DosFileSystem files;
  writeOptionsFiles(console, files, "EDLIN", "C");

  EXPECT_EQ(directory.read("#OPT.BAT"), optionsFile("EDLIN", "C"));
  EXPECT_EQ(directory.read("@CCANCEL.BAT"), cancelFileForC);
  EXPECT_EQ(directory.read("@BCANCEL.BAT"), "old B");
}

TEST(OptionsFilesFailure, NoOptionsFileMeansNoCancelFile) {
  // The name is blocked in two ways: by a folder in its place, and by a file without write
  // permission, whose content must survive.
  for (bool asDirectory : {true, false}) {
    SCOPED_TRACE(asDirectory ? "a directory named #OPT.BAT" : "a read-only #OPT.BAT");
    ScratchDirectory directory;
    if (asDirectory) {
      std::filesystem::create_directory(directory.path() / "#OPT.BAT");
    } else {
      directory.write("#OPT.BAT", "kept");
      std::filesystem::permissions(directory.path() / "#OPT.BAT", std::filesystem::perms::owner_read);
    }
    MemoryConsole console;
    DosFileSystem files;
    EXPECT_THROW(writeOptionsFiles(console, files, "EDLIN", "C"), ProgramEnd);

    EXPECT_EQ(screenText(console), "»»»════» Error generating #OPT.BAT file!\n");
    EXPECT_EQ(console.screen().cursorRow(), 2);
    // The options file comes first, and its failure ends the run before the cancel file is tried.
    EXPECT_FALSE(directory.exists("@CCANCEL.BAT"));
    if (!asDirectory) {
      EXPECT_EQ(directory.read("#OPT.BAT"), "kept");
    }
  }
}

TEST(OptionsFilesFailure, AFailedCancelFileKeepsTheOptionsFile) {
  ScratchDirectory directory;
  // A folder under the second name lets the first file succeed; that one is not taken back when
  // the second fails.
  std::filesystem::create_directory(directory.path() / "@CCANCEL.BAT");
  MemoryConsole console;
  DosFileSystem files;
  EXPECT_THROW(writeOptionsFiles(console, files, "EDLIN", "C"), ProgramEnd);

  EXPECT_EQ(screenText(console), "»»»════» Error generating @CCANCEL.BAT file!\n");
  EXPECT_EQ(directory.read("#OPT.BAT"), optionsFile("EDLIN", "C"));
  EXPECT_TRUE(std::filesystem::is_directory(directory.path() / "@CCANCEL.BAT"));
}

TEST(OptionsFilesFailure, APrefixSlashCreatesNothingOutside) {
  ScratchDirectory scratch;
  // Work one level down, with a folder that would make the path resolve.
  std::filesystem::path work = scratch.path() / "work";
  // From work, the path @A/../../XCANCEL.BAT steps into @A, back to work and up to the scratch
  // folder. Without @A the missing folder alone could make the write fail, and the test would show
  // nothing.
  std::filesystem::create_directories(work / "@A");
  std::filesystem::current_path(work);
  MemoryConsole console;
  DosFileSystem files;
  EXPECT_THROW(writeOptionsFiles(console, files, "EDLIN", "A/../../X"), ProgramEnd);

  EXPECT_EQ(screenText(console), "»»»════» Error generating @A/../../XCANCEL.BAT file!\n");
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "XCANCEL.BAT"));
  EXPECT_FALSE(std::filesystem::exists(work / "XCANCEL.BAT"));
  // The options file has a fixed name, so the slashes are just text in its lines and it is still
  // written.
  EXPECT_EQ(scratch.read("work/#OPT.BAT"), optionsFile("EDLIN", "A/../../X"));
}

}  // namespace
}  // namespace pickmate
