// Hostile definition files, prefixes and directory entries through the real
// builder and options programs: each run ends by itself, well inside its
// timeout, with the exit status and the outcome the programs define for it,
// and nothing appears outside the menu directory.
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>


#include "case_name.h"
#include "expected_texts.h"
#include "failure.h"
#include "menu_fixture.h"
#include "real_program.h"
#include "random_bytes.h"
#include "scratch_directory.h"
#include "screen_text.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;
using testing::builderRequest;
using testing::optionsRequest;
using testing::pausePrompt;
using testing::programDeadline;
using testing::ProgramRequest;
using testing::ProgramResult;
using testing::randomBytes;
using testing::runRealProgram;
using testing::ScratchDirectory;

std::string repeatedText(const std::string& piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// The menu directory lies inside the scratch folder, so a write outside it shows.
struct MenuDirectory {
  ScratchDirectory scratch;
  fs::path menu = scratch.path() / "menu";
  MenuDirectory() {
    fs::create_directory(menu);
    testing::writeFile(menu / "#PK.COM", testing::smallTemplate());
  }
  testing::FileTree outside() const {
    testing::FileTree all = testing::snapshot(scratch.path());
    std::erase_if(all, [](const auto& file) { return file.first.starts_with("menu/"); });
    return all;
  }
};

struct HostileDefinition {
  const char* what;
  std::string definition;
  std::string keys;
  bool completes;  // else the run ends at a syntax question when the keys run out or Q is typed
  int status;
  const char* summary = nullptr;  // the summary's error line, where the count is known
};
void PrintTo(const HostileDefinition& given, std::ostream* out) { *out << given.what; }


std::vector<HostileDefinition> hostileDefinitions() {
  const std::string answers = std::string(20000, 'C') + "\r";
  return {
      {"binary garbage", randomBytes(64 * 1024, 1), answers, true, exitStatus::doneWithErrors},
      // The literal ends at its first NUL, so F01 is "a" and 3000 NULs: a
      // line cut, and 29 NULs that reach the placeholder, each a "?" there
      // and an error.
      {"NULs in keys, values", "F01=a\0b\r\nTIT\0LE=x\r\n" + std::string(3000, '\0') + "\r\nF02=\0\r\n", answers,
       true, exitStatus::doneWithErrors, "Errors: 30 "},
      {"100,000-character line", "F01=" + std::string(100000, 'x') + "\r\nF02=after\r\n", answers, true,
       exitStatus::doneWithErrors, "Errors: 1 "},
      {"CR-only line ends", "F01=one\rF02=two\rF03F01=three\r", "\r", true, exitStatus::jobDone, "Errors: 0 "},
      {"LF-only line ends", repeatedText("F01=one\n", 2000), answers, true, exitStatus::jobDone, "Errors: 0 "},
      {"Ctrl-Z as first byte", "\x1A" "F01=never read\r\n", "\r", true, exitStatus::jobDone, "Errors: 0 "},
      {"10,000 syntax errors, C", repeatedText("X\r\n", 10000) + "F01=still read\r\n", answers, true,
       exitStatus::doneWithErrors, "Errors: 10000 "},
      {"syntax error, Q", "F01=a\r\nHEAD1\r\nF02=b\r\n", "Q", false, exitStatus::doneWithErrors},
      {"keys out at question", "HEAD1\r\n", "", false, exitStatus::interrupted},
      {"escapes in the echo", "F01=\x1b[2J\x1b]0;title\x07\x9b" "31m\r\n\x0c\x0b\x1c\x1d\x1e\x1f\r\n",
       answers, true, exitStatus::doneWithErrors, "Errors: 4 "},
  };
}

class HostileDefinitionRun : public ::testing::TestWithParam<HostileDefinition> {};

TEST_P(HostileDefinitionRun, EndsByItself) {
  const HostileDefinition& hostile = GetParam();
  MenuDirectory directory;
  testing::writeFile(directory.menu / "@CMENU.PCL", hostile.definition);
  const testing::FileTree outsideBefore = directory.outside();

  ProgramResult run = runRealProgram(builderRequest(directory.menu, "@C", hostile.keys));

  ASSERT_FALSE(run.timedOut) << "hung after " << run.took.count() << " ms";
  ASSERT_EQ(run.status, hostile.status) << run.output.substr(0, 2000);
  EXPECT_EQ(run.errors.find("ERROR: AddressSanitizer"), std::string::npos);
  EXPECT_EQ(run.errors.find("runtime error"), std::string::npos) << "undefined behaviour reported";
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << "no byte of the file reaches the output as a control";
  EXPECT_EQ(run.output.find("Error "), std::string::npos) << "no unexpected failure";
  if (hostile.completes) {
    EXPECT_EQ(run.lastLine(), pausePrompt);
    if (hostile.summary) {
      EXPECT_NE(run.output.find(std::string("\n") + hostile.summary + "\n"), std::string::npos);
    }
    EXPECT_EQ(testing::readFile(directory.menu / "@CMENU.COM").size(), testing::smallTemplateSize + 0u);
  } else {
    EXPECT_EQ(run.lastLine(), "»»»═══» Enter 'Q' to quit, 'C' to continue?");
    EXPECT_FALSE(fs::exists(directory.menu / "@CMENU.COM")) << "nothing written before the build";
  }
  EXPECT_EQ(directory.outside(), outsideBefore);
}

INSTANTIATE_TEST_SUITE_P(, HostileDefinitionRun, ::testing::ValuesIn(hostileDefinitions()), testing::CaseNameOfWhat());

// Every byte 0-31 and 127 but the line ends and Ctrl-Z, in choice texts of a
// UTF-8 file, and a "←", which is 0x1B (ESC) in code page 437: in an Echo
// line the console would take them as commands (ANSI.SYS even lets an ESC
// redefine keys). Each is a "?" in the placeholder and an error of its
// definition line.
TEST(HostileDefinition, ChoiceControlBytesBecomeQuestionMarks) {
  std::vector<std::string> texts = {"Back \xE2\x86\x90 here", ""};
  for (int byte = 0; byte < 32; ++byte) {
    if (byte == '\r' || byte == '\n' || byte == 0x1A) continue;
    if (texts.back().size() == 20) texts.push_back("");
    texts.back() += static_cast<char>(byte);
  }
  texts.back() += '\x7F';
  std::string definition;
  for (std::size_t i = 0; i < texts.size(); ++i) definition += "F0" + std::to_string(i + 1) + "=" + texts[i] + "\r\n";
  MenuDirectory directory;
  testing::writeFile(directory.menu / "@CMENU.PCL", definition);

  ProgramResult run = runRealProgram(builderRequest(directory.menu, "@C", "\r"));

  ASSERT_EQ(run.status, exitStatus::doneWithErrors) << run.output;
  EXPECT_NE(run.output.find("Errors: 31 "), std::string::npos) << "30 control bytes and one ESC: " << run.output;
  EXPECT_NE(run.errors.find("@CMENU.PCL:1:10: error: control character 27 in the text of main-menu choice F1: the "
                            "menu shows \"\u2190\", a placeholder \"?\"\n"),
            std::string::npos)
      << "listed at its place in the definition, the line to mend: " << run.errors;
  texts[0] = "Back ? here";
  for (std::size_t i = 1; i < texts.size(); ++i) texts[i] = std::string(texts[i].size(), '?');
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::string name = "@C0" + std::to_string(i + 1) + ".BAT";
    std::string batch = testing::readFile(directory.menu / name);
    std::string label = testing::cp437("Echo ║ F" + std::to_string(i + 1) + "  ║  ") + texts[i] + "\r\n";
    EXPECT_NE(batch.find(label), std::string::npos) << name;
    for (unsigned char byte : batch) {
      EXPECT_TRUE((byte >= 32 && byte != 127) || byte == '\r' || byte == '\n' || byte == 0x1A)
          << name << " holds byte " << int(byte);
    }
  }
}

