// The terminal console inside the test process, on a real pseudo-terminal
// read by libvterm: what a user's terminal shows after the console drew the
// screen model, which keys it gives, and how it ends.
#include "terminal_console.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <future>
#include <thread>

#include "cp437.h"
#include "failure.h"
#include "pty_terminal.h"

namespace pickmate {
namespace {

using testing::PtyTerminal;
using testing::Rgb;
using namespace std::chrono_literals;

// Flushes what the console holds back for the next key wait.
void show(TerminalConsole& console, PtyTerminal& pty) {
  // The answer is not used. The call is made for the output it flushes; without it the checks that
  // follow would look at a screen not yet drawn.
  console.keyAvailable();
  pty.settle(50ms);
}

// The terminal has 100 columns, so it would not wrap at 80 by itself: the break has to come from
// the console.
TEST(TerminalScreen, WrapsAtColumn80OnAWiderTerminal) {
  PtyTerminal pty(25, 100);
  TerminalConsole console(pty.programSide(), pty.programSide(), ColourDepth::sixteen);
  console.clearScreen();
  // Written one character at a time, so the wrap cannot depend on the length of a single text.
  // Characters 0 to 79 fill row 1; 80 to 84 give 80 % 26 = 2 and onwards, which is "cdefg" on row
  // 2 with the cursor after it in column 6.
  for (int i = 0; i < 85; ++i) console.writeText(Text(1, static_cast<char>('a' + i % 26)));
  show(console, pty);
  EXPECT_EQ(pty.row(1).size(), 80u);
  EXPECT_EQ(pty.row(2), "cdefg");
  EXPECT_EQ(pty.cursorRow(), 2);
  EXPECT_EQ(pty.cursorColumn(), 6);
}

TEST(TerminalScreen, ScrollsRows1To24AndOneLineCostsOne) {
  PtyTerminal pty;
  TerminalConsole console(pty.programSide(), pty.programSide(), ColourDepth::trueColour);
  console.clearScreen();
  for (int line = 1; line <= 30; ++line) {
    console.writeText("line " + std::to_string(line));
    console.newLine();
  }
  show(console, pty);
  EXPECT_EQ(pty.row(1), "line 8");
  EXPECT_EQ(pty.row(23), "line 30");
  EXPECT_EQ(pty.row(24), "");
  EXPECT_EQ(pty.row(25), "");

  std::size_t before = pty.output().size();
  console.writeText("line 31");
  console.newLine();
  show(console, pty);
  EXPECT_EQ(pty.row(1), "line 9");
  EXPECT_EQ(pty.row(23), "line 31");
  // A redraw of the 23 moved rows would be hundreds of bytes.
  EXPECT_LT(pty.output().size() - before, 120u);
}

TEST(TerminalScreen, EveryByteIsAGlyphButTheNamedControls) {
  // The ten bytes that act instead of being drawn. They are left out of the text, since one of
  // them would move the cursor and shift the glyphs after it.
  const std::string acting = {7, 9, 10, 11, 12, 13, 28, 29, 30, 31};
  PtyTerminal pty;
  TerminalConsole console(pty.programSide(), pty.programSide(), ColourDepth::sixteen);
  console.clearScreen();
  Text shown;
  for (int byte = 0; byte < 256; ++byte) {
    if (acting.find(static_cast<char>(byte)) == std::string::npos) shown += static_cast<char>(byte);
  }
  // Rows of 64 stay short of the wrap at 80, so the place of a glyph follows from its index. The
  // remaining 246 bytes take four rows, which is too few to scroll.
  for (std::size_t at = 0; at < shown.size(); at += 64) {
    console.writeText(shown.substr(at, 64));
    console.newLine();
  }
  show(console, pty);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // Through unsigned char, because a plain char may be signed and bytes from 128 up would become
    // negative. For example, 'n' (110) is at index 100, so it is expected in row 2, column 37.
    auto byte = static_cast<unsigned char>(shown[i]);
    int row = static_cast<int>(i / 64) + 1, column = static_cast<int>(i % 64) + 1;
    EXPECT_EQ(pty.cell(row, column).text, std::string(cp437Glyph(byte))) << "byte " << int(byte);
  }
}

TEST(TerminalScreen, AnEscapeSequenceInTextChangesNothing) {
  PtyTerminal pty;
  TerminalConsole console(pty.programSide(), pty.programSide(), ColourDepth::sixteen);
  console.clearScreen();
  console.writeText("keep me");
  console.newLine();
  // Byte 0x9B is the one-byte form of the sequence start ESC [, so it has to come out as a glyph
  // as well. The literal is split after it because a hex escape takes every hex digit that
  // follows, and "2" is one.
  console.writeText("\x1b[2J\x1b[1;1Hgone?\x1b[31m\x9b" "2J");
  show(console, pty);
  EXPECT_EQ(pty.row(1), "keep me");
  EXPECT_EQ(pty.row(2), "←[2J←[1;1Hgone?←[31m¢2J");
  EXPECT_EQ(pty.cursorRow(), 2);
}

// One PC colour pair and what the terminal should hold for it at either depth. The PC has blue in
// bit 0 and red in bit 2, ANSI the reverse, while bit 3 stays the bright bit: 14 is 8 + 6, and 6
// (110) turns into 3 (011), giving 11.
struct ColourCase {
  int foreground, background;
  Rgb foregroundRgb, backgroundRgb;
  int foregroundAnsi, backgroundAnsi;  // libvterm's index: 0-7 normal, 8-15 bright
};

TEST(TerminalColours, PcColoursInTrueColourAndInSixteen) {
  const ColourCase cases[] = {
      {6, 0, {0xAA, 0x55, 0x00}, {0, 0, 0}, 3, 0},           // brown is ANSI yellow, dark
      {13, 0, {0xFF, 0x55, 0xFF}, {0, 0, 0}, 13, 0},         // light magenta is bright magenta
      {1, 4, {0x00, 0x00, 0xAA}, {0xAA, 0x00, 0x00}, 4, 1},  // PC blue-green-red, ANSI red-green-blue
      {7, 1, {0xAA, 0xAA, 0xAA}, {0x00, 0x00, 0xAA}, 7, 4},
      {8, 3, {0x55, 0x55, 0x55}, {0x00, 0xAA, 0xAA}, 8, 6},
      {14, 6, {0xFF, 0xFF, 0x55}, {0xAA, 0x55, 0x00}, 11, 3},
      {15, 7, {0xFF, 0xFF, 0xFF}, {0xAA, 0xAA, 0xAA}, 15, 7},
      {9, 2, {0x55, 0x55, 0xFF}, {0x00, 0xAA, 0x00}, 12, 2},
  };
  // The same cases run at both depths, each on a new terminal. The letters stand side by side in
  // row 1, so case i is read back from column i + 1.
  for (ColourDepth depth : {ColourDepth::trueColour, ColourDepth::sixteen}) {
    PtyTerminal pty;
    TerminalConsole console(pty.programSide(), pty.programSide(), depth);
    console.clearScreen();
    for (const ColourCase& c : cases) {
      console.setColour(c.foreground, c.background);
      console.writeText("X");
    }
    // Adding 16 to the foreground asks for blinking. This letter comes after the eight cases, in
    // column 9, and is the only one that may blink.
    console.setColour(16 + 14, 1);
    console.writeText("B");
    show(console, pty);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const ColourCase& c = cases[i];
      SCOPED_TRACE("colour " + std::to_string(c.foreground) + " on " + std::to_string(c.background) +
                   (depth == ColourDepth::trueColour ? ", 24-bit" : ", 16 colours"));
      testing::PtyCell cell = pty.cell(1, static_cast<int>(i) + 1);
      if (depth == ColourDepth::trueColour) {
        EXPECT_EQ(cell.foreground, c.foregroundRgb);
        EXPECT_EQ(cell.background, c.backgroundRgb);
      } else {
        EXPECT_EQ(cell.foregroundIndex, c.foregroundAnsi);
        EXPECT_EQ(cell.backgroundIndex, c.backgroundAnsi);
      }
      EXPECT_FALSE(cell.blink);
    }
    EXPECT_TRUE(pty.cell(1, static_cast<int>(std::size(cases)) + 1).blink);
  }
}

