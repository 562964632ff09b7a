// pickmate preview on terminals as users have them, read by libvterm: 80x24
// and smaller, the exit key from anywhere, Ctrl-C handed to the menu, the
// endings by signal, NO_COLOR, a locale without UTF-8, and no terminal at all.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "example_menu.h"
#include "menu_preview.h"
#include "pty_terminal.h"
#include "real_program.h"

namespace pickmate::testing {
namespace {

constexpr const char* mainMenuHint = "Esc Exit to DOS";
constexpr const char* subMenuHint = "Esc Main Menu";
constexpr const char* exitHint = "Ctrl-] ends the preview";
const std::string exitKey = "\x1d";  // Ctrl-]
const std::string f3 = "\x1bOR";

void startPreview(PtyTerminal& terminal, const ExampleMenu& example, std::vector<std::string> environment = {}) {
  environment.insert(environment.end(), {"TERM=xterm-256color", "HOME=" + example.folder().string(), "TZ=UTC"});
  if (std::none_of(environment.begin(), environment.end(), [](const std::string& e) { return e.starts_with("LANG="); })) {
    environment.push_back("LANG=C.UTF-8");
  }
  terminal.start(PICKMATE_PROGRAM_PATH, environment, example.folder(), {"preview", "C"});
}

// The preview of the example, at the Accounts sub-menu.
void startInSubMenu(PtyTerminal& terminal, const ExampleMenu& example) {
  startPreview(terminal, example);
  ASSERT_TRUE(terminal.waitForText(mainMenuHint)) << terminal.screenText();
  terminal.send(f3);
  ASSERT_TRUE(terminal.waitForText(subMenuHint)) << terminal.screenText();
}

// The preview ended: the terminal as the shell left it, and nothing of the PC's screen on it.
void expectCleanTerminal(const PtyTerminal& terminal) {
  const termios settings = terminal.settings();
  EXPECT_TRUE(settings.c_lflag & ECHO);
  EXPECT_TRUE(settings.c_lflag & ICANON);
  EXPECT_TRUE(settings.c_lflag & ISIG);
  EXPECT_TRUE(terminal.cursorVisible());
  EXPECT_EQ(terminal.screenText().find_first_not_of(" \n"), std::string::npos) << terminal.screenText();
  EXPECT_EQ(terminal.cursorRow(), 1);
  EXPECT_EQ(terminal.cursorColumn(), 1);
  // No mouse reports asked for any more: the last mouse mode sent switches them off.
  const std::string& output = terminal.output();
  EXPECT_LT(output.rfind("\x1b[?1003h"), output.rfind("\x1b[?1003l")) << "mouse reports left on";
}

// The parameters of the SGR sequences (CSI ... m) that set a colour: 30 to 49, 90 to 107.
std::string colourParameters(const std::string& bytes) {
  std::string found;
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
    if (end >= bytes.size() || bytes[end] != 'm') continue;
    std::string parameters = bytes.substr(at + 2, end - at - 2) + ";";
    for (std::size_t from = 0, to; (to = parameters.find(';', from)) != std::string::npos; from = to + 1) {
      const int value = std::atoi(parameters.substr(from, to - from).c_str());
      if ((value >= 30 && value <= 49) || (value >= 90 && value <= 107)) found += std::to_string(value) + " ";
    }
  }
  return found;
}

// The example with its definition changed before the build.
void rebuild(const ExampleMenu& example, const std::string& from, const std::string& to) {
  std::string definition = readFile(example.folder() / "@CMENU.PCL");
  const std::size_t at = definition.find(from);
  ASSERT_NE(at, std::string::npos);
  definition.replace(at, from.size(), to);
  writeFile(example.folder() / "@CMENU.PCL", definition);
  const ProgramResult built = runRealProgram(builderRequest(example.folder(), "@C", "\r"));
  ASSERT_EQ(built.status, 0) << built.output;
}

TEST(PreviewOnTerminal, TheExitKeyIsShownAtTheStartUntilAKey) {
  ExampleMenu example;
  PtyTerminal terminal;
  startPreview(terminal, example);
  ASSERT_TRUE(terminal.waitForText(mainMenuHint)) << terminal.screenText();
  EXPECT_TRUE(terminal.row(1).starts_with(std::string(" ") + exitHint + " ═")) << terminal.row(1);
  terminal.send("\x1b[B");  // Down: the hint goes, the frame is whole again
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.row(1).starts_with("╔═══"); })) << terminal.row(1);
  terminal.send(exitKey);
  EXPECT_EQ(terminal.waitForExit(), 0);
}

