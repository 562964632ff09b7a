// The bytes terminals send for key presses, and the PC keys they must become.
#include "key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "case_name.h"
#include "named_key.h"

namespace pickmate {
namespace {

using namespace std::chrono_literals;

using testing::key;

// Gives the keys of bytes that arrive in one burst with nothing after them. The end of input
// settles what is still open: a lone Esc becomes a key, while an unfinished sequence gives none.
std::vector<KeyWord> decodeAll(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.feed(bytes);
  decoder.endOfInput();
  std::vector<KeyWord> keys;
  while (decoder.hasKey()) keys.push_back(decoder.takeKey());
  return keys;
}

// A key without a name of its own (a modifier held): by its PC scan code.
KeyWord scan(unsigned char code) { return keyWordOf(code, 0); }
// The cast keeps codes above 127 positive: where char is signed, '\x82' would otherwise go in as
// -126, not 130.
KeyWord character(char c) { return keyWordOfCharacter(static_cast<unsigned char>(c)); }

struct KeyCase {
  // Also the source of the test's name, so the names made from it must differ: googletest refuses
  // duplicates.
  const char* terminal;
  // A std::string, because the Ctrl+@ case is a single NUL byte, at which a plain C string would
  // already end.
  std::string bytes;
  // Empty where the bytes must be swallowed without a key.
  std::vector<KeyWord> keys;
};

// Found by googletest through the argument's namespace. Without it a failure would print the raw
// bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.terminal; }

class KeySequences : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeySequences, Decode) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(decodeAll(c.bytes), c.keys) << c.terminal;
}

