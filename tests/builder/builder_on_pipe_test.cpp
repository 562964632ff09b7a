// The real builder driven the way a script drives it: keys on a pipe, the
// screen read back from a file as plain UTF-8 lines.
#include <gtest/gtest.h>

#include "expected_texts.h"
#include "failure.h"
#include "real_program.h"
#include "scratch_directory.h"

namespace pickmate::testing {
namespace {

// The complete output of a refused run, compared as a whole, so a stray cursor sequence or an
// extra line before or after it fails the test. Each row, the pause prompt included, ends in a
// newline.
const std::string refusalScreen = builderBanner[0] + "\n" + builderBanner[1] + "\n" + builderBanner[2] + "\n" +
                                  "\n"
                                  "* Obtaining Prefix from Environment . . .\n"
                                  "\n"
                                  "»»»═══» You must Set Options from the Utility Sub-Menu First!\n"
                                  "\n" +
                                  pausePrompt + "\n";

// Newline is the one control byte allowed. The cast matters where char is signed: the bytes of "»"
// would otherwise be negative, fall below 32 and be taken for control bytes.
bool holdsControlBytes(const std::string& output) {
  for (char byte : output) {
    auto value = static_cast<unsigned char>(byte);
    if ((value < 32 && value != '\n') || value == 127) return true;
  }
  return false;
}

TEST(BuilderOnPipe, KeysFromAPipeAndPlainLinesOut) {
  struct Case {
    const char* name;
    // Raw bytes as a terminal would send them: "\x1bOP" is F1 and "\x1b[A" the up arrow. An empty
    // string is a pipe that ends at once.
    std::string keys;
  };
  const Case cases[] = {
      {"Enter ends the pause", "\r"},
      {"LF counts as Enter", "\n"},
      {"function keys before Enter are ignored", "\x1bOP\x1b[A x\r"},
      {"input that ends before Enter ends the program", ""},
      {"input that ends with other keys ends the program", "\x1b[15~q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory scratch;
    // A terminal named, yet the output is a file: plain lines all the same.
    ProgramRequest request = builderRequest(scratch.path(), "", c.keys);
    // Naming a terminal must not switch on colours or cursor movement; what decides is that the
    // output is a file.
    request.environment.push_back("TERM=xterm-256color");
    ProgramResult run = runRealProgram(request);
    EXPECT_EQ(run.status, exitStatus::doneWithErrors) << "refused, however the pause ends";
    EXPECT_EQ(run.output, refusalScreen);
    EXPECT_FALSE(holdsControlBytes(run.output));
  }
}

TEST(BuilderOnPipe, EchoedDefinitionLinesStayPlainText) {
  ScratchDirectory scratch;
  // The first line is a comment and is echoed as it is. The second holds an escape sequence that
  // would clear a real terminal, then a bell byte; the echo must show the escape as "←" and leave
  // the bell out.
  scratch.write("@CMENU.PCL", "* one\r\n\x1b[2J\x07\r\n");
  // The "c" answers the question after the syntax error, so the build goes on until it misses the
  // template. The input then ends, which must end the program as well.
  ProgramResult run = runRealProgram(builderRequest(scratch.path(), "@C", "c"));
  EXPECT_EQ(run.status, exitStatus::doneWithErrors) << "the folder holds no menu program template";
  EXPECT_FALSE(holdsControlBytes(run.output));
  EXPECT_NE(run.output.find("\n* one\n←[2J\n»»»═══» Syntax Error: ←[2J\n»»»═══» Enter 'Q' to quit, 'C' to continue?\n"),
            std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace pickmate::testing