// At 80x24 the exit hint stands on the status line, the terminal's last
// row: every other row shows what the menu shows, the title row whole.
TEST(PreviewOnTerminal, At80x24TheExitHintHidesNoRowOfTheMenu) {
  ExampleMenu example;
  PtyTerminal full, fitting(24, 80);
  startPreview(full, example);
  startPreview(fitting, example);
  ASSERT_TRUE(full.waitForText(mainMenuHint)) << full.screenText();
  full.send("\x1b[B\x1b[A");  // the exit hint away: the menu as it is
  ASSERT_TRUE(full.waitUntil([&] { return full.row(1).starts_with("╔═══"); })) << full.screenText();
  ASSERT_TRUE(fitting.waitForText(exitHint)) << fitting.screenText();
  fitting.settle();
  EXPECT_TRUE(fitting.row(24).starts_with(std::string(" ") + exitHint + " ")) << fitting.screenText();
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(fitting.row(row), full.row(row + 1)) << "row " << row;
  fitting.send("\x1b[B\x1b[A");
  ASSERT_TRUE(fitting.waitUntil([&] { return fitting.row(24).starts_with(" F1-F10 Choose"); })) << fitting.screenText();
  for (PtyTerminal* terminal : {&full, &fitting}) {
    terminal->send(exitKey);
    EXPECT_EQ(terminal->waitForExit(), 0);
  }
}

// EXIT=OFF: Esc does nothing at the main menu, yet the exit key ends the
// preview, there and in a sub-menu, and the menu never sees it.
TEST(PreviewOnTerminal, ExitKeyEndsALockedMenuAndASubMenu) {
  for (const bool inSubMenu : {false, true}) {
    SCOPED_TRACE(inSubMenu ? "in a sub-menu" : "at the locked main menu");
    ExampleMenu example;
    rebuild(example, "EXIT=ON", "EXIT=OFF");
    PtyTerminal terminal;
    startPreview(terminal, example);
    ASSERT_TRUE(terminal.waitForText("Choose")) << terminal.screenText();
    terminal.send("\x1b");
    terminal.pump(std::chrono::milliseconds(300));
    EXPECT_NE(terminal.screenText().find("Choose"), std::string::npos) << "Esc cannot leave a locked menu";
    if (inSubMenu) {
      terminal.send(f3);
      ASSERT_TRUE(terminal.waitForText(subMenuHint)) << terminal.screenText();
    }
    terminal.send(exitKey);
    EXPECT_EQ(terminal.waitForExit(), 0);
    expectCleanTerminal(terminal);
  }
}

// Ctrl-C is the PC's Ctrl-C: in a sub-menu it goes back to the main menu, as the key table says.
TEST(PreviewOnTerminal, CtrlCInASubMenuGoesBackToTheMainMenu) {
  ExampleMenu example;
  PtyTerminal terminal;
  startInSubMenu(terminal, example);
  if (::testing::Test::HasFatalFailure()) return;
  terminal.send("\x03");
  ASSERT_TRUE(terminal.waitForText(mainMenuHint)) << terminal.screenText();
  EXPECT_FALSE(terminal.settings().c_lflag & ECHO) << "still running, the terminal still raw";
  terminal.pump(std::chrono::milliseconds(100));
  terminal.send("\x1b");
  EXPECT_EQ(terminal.waitForExit(), 0);
  expectCleanTerminal(terminal);
}

struct SignalEnding {
  int signal;
  int status;
};

TEST(PreviewOnTerminal, AnEndingSignalLeavesACleanTerminal) {
  for (const SignalEnding ending : {SignalEnding{SIGINT, 130}, SignalEnding{SIGTERM, 143}, SignalEnding{SIGHUP, 129}}) {
    SCOPED_TRACE(strsignal(ending.signal));
    ExampleMenu example;
    PtyTerminal terminal;
    startInSubMenu(terminal, example);
    if (::testing::Test::HasFatalFailure()) return;
    kill(terminal.pid(), ending.signal);
    EXPECT_EQ(terminal.waitForExit(), ending.status);
    expectCleanTerminal(terminal);
  }
}