// The modifier in a sequence is 1 plus Shift 1, Alt 2 and Ctrl 4: in "\x1b[1;5P" the 5 is 1 + 4,
// so Ctrl, and with F1 it gives scan code 94 where Shift gives 84 and Alt 104. UTF-8 goes through
// Unicode to the PC's code: C3 A9 is U+00E9, which is 82 in code page 437. Some literals are split
// after "\x1b" because a hex escape takes every hex digit that follows: "\x1b1" would be one
// escape, not Esc and a digit.
const KeyCase keyCases[] = {
    // xterm and VTE
    {"xterm F1-F4 (SS3)", "\x1bOP\x1bOQ\x1bOR\x1bOS", {key("F1"), key("F2"), key("F3"), key("F4")}},
    {"xterm F5-F8", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~", {key("F5"), key("F6"), key("F7"), key("F8")}},
    {"xterm F9-F12", "\x1b[20~\x1b[21~\x1b[23~\x1b[24~", {key("F9"), key("F10"), scan(133), scan(134)}},
    {"arrows (CSI)", "\x1b[A\x1b[B\x1b[C\x1b[D", {key("Up"), key("Down"), key("Right"), key("Left")}},
    {"arrows (application mode SS3)", "\x1bOA\x1bOB\x1bOC\x1bOD", {key("Up"), key("Down"), key("Right"), key("Left")}},
    {"xterm Home/End", "\x1b[H\x1b[F\x1bOH\x1bOF", {key("Home"), key("End"), key("Home"), key("End")}},
    {"Ins Del PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {scan(82), scan(83), key("PgUp"), key("PgDn")}},
    // tmux, screen, the Linux console and rxvt
    {"tmux/screen Home/End", "\x1b[1~\x1b[4~", {key("Home"), key("End")}},
    {"rxvt Home/End", "\x1b[7~\x1b[8~", {key("Home"), key("End")}},
    {"Linux console F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {key("F1"), key("F2"), key("F3"), key("F4"), key("F5")}},
    {"rxvt F1-F4", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {key("F1"), key("F2"), key("F3"), key("F4")}},
    // modifiers become the PC's own Shift/Ctrl/Alt codes
    {"xterm Shift+F1, Ctrl+F1, Alt+F1", "\x1b[1;2P\x1b[1;5P\x1b[1;3P", {scan(84), scan(94), scan(104)}},
    {"xterm Ctrl+F5, Shift+F12", "\x1b[15;5~\x1b[24;2~", {scan(98), scan(136)}},
    {"xterm Ctrl+Left/Right, Alt+Up", "\x1b[1;5D\x1b[1;5C\x1b[1;3A", {scan(115), scan(116), scan(152)}},
    {"Shift+arrow is the plain arrow", "\x1b[1;2A", {key("Up")}},
    {"old xterm SS3 modifier", "\x1bO5P\x1bO2Q", {scan(94), scan(85)}},
    {"rxvt Shift/Ctrl finals", "\x1b[3$\x1b[3^\x1b[5^", {scan(83), scan(147), scan(132)}},
    {"rxvt Shift+F3 as F13", "\x1b[25~", {scan(86)}},
    {"Shift+Tab", "\x1b[Z", {scan(15)}},
    {"keypad Enter", "\x1bOM", {key("Enter")}},
    // plain bytes
    {"letters and digits", "aZ9 ", {character('a'), character('Z'), character('9'), key("Space")}},
    {"Backspace as 127 or 8", "\x7f\x08", {key("Backspace"), key("Backspace")}},
    {"Enter as CR, LF, or CR LF once", "\r\n\r\n", {key("Enter"), key("Enter")}},
    {"Enter as LF then CR twice", "\n\r", {key("Enter"), key("Enter")}},
    {"Tab and Ctrl+Z are characters", "\t\x1a", {key("Tab"), character(26)}},
    {"Ctrl+@ is the PC's 0;3", std::string(1, '\0'), {scan(3)}},
    {"UTF-8 back to code page 437", "\xC3\xA9\xE2\x95\x90\xC2\xA0", {character('\x82'), character('\xCD'), character('\xFF')}},
    // a lone Esc
    {"Esc at the end of input", "\x1b", {key("Esc")}},
    {"Esc Esc", "\x1b\x1b", {key("Esc"), key("Esc")}},
    {"Esc then Enter", "\x1b\r", {key("Esc"), key("Enter")}},
    {"Esc then an arrow", "\x1b\x1b[A", {key("Esc"), key("Up")}},
    // Esc and a key that cannot go on with a sequence, in one burst (type-ahead, a paste)
    {"Esc then a letter", "\x1b" "q" "d", {key("Esc"), character('q'), character('d')}},
    {"Esc then a digit, a blank and a tilde", "\x1b" "1\x1b \x1b~", {key("Esc"), character('1'), key("Esc"), key("Space"), key("Esc"), character('~')}},
    {"Esc then a character beyond ASCII", "\x1b\xC3\xA9", {key("Esc"), character('\x82')}},
    // never typed as text
    {"unknown CSI swallowed", "\x1b[99~x", {character('x')}},
    {"private CSI (focus, mouse) swallowed", "\x1b[?1;2cq\x1b[I\x1b[Oq", {character('q'), character('q')}},
    {"keypad 5 swallowed", "\x1b[E\x1b[G\x1bOE", {}},
    {"unknown SS3 swallowed", "\x1bOz", {}},
    {"over-long sequence swallowed", "\x1b[" + std::string(100, '1') + "~k", {character('k')}},
    {"sequence broken by a control byte", "\x1b[1;\r", {key("Enter")}},
    {"unfinished sequence at end of input", "\x1b[1;5", {}},
    {"no code page 437 glyph", "\xE2\x82\xAC\xF0\x9F\x98\x80", {}},
    {"stray UTF-8 bytes", "\x80\xBFz\xC3", {character('z')}},
};

// With the empty prefix a test is called KeySequences.Decode/ and the case's name.
INSTANTIATE_TEST_SUITE_P(, KeySequences, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return testing::caseName(info.param.terminal); });

// An Esc may be the key or the start of a sequence, and only silence tells them apart. The silence
// is passed in as a number, so the test does not sleep.
TEST(KeyDecoderTimeout, LoneEscWaitsForTheTimeoutNotAByte) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  // Tells the reader of the terminal that an undecided byte is held, so it has to come back with
  // quietFor even if nothing more arrives.
  EXPECT_TRUE(decoder.waiting());
  decoder.quietFor(KeyDecoder::escapeTimeout - 1ms);
  EXPECT_FALSE(decoder.hasKey());
  decoder.quietFor(KeyDecoder::escapeTimeout);
  EXPECT_EQ(decoder.takeKey(), key("Esc"));
  EXPECT_FALSE(decoder.waiting());
}

TEST(KeyDecoderTimeout, AnUnfinishedSequenceIsDropped) {
  KeyDecoder decoder;
  decoder.feed("\x1b[1;");
  // A silence of exactly the timeout is enough. Unlike the lone Esc, a begun sequence yields no
  // key, not even its Esc.
  decoder.quietFor(KeyDecoder::escapeTimeout);
  EXPECT_FALSE(decoder.hasKey());
  EXPECT_FALSE(decoder.waiting());
  decoder.feed("5A");  // the rest, arriving too late, is plain typing
  // Had the beginning still been held, "\x1b[1;5A" would have come out as the single key Ctrl+Up.
  EXPECT_EQ(decoder.takeKey(), character('5'));
  EXPECT_EQ(decoder.takeKey(), character('A'));
}

TEST(KeyDecoderPieces, SequencesSplitAnywhereDecodeAsWhole) {
  // Holds one of each form that can be cut: a, Ctrl+F5, F1, a three-byte UTF-8 character, F3 of
  // the Linux console, CR LF as one Enter, Up and b, which makes the eight keys expected below.
  const std::string stream = "a\x1b[15;5~\x1bOP\xE2\x95\x90\x1b[[C\r\n\x1b[Ab";
  const std::vector<KeyWord> whole = decodeAll(stream);
  // The rounds compare only with this result, so it is checked first: a decoder that lost the same
  // key both ways would otherwise pass.
  ASSERT_EQ(whole.size(), 8u);
  // A fixed seed, so a failing round can be repeated.
  std::mt19937 random(20240611);
  for (int round = 0; round < 200; ++round) {
    KeyDecoder decoder;
    std::string fed;
    for (std::size_t at = 0; at < stream.size();) {
      // Pieces of one to four bytes are short enough to end right after an Esc, between CR and LF
      // or inside the UTF-8 character.
      std::size_t length = std::uniform_int_distribution<std::size_t>(1, 4)(random);
      // substr stops at the end of the stream, so the last piece may be shorter than the length
      // drawn, and the position moves on by the piece's real size.
      std::string piece = stream.substr(at, length);
      SCOPED_TRACE("round " + std::to_string(round) + " after " + std::to_string(at) + " bytes");
      decoder.feed(piece);
      decoder.quietFor(KeyDecoder::escapeTimeout / 2);  // shorter than the timeout: nothing resolves early
      at += piece.size();
    }
    decoder.endOfInput();
    std::vector<KeyWord> keys;
    while (decoder.hasKey()) keys.push_back(decoder.takeKey());
    EXPECT_EQ(keys, whole) << "round " << round;
  }
}

TEST(KeyDecoderGarbage, RandomBytesNeverGiveAKeyOfAnotherForm) {
  std::mt19937 random(7);
  // One decoder takes the whole run, so whatever state a byte leaves behind meets the next one.
  KeyDecoder decoder;
  for (int i = 0; i < 20000; ++i) {
    // Drawn as int because the standard does not allow a distribution over character types.
    decoder.feed(std::string(1, static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random))));
    // Now and then the timeout strikes too, wherever the random bytes have left the decoder,
    // possibly in mid-sequence.
    if (i % 97 == 0) decoder.quietFor(KeyDecoder::escapeTimeout);
    while (decoder.hasKey()) {
      // A key types a character, or has a scan code of its own: never neither.
      const KeyWord pressed = decoder.takeKey();
      // A key word of 0 would fail here, having neither part.
      ASSERT_TRUE(characterOf(pressed) != 0 || scanCodeOf(pressed) != 0) << "key word " << pressed;
    }
  }
}