// The first 255 characters are the line; the rest, up to the line end, is dropped.
TEST(HostileDefinition, TheTailOfALongCommentIsNoStatement) {
  MenuDirectory directory;
  testing::writeFile(directory.menu / "@CMENU.PCL", "* " + std::string(300, '-') + "F01=Oops\r\nF02=Two\r\n");
  ProgramResult run = runRealProgram(builderRequest(directory.menu, "@C", "\r"));
  ASSERT_EQ(run.status, exitStatus::jobDone) << run.output;
  EXPECT_FALSE(fs::exists(directory.menu / "@C01.BAT"));
  EXPECT_TRUE(fs::exists(directory.menu / "@C02.BAT"));
  EXPECT_NE(run.output.find("F02=Two"), std::string::npos) << "the next line is echoed: " << run.output;
  EXPECT_EQ(run.output.find("Oops"), std::string::npos) << "not even echoed";
}

TEST(HostileDefinition, TenMegabytesEchoedInSmallMemory) {
  MenuDirectory directory;
  const std::string line = "F01=" + std::string(70, 'w') + "\r\n";
  testing::writeFile(directory.menu / "@CMENU.PCL", repeatedText(line, 10 * 1024 * 1024 / line.size()));
  testing::writeFile(directory.menu / "@AMENU.PCL", line);

  auto measured = [&](const std::string& prefix, std::chrono::milliseconds timeout) {
    ProgramRequest request = builderRequest(directory.menu, prefix, "\r", timeout);
    request.measureMemoryAt = pausePrompt;
    return runRealProgram(request);
  };
  // How fast, tools/benchmarks/test_figures.sh reports from the figure it records.
  ProgramResult big = measured("@C", 5 * programDeadline);
  ProgramResult small = measured("@A", programDeadline);

  ASSERT_EQ(big.status, 0) << big.lastLine();
  EXPECT_EQ(big.lastLine(), pausePrompt);
  EXPECT_GT(big.output.size(), 10'000'000u) << "every line echoed";
  RecordProperty("tenMegabyteMilliseconds", static_cast<int>(big.took.count()));
  // The echo goes out as it is made: the run holds no copy of the whole output.
  EXPECT_LT(big.peakMemoryKilobytes - small.peakMemoryKilobytes, 4 * 1024)
      << big.peakMemoryKilobytes << " kB against " << small.peakMemoryKilobytes << " kB";
}