// The attributes expected in place of a colour pair. They add up: 15 on 4 is bright and has a
// background, so it is both bold and reverse.
struct MonochromeCase {
  int foreground, background;
  bool bold, underline, reverse, blink;
};

// NO_COLOR: what colour told apart is told apart as a monochrome display does it.
TEST(TerminalColours, NoColourLooksLikeAMonochromeDisplay) {
  const MonochromeCase cases[] = {
      {7, 0, false, false, false, false},  {6, 0, false, false, false, false},  // ordinary text
      {15, 0, true, false, false, false},  {13, 0, true, false, false, false},  // bright: bold
      {0, 7, false, false, true, false},   {15, 4, true, false, true, false},   // a background: reverse
      {1, 0, false, true, false, false},   {9, 0, true, true, false, false},    // blue on black: underlined
      {16 + 7, 0, false, false, false, true},                                   // blinking
  };
  PtyTerminal pty;
  TerminalTraits traits;
  traits.style.colour = false;
  TerminalConsole console(pty.programSide(), pty.programSide(), traits);
  console.clearScreen();
  for (const MonochromeCase& c : cases) {
    console.setColour(c.foreground, c.background);
    console.writeText("X");
  }
  show(console, pty);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const MonochromeCase& c = cases[i];
    SCOPED_TRACE("colour " + std::to_string(c.foreground) + " on " + std::to_string(c.background));
    testing::PtyCell cell = pty.cell(1, static_cast<int>(i) + 1);
    // Holds for each case: the attributes have to carry the whole difference, with no colour set
    // beside them.
    EXPECT_TRUE(cell.defaultColours);
    EXPECT_EQ(cell.bold, c.bold);
    EXPECT_EQ(cell.underline, c.underline);
    EXPECT_EQ(cell.reverse, c.reverse);
    EXPECT_EQ(cell.blink, c.blink);
  }
}

