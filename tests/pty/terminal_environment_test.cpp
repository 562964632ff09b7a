// The builder on a real pseudo-terminal under the environments a Linux user
// may have: TERM unset or "dumb" (the plain line stream), NO_COLOR (no
// colour sequence), a locale that is not UTF-8 (ASCII stand-ins on the
// terminal, in its stream too; UTF-8 lines in a pipe all the same).
#include <gtest/gtest.h>

#include <algorithm>

#include "expected_texts.h"
#include "failure.h"
#include "menu_fixture.h"
#include "real_program.h"
#include "pty_terminal.h"
#include "scratch_directory.h"

namespace pickmate::testing {
namespace {

const std::string refusal = "You must Set Options from the Utility Sub-Menu First!";

// The parameters of every SGR sequence (CSI ... m) in the bytes.
std::vector<std::string> sgrParametersIn(const std::string& bytes) {
  std::vector<std::string> found;
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
    if (end < bytes.size() && bytes[end] == 'm') found.push_back(bytes.substr(at + 2, end - at - 2));
  }
  return found;
}

// Without PFIX the builder shows its banner and a refusal, then waits for Enter.
std::string refusalRun(PtyTerminal& pty, const std::vector<std::string>& environment) {
  ScratchDirectory scratch;
  pty.start(PICKMATE_BUILDER_PATH, environment, scratch.path());
  EXPECT_TRUE(pty.waitForText(refusal)) << pty.output();
  pty.settle(100ms);
  std::string shown = pty.output();
  pty.send("\r");
  EXPECT_EQ(pty.waitForExit(), exitStatus::doneWithErrors);
  return shown;
}

struct StreamCase {
  std::vector<std::string> environment;
  std::string bannerTop;  // the banner's first line, as the stream writes it
};

// The line stream takes the terminal's character set, as the locale names it.
TEST(TerminalEnvironment, NoTerminalTypeGivesLinesInItsCharset) {
  const std::string utf8Top = "╔════════════════════════╗  ╔═══";
  const std::string asciiTop = "+------------------------+  +---";
  const StreamCase cases[] = {{{"TERM=dumb", "LANG=C.UTF-8"}, utf8Top},
                              {{"LANG=C.UTF-8"}, utf8Top},
                              {{"TERM=dumb", "LANG=C"}, asciiTop},
                              {{"TERM=dumb", "LC_ALL=POSIX"}, asciiTop}};
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.environment));
    PtyTerminal pty;
    std::string shown = refusalRun(pty, c.environment);
    EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\a'), 0);
    EXPECT_NE(shown.find(c.bannerTop), std::string::npos) << shown;
    EXPECT_NE(shown.find("\n" + std::string(c.bannerTop == utf8Top ? "»»»═══» " : ">>>---> ") + refusal),
              std::string::npos)
        << shown;
  }
}

// A file or a pipe is read later, anywhere: it gets UTF-8 whatever the locale.
TEST(TerminalEnvironment, APipeGetsUtf8WhateverTheLocale) {
  ScratchDirectory scratch;
  ProgramRequest request = builderRequest(scratch.path(), "", "\r");
  request.environment = {"TERM=xterm", "LANG=C", "LC_ALL=POSIX"};
  ProgramResult run = runRealProgram(request);
  EXPECT_EQ(run.status, exitStatus::doneWithErrors);
  EXPECT_TRUE(run.output.starts_with("╔════════════════════════╗  ╔═══")) << run.output;
  EXPECT_NE(run.output.find("\n»»»═══» " + refusal), std::string::npos) << run.output;
}

// Without colour the attributes that colour alone told apart are told apart
// by bold and reverse video, as on a monochrome display.
TEST(TerminalEnvironment, NoColourGivesBoldAndReverseNotColour) {
  for (const char* noColour : {"NO_COLOR=1", "NO_COLOR="}) {
    SCOPED_TRACE(noColour);
    PtyTerminal pty;
    std::string shown = refusalRun(pty, {"TERM=xterm-256color", "LANG=C.UTF-8", "COLORTERM=truecolor", noColour});
    EXPECT_NE(shown.find("\x1b[1;24r"), std::string::npos) << "drawn as usual";
    for (const std::string& parameters : sgrParametersIn(shown)) {
      EXPECT_TRUE(parameters == "0" || parameters == "0;1") << "CSI " << parameters << " m";
    }
    EXPECT_EQ(pty.row(1), "╔════════════════════════╗  ╔═══════════════════╗  ╔═════════════════════╗");
    EXPECT_TRUE(pty.cell(1, 1).defaultColours);
    EXPECT_FALSE(pty.cell(1, 1).bold);
    EXPECT_TRUE(pty.cell(2, 2).defaultColours);
    EXPECT_TRUE(pty.cell(2, 2).bold) << "the light magenta banner text";
  }
  PtyTerminal coloured;
  std::string shown = refusalRun(coloured, {"TERM=xterm-256color", "LANG=C.UTF-8"});
  EXPECT_GT(sgrParametersIn(shown).size(), 1u) << "the same run without NO_COLOR has colours";
  EXPECT_FALSE(coloured.cell(2, 2).bold);
}

TEST(TerminalEnvironment, ANonUtf8LocaleGetsAsciiStandIns) {
  for (const std::vector<std::string>& environment :
       {std::vector<std::string>{"TERM=xterm", "LANG=C"}, {"TERM=xterm", "LANG=C.UTF-8", "LC_ALL=POSIX"},
        {"TERM=xterm", "LANG=C.UTF-8", "LC_CTYPE=C"}}) {
    SCOPED_TRACE(environment.back());
    PtyTerminal pty;
    std::string shown = refusalRun(pty, environment);
    EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; }))
        << "no byte beyond ASCII";
    EXPECT_EQ(pty.row(1), "+------------------------+  +-------------------+  +---------------------+");
    EXPECT_EQ(pty.row(2), "|### Pickmate Builder ###|  |### Version 4.2 ###|  |### Brannockwhite ###|");
    EXPECT_EQ(pty.row(7), ">>>---> " + refusal);
  }
}

// The whole build, progress bars and all: no glyph becomes a "?".
TEST(TerminalEnvironment, ANonUtf8BuildShowsNoQuestionMark) {
  for (const char* locale : {"LANG=C", "LC_ALL=POSIX"}) {
    SCOPED_TRACE(locale);
    ScratchDirectory scratch;
    scratch.write("#PK.COM", smallTemplate());
    scratch.write("@CMENU.PCL", smallDefinition);
    PtyTerminal pty;
    pty.start(PICKMATE_BUILDER_PATH, {"TERM=xterm", "PFIX=@C", locale}, scratch.path());
    ASSERT_TRUE(pty.waitForText(pausePrompt)) << pty.screenText();
    pty.settle(100ms);
    const std::string screen = pty.screenText();
    EXPECT_EQ(screen.find('?'), std::string::npos) << screen;
    const std::size_t copying = screen.find("* Copying Menu Program      #");
    EXPECT_NE(copying, std::string::npos) << screen;
    EXPECT_NE(screen.find("* Generating Batch Files    #"), std::string::npos) << screen;
    pty.send("\r");
    EXPECT_EQ(pty.waitForExit(), 0);
  }
}

}  // namespace
}  // namespace pickmate::testing