// A check lists a hundred warnings of a kind and counts the rest, and a
// build without a screen sends out each error as found: neither holds the
// list, so neither grows with it.
TEST(HostileDefinition, LongListsTakeSmallMemory) {
  struct Case {
    const char* what;
    std::string line;
    std::vector<std::string> arguments;
    std::size_t mostListLines;  // a line per error of a build; a hundred of a kind of warning
  };
  const Case cases[] = {
      {"a check of a choice given again and again", "F01=Letters\r\n", {"--check", "--follow-choices"}, 102},
      {"a build of a syntax error on every line", "F11=Nothing\r\n", {"--batch", "--follow-choices"},
       10 * 1024 * 1024 / 13 + 1},
  };
  for (const Case& given : cases) {
    SCOPED_TRACE(given.what);
    MenuDirectory directory;
    // The smaller one runs long enough for its peak to be seen.
    testing::writeFile(directory.menu / "@CMENU.PCL", repeatedText(given.line, 10 * 1024 * 1024 / given.line.size()));
    testing::writeFile(directory.menu / "@AMENU.PCL", repeatedText(given.line, 1024 * 1024 / given.line.size()));
    auto measured = [&](const std::string& prefix) {
      ProgramRequest request = builderRequest(directory.menu, prefix, "", 5 * programDeadline);
      request.watchMemory = true;
      return runRealProgram(request, given.arguments);
    };
    ProgramResult big = measured("@C");
    ProgramResult small = measured("@A");

    ASSERT_FALSE(big.timedOut);
    EXPECT_LE(static_cast<std::size_t>(std::count(big.errors.begin(), big.errors.end(), '\n')), given.mostListLines);
    EXPECT_LT(big.peakMemoryKilobytes - small.peakMemoryKilobytes, 8 * 1024)
        << big.peakMemoryKilobytes << " kB against " << small.peakMemoryKilobytes << " kB for a tenth of it";
  }
}