TEST(TerminalScreen, ClearedScreenTakesTheCurrentBackground) {
  PtyTerminal pty;
  TerminalConsole console(pty.programSide(), pty.programSide(), ColourDepth::trueColour);
  // The colour must be set before the clear. Cell (20, 40) is never written to, so its blue can
  // only come from clearing.
  console.setColour(15, 1);
  console.clearScreen();
  console.writeText("x");
  show(console, pty);
  EXPECT_EQ(pty.cell(20, 40).background, (Rgb{0, 0, 0xAA}));
  EXPECT_EQ(pty.cell(1, 1).foreground, (Rgb{0xFF, 0xFF, 0xFF}));
}

TEST(TerminalCursor, ABlockWhileRunningItsOwnShapeAfter) {
  PtyTerminal pty;
  std::size_t afterFirst = 0;
  {
    // The console lives in an inner block so that its destructor runs before the last checks,
    // while the terminal is still there to be looked at.
    TerminalConsole console(pty.programSide(), pty.programSide(), ColourDepth::sixteen);
    console.clearScreen();
    console.setCursorShape(1, 15);
    console.writeText("abc");
    show(console, pty);
    EXPECT_EQ(pty.cursorShape(), 1);  // block
    EXPECT_FALSE(pty.cursorBlinking());
    EXPECT_EQ(pty.cursorRow(), 1);
    EXPECT_EQ(pty.cursorColumn(), 4);
    termios raw = pty.settings();
    // Keys come unechoed and without waiting for a line end, but ISIG stays on, so the terminal
    // still turns Ctrl-C into a signal.
    EXPECT_FALSE(raw.c_lflag & (ECHO | ICANON));
    EXPECT_TRUE(raw.c_lflag & ISIG);
    console.restore();
    pty.settle(50ms);
    // The output size after the first restore is the mark that the second restore and the
    // destructor must not move.
    afterFirst = pty.output().size();
    console.restore();  // a second restore, and the destructor's, write nothing more
    pty.settle(50ms);
    EXPECT_EQ(pty.output().size(), afterFirst);
  }
  pty.settle(50ms);
  EXPECT_EQ(pty.output().size(), afterFirst);
  EXPECT_TRUE(pty.cursorBlinking());  // the terminal's default shape again
  EXPECT_EQ(pty.cursorRow(), 2);      // below the unfinished line
  EXPECT_EQ(pty.cursorColumn(), 1);
  termios cooked = pty.settings();
  EXPECT_TRUE(cooked.c_lflag & ECHO);
  EXPECT_TRUE(cooked.c_lflag & ICANON);
}

struct TypedCase {
  const char* name;
  std::string bytes;
  KeyWord key;
};