// Ctrl-Z, or SIGTSTP from outside: while stopped the shell has a clean
// terminal, as after an ending; fg (SIGCONT) shows the menu again where it was.
TEST(PreviewOnTerminal, AStopLeavesACleanTerminalUntilFg) {
  for (const bool typed : {true, false}) {
    SCOPED_TRACE(typed ? "Ctrl-Z" : "SIGTSTP");
    ExampleMenu example;
    PtyTerminal terminal;
    startInSubMenu(terminal, example);
    if (::testing::Test::HasFatalFailure()) return;
    if (typed) {
      terminal.send("\x1a");
    } else {
      kill(terminal.pid(), SIGTSTP);
    }
    ASSERT_TRUE(terminal.waitForStop()) << terminal.screenText();
    terminal.settle(std::chrono::milliseconds(100));  // what it wrote just before it stopped
    expectCleanTerminal(terminal);
    kill(terminal.pid(), SIGCONT);
    EXPECT_TRUE(terminal.waitForText(subMenuHint)) << terminal.screenText();
    terminal.send(exitKey);
    EXPECT_EQ(terminal.waitForExit(), 0);
    expectCleanTerminal(terminal);
  }
}

// 80x24: every row of the menu but its top frame row, the status line too;
// a batch file's text, which the cursor follows, shows from its first row.
TEST(PreviewOnTerminal, At80x24TheRowInUseIsAlwaysShown) {
  ExampleMenu example;
  PtyTerminal full, fitting(24, 80);
  startPreview(full, example);
  startPreview(fitting, example);
  for (PtyTerminal* terminal : {&full, &fitting}) {
    ASSERT_TRUE(terminal->waitForText(mainMenuHint)) << terminal->screenText();
    terminal->send("\x1b[B\x1b[A");  // the exit hint away
    terminal->settle();
  }
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(fitting.row(row), full.row(row + 1)) << "row " << row;
  EXPECT_TRUE(fitting.row(24).starts_with(" F1-F10 Choose")) << fitting.screenText();

  fitting.send(f3);
  ASSERT_TRUE(fitting.waitForText(subMenuHint)) << fitting.screenText();
  fitting.send("\x1b[B\r");  // Purchase ledger's placeholder
  ASSERT_TRUE(fitting.waitForText("Press any key to continue . . .")) << fitting.screenText();
  fitting.settle();
  EXPECT_EQ(fitting.row(1), "╔═════╗") << "the batch file's first line\n" << fitting.screenText();
  EXPECT_EQ(fitting.row(2), "║ F2  ║  Purchase ledger");
  fitting.send(" ");
  ASSERT_TRUE(fitting.waitForText(subMenuHint)) << fitting.screenText();
  fitting.send("\x1b");
  ASSERT_TRUE(fitting.waitForText(mainMenuHint)) << fitting.screenText();

  // Text that scrolls the PC's screen: the cursor's row, the last, stays in sight.
  std::string longer = "@Echo Off\r\nCls\r\n";
  for (int line = 1; line <= 30; ++line) longer += "Echo line " + std::to_string(line) + "\r\n";
  writeFile(example.folder() / "@C02.BAT", longer + "Pause\r\nCall @CMENU\r\n");
  fitting.send("\x1bOQ");  // F2
  ASSERT_TRUE(fitting.waitForText("Press any key to continue . . .")) << fitting.screenText();
  fitting.settle();
  EXPECT_EQ(fitting.row(24), "Press any key to continue . . .") << fitting.screenText();
  EXPECT_EQ(fitting.row(23), "line 30");
  fitting.send(" ");
  ASSERT_TRUE(fitting.waitForText(mainMenuHint)) << fitting.screenText();
  fitting.send(exitKey);
  EXPECT_EQ(fitting.waitForExit(), 0);
  full.send(exitKey);
  EXPECT_EQ(full.waitForExit(), 0);
}