// --- prefixes ---

struct HostilePrefix {
  const char* what;
  std::string prefix;
  bool definitionThere;  // a definition file of that prefix is laid out
};
void PrintTo(const HostilePrefix& given, std::ostream* out) { *out << given.what; }


std::vector<HostilePrefix> hostilePrefixes() {
  return {
      {"200 characters", "@" + std::string(199, 'C'), true},
      {"too long for a name", "@" + std::string(250, 'C'), false},
      {"a path upwards", "../@C", false},
      {"an absolute path", "/tmp/@C", false},
      {"a slash as its letter", "@C/", false},
      {"blanks", " @ C ", true},
      {"control bytes", "@\x01\x1b", true},
      {"a redirection", "@C>X", true},
      {"three letters", "@ABC", true},
  };
}

class HostilePrefixRun : public ::testing::TestWithParam<HostilePrefix> {};

TEST_P(HostilePrefixRun, StaysInTheFolder) {
  const HostilePrefix& hostile = GetParam();
  MenuDirectory directory;
  if (hostile.definitionThere) testing::writeFile(directory.menu / (hostile.prefix + "MENU.PCL"), testing::smallDefinition);
  // What the prefix would reach if it were taken as a path.
  testing::writeFile(directory.scratch.path() / "@CMENU.PCL", testing::smallDefinition);
  testing::writeFile(directory.scratch.path() / "#PK.COM", testing::smallTemplate());
  const testing::FileTree outsideBefore = directory.outside();

  const testing::FileTree menuBefore = testing::snapshot(directory.menu);

  ProgramResult run = runRealProgram(builderRequest(directory.menu, hostile.prefix, "\r"));

  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.status, exitStatus::doneWithErrors) << run.output;
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
  EXPECT_EQ(run.lastLine(), pausePrompt);
  std::vector<std::string> lines = run.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "»»»═══» PFIX must be @ and one letter A-Z, for example PFIX=@C"),
            lines.end())
      << run.output;
  EXPECT_EQ(run.output.find("* Opening Menu Input File"), std::string::npos) << "refused before any file is opened";
  EXPECT_EQ(testing::snapshot(directory.menu), menuBefore);
  EXPECT_EQ(directory.outside(), outsideBefore);
}

INSTANTIATE_TEST_SUITE_P(, HostilePrefixRun, ::testing::ValuesIn(hostilePrefixes()), testing::CaseNameOfWhat());

// Options: a prefix answer holding a path, a redirection or a second letter
// is asked again; the one letter that follows is what the files get.
TEST(HostilePrefix, APathOrRedirectionAnswerIsAskedAgain) {
  MenuDirectory directory;
  const testing::FileTree outsideBefore = directory.outside();
  ProgramResult run = runRealProgram(optionsRequest(directory.menu, "EDLIN\rA/../../X\r\rA>X\r\rAB\r\rC\r"));
  ASSERT_EQ(run.status, exitStatus::jobDone) << run.output;
  for (const char* refused : {"A/../../X", "A>X", "AB"}) {
    EXPECT_NE(run.output.find(std::string("»»»═══» Invalid Prefix Letter: ") + refused + "\n"), std::string::npos) << refused;
  }
  EXPECT_NE(testing::readFile(directory.menu / "#OPT.BAT").find("Set PFIX=@C\r\n"), std::string::npos);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory.menu)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"#OPT.BAT", "#PK.COM", "@CCANCEL.BAT"}));
  EXPECT_EQ(directory.outside(), outsideBefore);
}

