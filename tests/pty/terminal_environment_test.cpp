// The builder on a real pseudo-terminal under the environments a Linux user
// may have: TERM unset or "dumb" (the plain line stream), NO_COLOR (no
// colour sequence), a locale that is not UTF-8 (ASCII stand-ins on the
// terminal, UTF-8 lines in the stream all the same).
#include <gtest/gtest.h>

#include <algorithm>

#include "failure.h"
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

TEST(TerminalEnvironment, NoTerminalTypeGivesPlainUtf8Lines) {
  const std::vector<std::vector<std::string>> environments = {
      {"TERM=dumb", "LANG=C.UTF-8"}, {"LANG=C.UTF-8"}, {"TERM=dumb", "LANG=C"}, {"TERM=dumb", "LC_ALL=POSIX"}};
  for (const auto& environment : environments) {
    SCOPED_TRACE(environment.size() == 1 ? "TERM unset" : environment[0] + " " + environment[1]);
    PtyTerminal pty;
    std::string shown = refusalRun(pty, environment);
    EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\a'), 0);
    EXPECT_NE(shown.find("╔════════════════════════╗  ╔═══"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\n»»»═══» " + refusal), std::string::npos) << shown;
  }
}

TEST(TerminalEnvironment, NoColourSetSendsNoColourSequence) {
  for (const char* noColour : {"NO_COLOR=1", "NO_COLOR="}) {
    SCOPED_TRACE(noColour);
    PtyTerminal pty;
    std::string shown = refusalRun(pty, {"TERM=xterm-256color", "LANG=C.UTF-8", "COLORTERM=truecolor", noColour});
    EXPECT_NE(shown.find("\x1b[1;24r"), std::string::npos) << "drawn as usual";
    for (const std::string& parameters : sgrParametersIn(shown)) EXPECT_EQ(parameters, "0") << "CSI " << parameters << " m";
    EXPECT_EQ(pty.row(1), "╔════════════════════════╗  ╔═══════════════════╗  ╔═════════════════════╗");
    EXPECT_TRUE(pty.cell(1, 1).defaultColours);
  }
  PtyTerminal coloured;
  std::string shown = refusalRun(coloured, {"TERM=xterm-256color", "LANG=C.UTF-8"});
  EXPECT_GT(sgrParametersIn(shown).size(), 1u) << "the same run without NO_COLOR has colours";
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
    EXPECT_EQ(pty.row(7), "???" "---? " + refusal);
  }
}

}  // namespace
}  // namespace pickmate::testing
