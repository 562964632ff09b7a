// Key decoding for xterm, VTE, tmux/screen, rxvt and the Linux console.
//
// Wire forms understood (ESC = 27):
//   CSI:  ESC [ params final    e.g. ESC [ A, ESC [ 1 ; 5 A, ESC [ 1 5 ~, ESC [ 3 ^
//   SS3:  ESC O [modifier] final e.g. ESC O P, ESC O 5 P
//   Linux console F1-F5: ESC [ [ A .. ESC [ [ E
//   UTF-8 characters, turned back into their code page 437 byte.
// A sequence that starts with ESC [ or ESC O but names no key is swallowed
// whole: a function key must never type text. ESC and any other byte are
// the Esc key and then that byte's key.
#include "key_decoder.h"

#include <algorithm>

#include <array>
#include <optional>
#include <unordered_map>

#include "cp437.h"

namespace pickmate {

namespace {

constexpr unsigned char escape = 27;
constexpr unsigned char controlC = 3;

// The keys that produce no character, with the PC scan codes of the key
// alone and with Shift, Ctrl and Alt held.
enum class NamedKey { f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, up, down, left, right, home, end, pageUp,
                      pageDown, insert, remove };

struct ScanCodes {
  unsigned char plain, shift, control, alt;
};

// F1..F10 held with Shift, Ctrl and Alt are three more runs of ten (84..93,
// 94..103, 104..113); F11 and F12 go on in pairs (135, 136; 137, 138; 139, 140).
constexpr ScanCodes functionKeyCodes(int n) {
  int plain = scanCodeOf(keyWord::functionKey(n));
  int shift = plain + (n <= 10 ? 25 : 2), step = n <= 10 ? 10 : 2;
  return {static_cast<unsigned char>(plain), static_cast<unsigned char>(shift),
          static_cast<unsigned char>(shift + step), static_cast<unsigned char>(shift + 2 * step)};
}

// The cursor keys are the same with Shift held; Ctrl and Alt have codes of their own.
constexpr ScanCodes withModifiers(KeyWord plain, unsigned char control, unsigned char alt) {
  return {scanCodeOf(plain), scanCodeOf(plain), control, alt};
}

constexpr std::array<ScanCodes, 22> scanCodes = {{
    functionKeyCodes(1), functionKeyCodes(2), functionKeyCodes(3), functionKeyCodes(4), functionKeyCodes(5),
    functionKeyCodes(6), functionKeyCodes(7), functionKeyCodes(8), functionKeyCodes(9), functionKeyCodes(10),
    functionKeyCodes(11), functionKeyCodes(12),
    withModifiers(keyWord::up, 141, 152),     withModifiers(keyWord::down, 145, 160),
    withModifiers(keyWord::left, 115, 155),   withModifiers(keyWord::right, 116, 157),
    withModifiers(keyWord::home, 119, 151),   withModifiers(keyWord::end, 117, 159),
    withModifiers(keyWord::pageUp, 132, 153), withModifiers(keyWord::pageDown, 118, 161),
    withModifiers(keyWord::insert, 146, 162), withModifiers(keyWord::remove, 147, 163),
}};

// xterm's modifier parameter is 1 + a bit set: 1 Shift, 2 Alt, 4 Ctrl, 8 Meta.
// The PC BIOS gives Alt precedence over Ctrl, and Ctrl over Shift.
KeyWord extended(unsigned char scanCode) { return keyWordOf(scanCode, 0); }

KeyWord keyWithModifier(NamedKey named, int modifier) {
  const ScanCodes& codes = scanCodes[static_cast<std::size_t>(named)];
  int bits = modifier > 1 ? modifier - 1 : 0;
  if (bits & (2 | 8)) return extended(codes.alt);
  if (bits & 4) return extended(codes.control);
  if (bits & 1) return extended(codes.shift);
  return extended(codes.plain);
}

std::optional<NamedKey> letterKey(char final) {
  switch (final) {
    case 'A': return NamedKey::up;
    case 'B': return NamedKey::down;
    case 'C': return NamedKey::right;
    case 'D': return NamedKey::left;
    case 'H': return NamedKey::home;
    case 'F': return NamedKey::end;
    case 'P': return NamedKey::f1;
    case 'Q': return NamedKey::f2;
    case 'R': return NamedKey::f3;
    case 'S': return NamedKey::f4;
    default: return std::nullopt;
  }
}

// ESC [ n ~ (and rxvt's $ ^ @ finals for Shift, Ctrl, Ctrl+Shift).
std::optional<NamedKey> tildeKey(int code) {
  static const std::unordered_map<int, NamedKey> codes = {
      {1, NamedKey::home},  {2, NamedKey::insert}, {3, NamedKey::remove}, {4, NamedKey::end},
      {5, NamedKey::pageUp}, {6, NamedKey::pageDown}, {7, NamedKey::home}, {8, NamedKey::end},
      {11, NamedKey::f1},   {12, NamedKey::f2},    {13, NamedKey::f3},    {14, NamedKey::f4},
      {15, NamedKey::f5},   {17, NamedKey::f6},    {18, NamedKey::f7},    {19, NamedKey::f8},
      {20, NamedKey::f9},   {21, NamedKey::f10},   {23, NamedKey::f11},   {24, NamedKey::f12}};
  auto found = codes.find(code);
  if (found == codes.end()) return std::nullopt;
  return found->second;
}

// rxvt sends Shift+F3..F10 as F13..F20.
std::optional<NamedKey> rxvtShiftedFunctionKey(int code) {
  static const std::unordered_map<int, NamedKey> codes = {
      {25, NamedKey::f3}, {26, NamedKey::f4}, {28, NamedKey::f5}, {29, NamedKey::f6},
      {31, NamedKey::f7}, {32, NamedKey::f8}, {33, NamedKey::f9}, {34, NamedKey::f10}};
  auto found = codes.find(code);
  if (found == codes.end()) return std::nullopt;
  return found->second;
}

// "1;5" gives {1, 5}; empty fields count as 1. Nothing when the parameters
// hold anything but digits and ";" (private or intermediate bytes).
std::optional<std::array<int, 2>> csiParameters(std::string_view text) {
  std::array<int, 2> values{1, 1};
  std::size_t field = 0;
  int value = -1;
  for (char c : text) {
    if (c == ';') {
      if (field < values.size() && value >= 0) values[field] = value;
      ++field;
      value = -1;
    } else if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
      if (value > 9999) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (field < values.size() && value >= 0) values[field] = value;
  return values;
}

std::optional<KeyWord> decodeTilde(int code, char final, int modifier) {
  const int shift = 2, control = 5, controlShift = 6;
  if (final == '$') modifier = shift;
  if (final == '^') modifier = control;
  if (final == '@') modifier = controlShift;
  if (auto named = tildeKey(code)) return keyWithModifier(*named, modifier);
  if (auto named = rxvtShiftedFunctionKey(code)) return keyWithModifier(*named, final == '^' ? controlShift : shift);
  return std::nullopt;
}

// body: what stands between "ESC [" and the final byte.
std::optional<KeyWord> decodeCsi(std::string_view body, char final) {
  auto parameters = csiParameters(body);
  if (!parameters) return std::nullopt;
  auto [first, modifier] = *parameters;
  if (final == '~' || final == '$' || final == '^' || final == '@') return decodeTilde(first, final, modifier);
  if (final == 'Z') return extended(15);  // Shift+Tab
  if (auto named = letterKey(final)) return keyWithModifier(*named, modifier);
  return std::nullopt;
}

std::optional<KeyWord> decodeSs3(std::string_view body, char final) {
  if (final == 'M') return keyWord::enter;  // keypad Enter
  auto parameters = csiParameters(body);
  if (!parameters) return std::nullopt;
  // Old xterms put the modifier straight after the O: ESC O 5 P.
  int modifier = body.find(';') != std::string_view::npos ? (*parameters)[1] : (*parameters)[0];
  if (auto named = letterKey(final)) return keyWithModifier(*named, modifier);
  return std::nullopt;
}

std::optional<KeyWord> decodeLinuxConsole(char final) {
  if (final >= 'A' && final <= 'E') return keyWord::functionKey(final - 'A' + 1);
  return std::nullopt;
}

bool isCsiBodyByte(unsigned char byte) { return byte >= 0x20 && byte <= 0x3F; }
bool isFinalByte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }

// Longer sequences are still read to their final byte, but not kept.
constexpr std::size_t longestKeptSequence = 32;

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  for (char byte : bytes) feedByte(static_cast<unsigned char>(byte));
}

void KeyDecoder::quietFor(std::chrono::milliseconds quiet) {
  if (quiet >= escapeTimeout) resolvePending();
}

void KeyDecoder::endOfInput() { resolvePending(); }

KeyWord KeyDecoder::takeKey() {
  KeyWord pressed = keys_.front();
  keys_.pop_front();
  return pressed;
}

void KeyDecoder::resolvePending() {
  // Only a lone ESC is a key; an unfinished sequence or character is dropped.
  if (pending_.size() == 1 && static_cast<unsigned char>(pending_[0]) == escape) push(keyWord::escape);
  pending_.clear();
}

void KeyDecoder::feedByte(unsigned char byte) {
  if (pending_.empty()) {
    startKey(byte);
  } else if (static_cast<unsigned char>(pending_[0]) == escape) {
    continueEscape(byte);
  } else {
    continueUtf8(byte);
  }
}

void KeyDecoder::startKey(unsigned char byte) {
  bool carriageReturn = byte == '\r';
  bool lineFeedOfCrLf = byte == '\n' && afterCarriageReturn_;
  afterCarriageReturn_ = carriageReturn;
  if (lineFeedOfCrLf) return;
  if (byte == escape || utf8CharacterLength(byte) > 1) {
    pending_ = Text(1, static_cast<char>(byte));
  } else if (byte == '\r' || byte == '\n') {
    push(keyWord::enter);
  } else if (byte == 127 || byte == 8) {
    push(keyWord::backspace);
  } else if (byte == controlC && controlC_ == ControlC::breaks) {
    breakTyped_ = true;
  } else if (byte < 128) {
    push(keyWordOfCharacter(byte));
  }
  // Other bytes from 128 up are not the start of a UTF-8 character: dropped.
}

void KeyDecoder::continueEscape(unsigned char byte) {
  if (pending_.size() == 1) {
    // Only "ESC [" and "ESC O" start a sequence. Anything else after ESC is
    // the Esc key and then a key of its own, however fast they came: keys
    // typed ahead or pasted must not be lost as an Alt+key no PC program knows.
    if (byte == '[' || byte == 'O') {
      pending_ += static_cast<char>(byte);
    } else {
      abandonPending(byte);
    }
    return;
  }
  continueCsi(byte);
}

bool KeyDecoder::decodeMouse(std::string_view body, char final) {
  if (body.empty() || body[0] != '<' || (final != 'M' && final != 'm')) return false;
  int fields[3] = {0, 0, 0};
  int field = 0;
  for (char c : body.substr(1)) {
    if (c == ';') {
      if (++field > 2) return true;  // not a report this decoder knows: dropped
    } else if (c >= '0' && c <= '9') {
      fields[field] = std::min(fields[field] * 10 + (c - '0'), 100000);
    } else {
      return true;
    }
  }
  if (field != 2 || fields[1] < 1 || fields[2] < 1) return true;
  MouseReport report;
  report.button = fields[0] & 3;
  report.moved = (fields[0] & 32) != 0;
  report.pressed = final == 'M';
  report.column = fields[1] - 1;
  report.row = fields[2] - 1;
  // Wheel and other extended buttons are no PC mouse buttons.
  if (fields[0] & 64) return true;
  mouseReports_.push_back(report);
  return true;
}

MouseReport KeyDecoder::takeMouseReport() {
  MouseReport report = mouseReports_.front();
  mouseReports_.pop_front();
  return report;
}

void KeyDecoder::continueCsi(unsigned char byte) {
  bool ss3 = pending_[1] == 'O';
  bool linuxConsole = !ss3 && pending_.size() >= 3 && pending_[2] == '[';
  if (!ss3 && pending_.size() == 2 && byte == '[') {
    pending_ += '[';
  } else if ((isFinalByte(byte) || (byte == '$' && !ss3)) && !(linuxConsole && pending_.size() > 3)) {
    // rxvt ends Shift+key with "$", which is otherwise an intermediate byte.
    std::string_view body = std::string_view(pending_).substr(2);
    if (!ss3 && !linuxConsole && decodeMouse(body, static_cast<char>(byte))) {
      pending_.clear();
      return;
    }
    std::optional<KeyWord> decoded = linuxConsole ? decodeLinuxConsole(static_cast<char>(byte))
                                  : ss3        ? decodeSs3(body, static_cast<char>(byte))
                                               : decodeCsi(body, static_cast<char>(byte));
    pending_.clear();
    if (decoded) push(*decoded);
  } else if (isCsiBodyByte(byte) && !linuxConsole) {
    if (pending_.size() < longestKeptSequence) pending_ += static_cast<char>(byte);
    else pending_[longestKeptSequence - 1] = '?';  // too long to be a key: it decodes to nothing
  } else {
    abandonPending(byte);
  }
}

void KeyDecoder::continueUtf8(unsigned char byte) {
  if (byte < 0x80 || byte > 0xBF) {
    abandonPending(byte);
    return;
  }
  pending_ += static_cast<char>(byte);
  if (pending_.size() < utf8CharacterLength(static_cast<unsigned char>(pending_[0]))) return;
  auto character = cp437ByteOfGlyph(pending_);
  pending_.clear();
  // A typed glyph of a control byte ("☺", "♥") would act as that control: only 128 and up are typed.
  if (character && *character >= 128) push(keyWordOfCharacter(*character));
}

void KeyDecoder::abandonPending(unsigned char byte) {
  // A lone ESC was the Esc key; a broken sequence is dropped. The byte starts afresh.
  bool loneEscape = pending_.size() == 1 && static_cast<unsigned char>(pending_[0]) == escape;
  pending_.clear();
  if (loneEscape) push(keyWord::escape);
  feedByte(byte);
}

}  // namespace pickmate
