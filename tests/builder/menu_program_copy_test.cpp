// Copying the menu program template: block count and progress marks, the
// copy's bytes, an existing longer copy, and the two failed opens.
#include <gtest/gtest.h>

#include <optional>

#include "expected_texts.h"
#include "failure.h"
#include "menu_program_copy.h"
#include "named_key.h"
#include "phase_bench.h"
#include "random_bytes.h"
#include "read_only_file.h"
#include "screen_text.h"

namespace pickmate {
namespace {

using testing::cp437;
using testing::PhaseBench;
using testing::randomBytes;
using testing::ReadOnlyFile;
using testing::screenRow;

// 28 characters with the trailing blanks, which the cursor check below counts on.
const Text copyingLine = "* Copying Menu Program      ";

// Passes every call to the real files and notes the block reads.
class CountingFiles : public DosFileSystem {
 public:
  // The requested count is noted before the call and the returned size after it, since the last
  // block of a file is usually shorter than what was asked for.
  Text readBytes(FileHandle file, int count) override {
    largestRequest = std::max(largestRequest, count);
    Text bytes = DosFileSystem::readBytes(file, count);
    readSizes.push_back(bytes.size());
    return bytes;
  }
  int largestRequest = 0;
  std::vector<std::size_t> readSizes;
};

// What one template size leads to. Copying stops at the first block of fewer than 128 bytes, so a
// size that divides evenly needs one more read, which comes back empty.
struct CopyCase {
  std::size_t templateSize;
  std::size_t reads;  // the last one short or empty
  std::size_t lastReadSize;
  int marks;
};
// GoogleTest finds this by name and argument type and prints the size in its messages instead of
// the struct's raw bytes.
void PrintTo(const CopyCase& given, std::ostream* out) { *out << given.templateSize << " bytes"; }


// The leading :: is needed: inside pickmate a plain testing means the project's own namespace.
class CopySizes : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopySizes, CopyEveryByteMarkEverySecondBlock) {
  const CopyCase& given = GetParam();
  testing::PhaseBenchOn<CountingFiles> bench;
  MemoryConsole& console = bench.console;
  CountingFiles& files = bench.files;
  Text original = randomBytes(given.templateSize, 7);
  bench.directory.write("#PK.COM", original);

  console.writeText(copyingLine);
  copyMenuProgram(bench.build);

  EXPECT_EQ(bench.directory.read("@CMENU.COM"), original);
  EXPECT_EQ(bench.directory.read("#PK.COM"), original);
  Text expectedLine = copyingLine + Text(given.marks, '\x0F');
  EXPECT_EQ(console.screen().rowText(1), expectedLine + Text(80 - expectedLine.size(), ' '));
  EXPECT_EQ(console.cursorColumn(), static_cast<int>(copyingLine.size()) + given.marks + 1) << "the line stays open";
  EXPECT_EQ(files.largestRequest, 128);
  ASSERT_EQ(files.readSizes.size(), given.reads);
  EXPECT_EQ(files.readSizes.back(), given.lastReadSize);
}

INSTANTIATE_TEST_SUITE_P(, CopySizes,
                         ::testing::Values(CopyCase{0, 1, 0, 0}, CopyCase{127, 1, 127, 0}, CopyCase{128, 2, 0, 1},
                                           CopyCase{384, 4, 0, 2}, CopyCase{4096, 33, 0, 16},
                                           CopyCase{5000, 40, 8, 20}),
                         [](const auto& info) { return "Bytes" + std::to_string(info.param.templateSize); });

TEST(MenuProgramCopy, KeepsTheTailOfALongerExistingCopy) {
  PhaseBench bench;
  Text original = randomBytes(5000, 1);
  Text earlier = randomBytes(6000, 2);
  bench.directory.write("#PK.COM", original);
  bench.directory.write("@CMENU.COM", earlier);

  copyMenuProgram(bench.build);

  Text copy = bench.directory.read("@CMENU.COM");
  ASSERT_EQ(copy.size(), 6000u);
  EXPECT_EQ(copy.substr(0, 5000), original);
  EXPECT_EQ(copy.substr(5000), earlier.substr(5000));
}

TEST(MenuProgramCopy, AnEmptyTemplateLeavesTheCopyAsItWas) {
  PhaseBench bench;
  bench.directory.write("#PK.COM", "");
  bench.directory.write("@CMENU.COM", "earlier build");

  copyMenuProgram(bench.build);

  EXPECT_EQ(bench.directory.read("@CMENU.COM"), "earlier build");
}

// The message closes the copying line, then the pause prompt waits for Enter.
void expectAbortScreen(const MemoryConsole& console, const std::string& fileName) {
  // No marks follow the heading, because the open fails before the first block is read.
  EXPECT_EQ(screenRow(console, 1), "* Copying Menu Program");
  EXPECT_EQ(screenRow(console, 2), "»»»═══» Unable to open file: " + fileName + ", abort!");
  EXPECT_EQ(screenRow(console, 3), "");
  EXPECT_EQ(screenRow(console, 4), testing::pausePrompt);
  EXPECT_EQ(console.keysLeft(), 0u) << "the Enter was taken by the pause prompt";
}

void copyAfterCopyingLine(PhaseBench& bench) {
  bench.console.writeText(copyingLine);
  bench.console.pressKeys({testing::key("x"), testing::key("Enter")});
  EXPECT_THROW(copyMenuProgram(bench.build), ProgramEnd);
}

TEST(MenuProgramCopy, AMissingTemplateEndsItAndIsNotCreated) {
  PhaseBench bench;
  copyAfterCopyingLine(bench);

  expectAbortScreen(bench.console, "#PK.COM");
  EXPECT_FALSE(bench.directory.exists("#PK.COM"));
  EXPECT_FALSE(bench.directory.exists("@CMENU.COM"));
}

// One of the two files read-only: the end names it, and neither file changes.
void expectReadOnlyEnd(const Text& templateBytes, const std::optional<Text>& earlierCopy, const Text& readOnlyName) {
  PhaseBench bench;
  bench.directory.write("#PK.COM", templateBytes);
  // Without an earlier copy the file is left out altogether, which lets the check below tell
  // whether the run created one.
  if (earlierCopy) bench.directory.write("@CMENU.COM", *earlierCopy);
  ReadOnlyFile readOnly(bench.directory.path() / readOnlyName);
  // Where the file can't be made read-only, the failure this test waits for wouldn't happen, so
  // the test is skipped rather than failed.
  if (!readOnly.failure().empty()) GTEST_SKIP() << readOnly.failure();

  copyAfterCopyingLine(bench);

  expectAbortScreen(bench.console, readOnlyName);
  EXPECT_EQ(bench.directory.read("#PK.COM"), templateBytes);
  if (earlierCopy) {
    EXPECT_EQ(bench.directory.read("@CMENU.COM"), *earlierCopy);
  } else {
    // A template that fails to open must not leave a new, empty menu program.
    EXPECT_FALSE(bench.directory.exists("@CMENU.COM"));
  }
}

TEST(MenuProgramCopy, AReadOnlyTemplateEndsItChangingNothing) {
  expectReadOnlyEnd("template", std::nullopt, "#PK.COM");
}

// Here the template opens and the copy fails. The 300 template bytes are longer than "kept", so
// even a single block written would change the earlier copy.
TEST(MenuProgramCopy, AReadOnlyCopyEndsTheProgramNamingTheCopy) {
  expectReadOnlyEnd(randomBytes(300, 3), "kept", "@CMENU.COM");
}

}  // namespace
}  // namespace pickmate