TEST(TerminalKeys, BytesFromTheTerminalArriveAsPcKeys) {
  const TypedCase cases[] = {
      {"F1", "\x1bOP", keyWord::functionKey(1)},
      {"Up", "\x1b[A", keyWord::up},
      {"Enter", "\r", keyWord::enter},
      {"Backspace", "\x7f", keyWord::backspace},
      {"lone Esc after its timeout", "\x1b", keyWord::escape},
      {"letter", "q", keyWordOfCharacter('q')},
  };
  PtyTerminal pty;
  TerminalConsole console(pty.programSide(), pty.programSide(), ColourDepth::sixteen);
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.name);
    pty.send(c.bytes);
    // Wait first, then read: the bytes may not have arrived yet, and a lone Esc counts as a key
    // only once its timeout has passed.
    console.sleepUntilKeyAvailable();
    EXPECT_EQ(console.readKey(), c.key);
    // The whole sequence has to be used up as one key, all three bytes of F1 for instance. One
    // console serves all the cases, so a leftover byte would be read as the next case's key.
    EXPECT_FALSE(console.keyAvailable());
  }
}

TEST(TerminalBreak, ASignalWakesABlockedKeyWaitAndEndsIt) {
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signalNumber));
    PtyTerminal pty;
    TerminalConsole console(pty.programSide(), pty.programSide(), ColourDepth::sixteen);
    // A wait the signal does not wake is freed by a key after a while: it
    // then ends without the throw, and the test fails instead of hanging.
    std::promise<void> woken;
    std::chrono::steady_clock::time_point signalled;
    // The pause gives the main thread time to block in its wait. The signal goes to the process,
    // not to a chosen thread, so its handler may run on this one; the wait has to end even then.
    std::thread sender([signalNumber, &pty, &signalled, ended = woken.get_future()] {
      std::this_thread::sleep_for(100ms);
      signalled = std::chrono::steady_clock::now();
      kill(getpid(), signalNumber);
      if (ended.wait_for(testing::ptyTimeout) == std::future_status::timeout) pty.send("x");
    });
    EXPECT_THROW(console.sleepUntilKeyAvailable(), ProgramEnd);
    // Taken before the join, so that the time the sender needs to finish is not counted.
    const auto woke = std::chrono::steady_clock::now();
    // Tells the sender that the wait is over. Without it the join would last the full timeout and
    // a stray key would be sent.
    woken.set_value();
    // The sender writes the time of the signal; only after the join may this thread read it
    // without a data race.
    sender.join();
    const auto wake = std::chrono::duration_cast<std::chrono::microseconds>(woke - signalled);
    // The signal's short name makes the key differ per signal; a repeated key would overwrite the
    // earlier value.
    RecordProperty(std::string("wakeMicroseconds") + sigabbrev_np(signalNumber), static_cast<int>(wake.count()));
    EXPECT_THROW(console.writeText("more"), ProgramEnd);  // and at the next output too
  }
}

// Pipes take the place of the terminal. Colours and the beep leave no trace in the text, and
// clearing only ends a line that is unfinished. Nobody reads the pipe while the console writes,
// which works because the text is far smaller than a pipe's buffer.
TEST(TerminalStream, OutputThatIsNotATerminalIsPlainLines) {
  int keys[2], shown[2];
  ASSERT_EQ(pipe(keys), 0);
  ASSERT_EQ(pipe(shown), 0);
  {
    TerminalConsole console(keys[0], shown[1], ColourDepth::trueColour);
    console.clearScreen();
    console.setColour(13, 1);
    console.writeText("Hello \x1b[2J\x0f\xff");
    console.newLine();
    console.beep();
    // These fill 79 of the 80 columns, leaving one for the two characters that follow.
    console.writeText(Text(79, '-'));
    console.writeText("=+");  // does not fit: starts a line of its own
    console.clearScreen();
    // The tab goes to the next multiple of 8: after "ab" that is six spaces, with "c" in column 9.
    console.writeText("ab\tc");
    // With the last write end closed, a read from the key pipe reports the end of input instead of
    // blocking.
    close(keys[1]);
    EXPECT_THROW(console.sleepUntilKeyAvailable(), ProgramEnd);  // the input ended
    console.restore();
  }
  // The reading loop ends only when no write end is open; with this one left open, it would block
  // forever after the last byte.
  close(shown[1]);
  std::string out;
  char bytes[4096];
  for (ssize_t n; (n = read(shown[0], bytes, sizeof bytes)) > 0;) out.append(bytes, static_cast<std::size_t>(n));
  close(keys[0]);
  close(shown[0]);
  // The control and high bytes appear as their glyphs in UTF-8: 0x1B as an arrow, 0x0F as a sun,
  // 0xFF as a no-break space (C2 A0). The last line is ended too, though the test never asks for
  // that.
  EXPECT_EQ(out, "Hello ←[2J☼\xC2\xA0\n" + std::string(79, '-') + "\n=+\nab      c\n");
}

}  // namespace
}  // namespace pickmate