// Smaller than 80x24 (a tmux pane): the size needed, until the terminal has it.
TEST(PreviewOnTerminal, At60x20ItSaysTheSizeNeeded) {
  ExampleMenu example;
  PtyTerminal terminal(20, 60);
  startPreview(terminal, example);
  ASSERT_TRUE(terminal.waitForText("Pickmate needs 80x24, this terminal is 60x20: enlarge it")) << terminal.screenText();
  terminal.settle();
  EXPECT_EQ(terminal.screenText().find("Brannock"), std::string::npos) << "no menu drawn over the notice";
  terminal.send(f3);  // the menu runs on meanwhile, and takes the key
  terminal.resize(24, 80);
  ASSERT_TRUE(terminal.waitForText(subMenuHint)) << terminal.screenText();
  terminal.settle();
  // Every row redrawn after the resize: each carries the frame or the status line.
  for (int row = 1; row <= 24; ++row) EXPECT_FALSE(terminal.row(row).empty()) << "row " << row << "\n" << terminal.screenText();
  EXPECT_NE(terminal.row(1).find("Brannock & White Office"), std::string::npos) << terminal.screenText();
  EXPECT_EQ(terminal.screenText().find("enlarge it"), std::string::npos) << terminal.screenText();
  terminal.send(exitKey);
  EXPECT_EQ(terminal.waitForExit(), 0);
  expectCleanTerminal(terminal);
}

// NO_COLOR: the PC gets a monochrome card, and the block stands out in reverse video as it would on one.
TEST(PreviewOnTerminal, WithoutColourTheBlockIsReverseVideo) {
  ExampleMenu example;
  PtyTerminal terminal;
  startPreview(terminal, example, {"NO_COLOR=1"});
  ASSERT_TRUE(terminal.waitForText(mainMenuHint)) << terminal.screenText();
  terminal.settle();
  int blockRow = 0;
  for (int row = 1; row <= 25; ++row) {
    if (terminal.row(row).find("Word Processing") != std::string::npos) blockRow = row;
  }
  ASSERT_NE(blockRow, 0) << terminal.screenText();
  auto reversedIn = [&](int row) {
    int reversed = 0;
    for (int column = 2; column <= 79; ++column) reversed += terminal.cell(row, column).reverse ? 1 : 0;
    return reversed;
  };
  EXPECT_GT(reversedIn(blockRow), 20) << "the block";
  EXPECT_EQ(reversedIn(blockRow + 1), 0) << "the next choice";
  EXPECT_TRUE(terminal.cell(blockRow, 40).defaultColours);
  terminal.send("\x1b[B");
  ASSERT_TRUE(terminal.waitUntil([&] { return reversedIn(blockRow + 1) > 20 && reversedIn(blockRow) == 0; }))
      << "the block moves down";
  terminal.send(exitKey);
  EXPECT_EQ(terminal.waitForExit(), 0);
  EXPECT_EQ(colourParameters(terminal.output()), "") << "no colour sent at all";
}

// LANG=C: the frame in ASCII stand-ins, the arrows too, and no "?" for any glyph.
TEST(PreviewOnTerminal, InALocaleWithoutUtf8TheFramesAreAscii) {
  for (const char* locale : {"LANG=C", "LC_ALL=POSIX"}) {
    SCOPED_TRACE(locale);
    ExampleMenu example;
    PtyTerminal terminal;
    startPreview(terminal, example, {locale});
    ASSERT_TRUE(terminal.waitForText(mainMenuHint)) << terminal.screenText();
    terminal.send("\x1b[B");
    ASSERT_TRUE(terminal.waitUntil([&] { return terminal.row(1).starts_with("+---"); })) << terminal.screenText();
    terminal.settle();
    EXPECT_TRUE(terminal.row(2).starts_with("|  ")) << terminal.row(2);
    EXPECT_TRUE(terminal.row(25).starts_with(" F1-F10 Choose  ^v Move")) << terminal.row(25);
    EXPECT_NE(terminal.screenText().find("Accounts            >"), std::string::npos) << terminal.screenText();
    std::string screen = terminal.screenText();
    screen.erase(screen.find("What would you like to do?"), 26);  // the heading's own question mark
    EXPECT_EQ(screen.find('?'), std::string::npos) << screen;
    EXPECT_TRUE(std::none_of(terminal.output().begin(), terminal.output().end(),
                             [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; }));
    terminal.send(exitKey);
    EXPECT_EQ(terminal.waitForExit(), 0);
  }
}