// The editor answer goes into Set and Echo lines: one that would redirect,
// pipe or expand a variable is asked again, and only the harmless one is written.
TEST(HostileEditor, ARedirectingEditorIsAskedAgain) {
  MenuDirectory directory;
  ProgramResult run = runRealProgram(optionsRequest(directory.menu, "EDIT >NUL|DEL *.*\r\rVI %PATH%\r\rEDLIN\rC\r"));
  ASSERT_EQ(run.status, exitStatus::jobDone) << run.output;
  EXPECT_NE(run.output.find("»»»═══» An editor command cannot hold < > | or %\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("»»»═══» Invalid Editor Command: VI %PATH%\n"), std::string::npos) << run.output;
  std::string options = testing::readFile(directory.menu / "#OPT.BAT");
  EXPECT_NE(options.find("Set EDTR=EDLIN\r\n"), std::string::npos);
  EXPECT_EQ(options.find("DEL"), std::string::npos);
  EXPECT_EQ(options.find('|'), std::string::npos);
  EXPECT_EQ(options.find('%'), std::string::npos);
}

// --- directory entries that are not plain files ---

struct HostileEntry {
  const char* what;
  std::function<void(const fs::path& menu, const fs::path& outside)> layOut;
  std::string expectedLine;
  int status = exitStatus::doneWithErrors;
};
void PrintTo(const HostileEntry& given, std::ostream* out) { *out << given.what; }


std::vector<HostileEntry> hostileEntries() {
  const std::string unable = "»»»═══» Unable to open file: ";
  auto replace = [](const fs::path& path) { fs::remove(path); };
  return {
      {"template is a folder",
       [=](const fs::path& menu, const fs::path&) {
         replace(menu / "#PK.COM");
         fs::create_directory(menu / "#PK.COM");
       },
       unable + "#PK.COM, abort!"},
      {"template is a FIFO",
       [=](const fs::path& menu, const fs::path&) {
         replace(menu / "#PK.COM");
         mkfifo((menu / "#PK.COM").c_str(), 0666);
       },
       unable + "#PK.COM, abort!"},
      // Refused like any device: the open checks for a regular file before reading a byte.
      {"definition links /dev/zero",
       [](const fs::path& menu, const fs::path&) {
         fs::remove(menu / "@CMENU.PCL");
         fs::create_symlink("/dev/zero", menu / "@CMENU.PCL");
       },
       unable + "@CMENU.PCL, abort!"},
      {"definition is a FIFO",
       [](const fs::path& menu, const fs::path&) {
         fs::remove(menu / "@CMENU.PCL");
         mkfifo((menu / "@CMENU.PCL").c_str(), 0666);
       },
       unable + "@CMENU.PCL, abort!"},
      {"menu program: symlink out",
       [](const fs::path& menu, const fs::path& outside) {
         testing::writeFile(outside / "VICTIM.COM", "not yours");
         fs::create_symlink(outside / "VICTIM.COM", menu / "@CMENU.COM");
       },
       unable + "@CMENU.COM, abort!"},
      {"menu program: dangling out",
       [](const fs::path& menu, const fs::path& outside) {
         fs::create_symlink(outside / "NEW.COM", menu / "@CMENU.COM");
       },
       unable + "@CMENU.COM, abort!"},
      // A second link to a file outside would carry the copy out there.
      {"menu program: hard link out",
       [](const fs::path& menu, const fs::path& outside) {
         testing::writeFile(outside / "VICTIM.COM", "not yours");
         fs::create_hard_link(outside / "VICTIM.COM", menu / "@CMENU.COM");
       },
       unable + "@CMENU.COM, abort!"},
      // Only ever read, as any user's batch file is.
      {"batch file: hard link out",
       [](const fs::path& menu, const fs::path& outside) {
         testing::writeFile(outside / "VICTIM.BAT", "not yours");
         fs::create_hard_link(outside / "VICTIM.BAT", menu / "@C01.BAT");
       },
       pausePrompt, exitStatus::jobDone},
      // Never read, so its file outside is not told apart from a missing
      // one: kept and counted, as the dangling link below is.
      {"batch file: symlink out",
       [](const fs::path& menu, const fs::path& outside) {
         testing::writeFile(outside / "VICTIM.BAT", "not yours");
         fs::create_symlink(outside / "VICTIM.BAT", menu / "@C01.BAT");
       },
       "»»»═══» Unable to read file: @C01.BAT, kept as it is"},
      // The name is taken, by something that cannot be read: kept, and counted.
      {"batch file: dangling out",
       [](const fs::path& menu, const fs::path& outside) {
         fs::create_symlink(outside / "NEW.BAT", menu / "@C01.BAT");
       },
       "»»»═══» Unable to read file: @C01.BAT, kept as it is"},
  };
}

class HostileEntryRun : public ::testing::TestWithParam<HostileEntry> {};

TEST_P(HostileEntryRun, EndsCleanly) {
  const HostileEntry& hostile = GetParam();
  MenuDirectory directory;
  testing::writeFile(directory.menu / "@CMENU.PCL", testing::smallDefinition);
  hostile.layOut(directory.menu, directory.scratch.path());
  const testing::FileTree outsideBefore = directory.outside();

  ProgramResult run = runRealProgram(builderRequest(directory.menu, "@C", "\r"));

  ASSERT_FALSE(run.timedOut) << "hung";
  ASSERT_EQ(run.status, hostile.status) << run.output;
  std::vector<std::string> lines = run.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), hostile.expectedLine), lines.end()) << run.output;
  EXPECT_EQ(run.lastLine(), pausePrompt);
  EXPECT_EQ(directory.outside(), outsideBefore);
  EXPECT_FALSE(fs::exists(directory.scratch.path() / "NEW.COM"));
  EXPECT_FALSE(fs::exists(directory.scratch.path() / "NEW.BAT"));
}

