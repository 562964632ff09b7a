// The arguments of both programs on a real pseudo-terminal, with everything
// in place for a build: --help, --version and an unknown argument answer
// and end, and leave the directory and the terminal as they were.
#include <gtest/gtest.h>

#include "real_program.h"
#include "pty_terminal.h"
#include "scratch_directory.h"

namespace pickmate::testing {
namespace {

// Runs the builder or the options program once per table row, each time with its own scratch
// directory and its own pseudo-terminal. The directory tree and the terminal settings are recorded
// before the program starts and compared after it has ended, so both must be taken ahead of the
// start. In between, the exit status, the first screen row and the raw output are checked against
// the row's expectations.
struct ArgumentCase {
  const char* program;
  std::vector<std::string> arguments;
  int status;
  std::string firstLine;
};

TEST(CommandLine, AnswersAndEndsWithNothingTouched) {
  const std::string builder = PICKMATE_BUILDER_PATH, options = PICKMATE_OPTIONS_PATH;
  const ArgumentCase cases[] = {
      {"builder", {"--help"}, 0, "Usage: PFIX=@C builder [--batch] [--check [--werror]] [--follow-choices]"},
      {"builder", {"-h"}, 0, "Usage: PFIX=@C builder [--batch] [--check [--werror]] [--follow-choices]"},
      {"builder", {"--version"}, 0, "builder (Pickmate) 4.2"},
      {"builder", {"--bogus"}, 2, "builder: unknown argument '--bogus'; see 'builder --help'"},
      {"builder", {"--help", "x"}, 2, "builder: unknown argument 'x'; see 'builder --help'"},
      {"builder", {"\x1b[?7l"}, 2, "builder: unknown argument '?[?7l'; see 'builder --help'"},
      {"options", {"--help"}, 0, "Usage: options"},
      {"options", {"--version"}, 0, "options (Pickmate) 4.2"},
      {"options", {"-x"}, 2, "options: unknown argument '-x'; see 'options --help'"},
  };
  for (const auto& c : cases) {
    // The trace reads the first argument, so a case must have at least one.
    SCOPED_TRACE(std::string(c.program) + " " + c.arguments[0]);
    ScratchDirectory scratch;
    scratch.write("@CMENU.PCL", "TITLE=Office\r\nF01=Mail\r\n");
    scratch.write("#PK.COM", std::string(3000, 'p'));
    const FileTree before = snapshot(scratch.path());
    PtyTerminal pty;
    const termios settings = pty.settings();
    // The name is a plain character pointer; converting one side to std::string compares the text
    // and not the addresses.
    pty.start(c.program == std::string("builder") ? builder : options,
              {"PFIX=@C", "TERM=xterm-256color", "LANG=C.UTF-8"}, scratch.path(), c.arguments);

    EXPECT_EQ(pty.waitForExit(), c.status);
    pty.settle(50ms);
    EXPECT_EQ(pty.row(1), c.firstLine);
    // This also covers the case whose argument holds an escape byte: the message has to show
    // \x1b[?7l as ?[?7l, or the byte would be found here.
    EXPECT_EQ(pty.output().find('\x1b'), std::string::npos) << "no escape sequence at all";
    EXPECT_EQ(snapshot(scratch.path()), before);
    termios after = pty.settings();
    // termios has no equality operator, so the fields of interest are compared one by one.
    EXPECT_EQ(after.c_lflag, settings.c_lflag);
    EXPECT_EQ(after.c_iflag, settings.c_iflag);
    EXPECT_EQ(after.c_cc[VSUSP], settings.c_cc[VSUSP]);
  }
}

}  // namespace
}  // namespace pickmate::testing