// Neither side a terminal, or one that takes no escape sequence: refused, pointing to the picture.
TEST(PreviewOnTerminal, NoTerminalIsRefusedNamingShot) {
  ExampleMenu example;
  ProgramRequest request;
  request.program = PICKMATE_PROGRAM_PATH;
  request.environment = {"TERM=xterm", "HOME=" + example.folder().string()};
  request.directory = example.folder();
  const ProgramResult piped = runRealProgram(request, {"preview", "C"});
  EXPECT_EQ(piped.status, 1);
  EXPECT_EQ(piped.output, "");
  EXPECT_NE(piped.errors.find("standard input and output are not a terminal"), std::string::npos) << piped.errors;
  EXPECT_NE(piped.errors.find("'pickmate shot C -o menu.png'"), std::string::npos) << piped.errors;

  for (const char* term : {"TERM=dumb", "LANG=C.UTF-8"}) {
    SCOPED_TRACE(term);
    PtyTerminal terminal;
    terminal.start(PICKMATE_PROGRAM_PATH, {term, "HOME=" + example.folder().string()}, example.folder(), {"preview", "C"});
    EXPECT_EQ(terminal.waitForExit(), 1);
    EXPECT_NE(terminal.screenText().find("pickmate shot C -o menu.png"), std::string::npos) << terminal.screenText();
    EXPECT_EQ(terminal.output().find('\x1b'), std::string::npos) << terminal.output();
  }
}

struct FloodEnding {
  const char* name;
  std::function<void(PtyTerminal&)> end;
  int status;
};

// A program that rings bells without end: one bell a frame reaches the
// terminal, and every ending is taken in the middle of the flood (waiting
// for the program would wait for ever). How soon, tools/benchmarks/test_figures.sh
// reports from the figure each ending records.
TEST(PreviewOnTerminal, ABellFloodRingsOnceAFrameAndEndsAtOnce) {
  const FloodEnding endings[] = {
      {"Ctrl-]", [](PtyTerminal& terminal) { terminal.send(exitKey); }, 0},
      {"SIGTERM", [](PtyTerminal& terminal) { kill(terminal.pid(), SIGTERM); }, 143},
      {"SIGHUP", [](PtyTerminal& terminal) { kill(terminal.pid(), SIGHUP); }, 129},
      {"SIGINT", [](PtyTerminal& terminal) { kill(terminal.pid(), SIGINT); }, 130},
  };
  for (const FloodEnding& ending : endings) {
    SCOPED_TRACE(ending.name);
    ScratchDirectory scratch;
    scratch.write("@CMENU.COM", readFile(std::filesystem::path(PICKMATE_PC_TEST_PROGRAMS) / "bell_flood.com"));
    PtyTerminal terminal;
    const auto started = std::chrono::steady_clock::now();
    terminal.start(PICKMATE_PROGRAM_PATH, {"TERM=xterm-256color", "LANG=C.UTF-8", "HOME=" + scratch.path().string()},
                   scratch.path(), {"preview", "C"});
    ASSERT_TRUE(terminal.waitUntil([&] { return terminal.bells() > 0; })) << "the flood rings, a frame at a time";
    const auto asked = std::chrono::steady_clock::now();
    ending.end(terminal);
    EXPECT_EQ(terminal.waitForExit(), ending.status) << "the ending waited for the program";
    const auto ended = std::chrono::steady_clock::now();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(terminal.endSeen() - asked);
    const auto ran = std::chrono::duration_cast<std::chrono::milliseconds>(ended - started);
    RecordProperty(std::string("endingMilliseconds") + (ending.name[0] == 'C' ? "CtrlBracket" : ending.name),
                   static_cast<int>(took.count()));
    EXPECT_LE(terminal.bells(), ran / MenuPreview::frameTime + 2) << "in " << ran.count() << " ms";
    EXPECT_LT(terminal.output().size(), 20'000u) << "no byte a bell";
    expectCleanTerminal(terminal);
  }
}

}  // namespace
}  // namespace pickmate::testing