INSTANTIATE_TEST_SUITE_P(, HostileEntryRun, ::testing::ValuesIn(hostileEntries()), testing::CaseNameOfWhat());

// Each new file would replace the entry; a link to a file outside is
// refused instead, with its name, and the file outside keeps every byte.
TEST(HostileEntry, ALinkToOutsideIsRefusedByName) {
  struct Case {
    const char* name;
    bool hard;
  };
  for (const Case& given : {Case{"#OPT.BAT", false}, Case{"#OPT.BAT", true}, Case{"@CCANCEL.BAT", false},
                            Case{"@CCANCEL.BAT", true}}) {
    SCOPED_TRACE(std::string(given.name) + (given.hard ? " hard link" : " symlink"));
    MenuDirectory directory;
    const fs::path victim = directory.scratch.path() / "VICTIM.BAT";
    testing::writeFile(victim, "not yours");
    if (given.hard) fs::create_hard_link(victim, directory.menu / given.name);
    else fs::create_symlink(victim, directory.menu / given.name);

    ProgramResult run = runRealProgram(optionsRequest(directory.menu, "EDLIN\rC\r"));

    ASSERT_EQ(run.status, exitStatus::doneWithErrors) << run.output;
    EXPECT_EQ(run.lastLine(), std::string("»»»════» Error generating ") + given.name + " file!");
    EXPECT_EQ(testing::readFile(victim), "not yours");
    EXPECT_EQ(fs::hard_link_count(victim), given.hard ? 2u : 1u);
    if (std::string(given.name) == "#OPT.BAT") {
      EXPECT_FALSE(fs::exists(directory.menu / "@CCANCEL.BAT"));
    }
  }
}

}  // namespace
}  // namespace pickmate