TEST(KeyDecoderBreak, CtrlCByteIsCtrlBreakNotAKey) {
  KeyDecoder decoder;
  // The x before it shows that a break does not discard keys already decoded.
  decoder.feed("x\x03");
  EXPECT_TRUE(decoder.breakTyped());
  EXPECT_EQ(decoder.takeKey(), character('x'));
  EXPECT_FALSE(decoder.hasKey());
}

// For a keyboard that passes Ctrl-C on, it is the PC's key, Ctrl and C; so are the other controls.
TEST(KeyDecoderBreak, CtrlCByteIsThePcsCtrlCWhereItIsAKey) {
  KeyDecoder decoder(ControlC::isKey);
  decoder.feed("\x03\x1d\x01\x1c");
  EXPECT_FALSE(decoder.breakTyped());
  std::vector<KeyWord> keys;
  while (decoder.hasKey()) keys.push_back(decoder.takeKey());
  // The scan code is the high byte and the character the low one: 0x2E03 is the C key, 0x2E, with
  // character 3. The others are Ctrl with ], A and the backslash.
  EXPECT_EQ(keys, (std::vector<KeyWord>{0x2E03, 0x1B1D, 0x1E01, 0x2B1C}));
}

}  // namespace
}  // namespace pickmate

namespace pickmate {
namespace {

TEST(KeyDecoderMouse, SgrReportsBecomeMouseReportsAndNeverKeys) {
  struct Case {
    std::string bytes;
    std::vector<MouseReport> reports;
  };
  // A report carries button, column and row counted from 1, while MouseReport has row first and
  // counts from 0: "0;30;13" becomes row 12, column 29. A final M is a press and m a release.
  // Motion adds 32 to the button, so 35 is 32 + 3: moved, with 3 standing for no button.
  const Case cases[] = {
      {"\x1b[<0;30;13M", {{12, 29, 0, true, false}}},
      {"\x1b[<2;1;1m", {{0, 0, 2, false, false}}},
      {"\x1b[<35;80;25M", {{24, 79, 3, true, true}}},
      {"\x1b[<32;5;6M\x1b[<0;5;6m", {{5, 4, 0, true, true}, {5, 4, 0, false, false}}},
      {"\x1b[<64;1;1M", {}},     // the wheel: no PC mouse button
      {"\x1b[<0;1M", {}},        // a field missing
  };
  for (const Case& c : cases) {
    // Leaves out the Esc, which would upset the terminal the trace is printed on.
    SCOPED_TRACE(c.bytes.substr(1));
    KeyDecoder decoder;
    // The letters on both sides show that a report, even one dropped, neither swallows its
    // neighbours nor leaks its digits as typing.
    decoder.feed("a" + c.bytes + "b");
    decoder.endOfInput();
    std::vector<KeyWord> keys;
    while (decoder.hasKey()) keys.push_back(decoder.takeKey());
    EXPECT_EQ(keys, (std::vector<KeyWord>{key("a"), key("b")}));
    std::vector<MouseReport> reports;
    while (decoder.hasMouseReport()) reports.push_back(decoder.takeMouseReport());
    // Stops the test on a mismatch, since the loop below indexes both lists by the same count.
    ASSERT_EQ(reports.size(), c.reports.size());
    for (std::size_t i = 0; i < reports.size(); ++i) {
      EXPECT_EQ(reports[i].row, c.reports[i].row);
      EXPECT_EQ(reports[i].column, c.reports[i].column);
      EXPECT_EQ(reports[i].button, c.reports[i].button);
      EXPECT_EQ(reports[i].pressed, c.reports[i].pressed);
      EXPECT_EQ(reports[i].moved, c.reports[i].moved);
    }
  }
}

}  // namespace
}  // namespace pickmate
