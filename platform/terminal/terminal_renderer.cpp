// Every escape sequence the terminal renderer sends (ESC = 27, CSI = ESC [):
//   CSI ? 7 l        autowrap off: the model wraps at column 80, whatever the width
//   CSI 1 ; 24 r     scroll region rows 1-24: row 25 never moves
//   CSI r ; c H      cursor to row r, column c
//   CSI 2 J          clear the screen (in the current background)
//   ESC D            index at row 24: scroll rows 1-24 up by one
//   CSI 0 ; ... m    colours: 30-37/90-97 and 40-47, or 38;2;r;g;b and 48;2;r;g;b; 5 for blink;
//                    without colour (NO_COLOR) only 1 bold, 4 underline, 5 blink and 7 reverse
//   CSI 2 SP q       steady block cursor; CSI 4 SP q underline (DECSCUSR)
//   CSI ? 25 l / h   cursor hidden / shown
//   BEL (7)          beep
//   CSI ? 1003 h, CSI ? 1006 h   mouse reports of every move, press and release, in the SGR form
//   CSI ? 1006 l, CSI ? 1003 l   no mouse reports again
// and on the way out or for a stop: CSI 0 m, CSI r (whole-screen scrolling),
// CSI ? 7 h (autowrap on), CSI 0 SP q (the terminal's own cursor shape),
// CSI ? 25 h, and CSI r ; 1 H below the text. A redraw after a resize or a
// stop starts with CSI 0 m CSI 2 J. The hand-over to the line form on a
// terminal too small for the screen, and the preview's last bytes, are the
// way out followed by CSI 2 J, CSI H; the size notice is CSI 0 m, CSI r,
// CSI ? 7 h, CSI 2 J, CSI H and its text. Text itself is always each code page 437 byte's glyph in the
// terminal's character set (terminal_glyphs.h), so no byte from a file or
// an answer ever reaches the terminal as a control.
#include "terminal_renderer.h"

#include <algorithm>
#include <utility>

#include "vga_palette.h"

namespace pickmate {

namespace {

const std::string csi = "\x1b[";

// PC colour order is blue-green-red, ANSI order red-green-blue: brown (6) is ANSI 3, "yellow".
constexpr std::array<int, 8> ansiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

std::string rgbParameters(int selector, RgbColour colour) {
  return std::to_string(selector) + ";2;" + std::to_string(colour.red) + ";" + std::to_string(colour.green) + ";" +
         std::to_string(colour.blue);
}

// The SGR parameters for a PC attribute byte, e.g. "0;33;40". Bit 7 blinks,
// or, with blink off (as the menu sets it), gives the bright background.
std::string sgrParameters(unsigned char attribute, ColourDepth depth, bool blinks) {
  int foreground = attribute & 15, background = (attribute >> 4) & 7;
  const bool brightBackground = !blinks && (attribute & 0x80);
  std::string parameters = (attribute & 0x80) && blinks ? "0;5;" : "0;";
  if (depth == ColourDepth::trueColour) {
    return parameters + rgbParameters(38, vgaPalette[foreground]) + ";" +
           rgbParameters(48, vgaPalette[background + (brightBackground ? 8 : 0)]);
  }
  int ansiForeground = foreground < 8 ? 30 + ansiOfPc[foreground] : 90 + ansiOfPc[foreground - 8];
  return parameters + std::to_string(ansiForeground) + ";" +
         std::to_string((brightBackground ? 100 : 40) + ansiOfPc[background]);
}

// Without colour an attribute shows as on a monochrome display: a
// background other than black in reverse video, a bright foreground bold,
// blue on black (the monochrome adapter's underline) underlined. The block,
// the frames and the bright texts stay told apart, as colour told them.
std::string monochromeParameters(unsigned char attribute, bool blinks) {
  std::string parameters = "0";
  if ((attribute & 0x80) && blinks) parameters += ";5";
  if (attribute & 0x08) parameters += ";1";
  if ((attribute & 0x70) || (!blinks && (attribute & 0x80))) {
    parameters += ";7";
  } else if ((attribute & 0x07) == 0x01) {
    parameters += ";4";
  }
  return parameters;
}

}  // namespace

TerminalRenderer::TerminalRenderer(RendererStyle style, int startLineAsFound, int stopLineAsFound)
    : style_(std::move(style)), startLineAsFound_(startLineAsFound), stopLineAsFound_(stopLineAsFound) {}

TerminalRenderer::CursorLook TerminalRenderer::lookOf(int startLine, int stopLine) const {
  // The PC hides the cursor with a start line above the stop line or with bit 5 set.
  if (startLine > stopLine || (startLine & 0x20)) return CursorLook::hidden;
  if (startLine == startLineAsFound_ && stopLine == stopLineAsFound_) return CursorLook::asFound;
  return stopLine - startLine >= 3 ? CursorLook::block : CursorLook::underline;
}

void TerminalRenderer::start() {
  started_ = true;
  pending_ += csi + "?7l" + csi + "1;24r";
  cursorRow_ = cursorColumn_ = 0;  // setting the scroll region moves the cursor home
}

void TerminalRenderer::moveTo(int row, int column) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  pending_ += csi + std::to_string(row) + ";" + std::to_string(column) + "H";
  cursorRow_ = row;
  cursorColumn_ = column;
}

void TerminalRenderer::useAttribute(unsigned char attribute) {
  if (attribute_ == attribute) return;
  pending_ += csi +
              (style_.colour ? sgrParameters(attribute, style_.depth, blinks_) : monochromeParameters(attribute, blinks_)) +
              "m";
  attribute_ = attribute;
}

std::string_view TerminalRenderer::glyph(unsigned char character) const { return style_.glyphs.glyph(character); }

void TerminalRenderer::rowsScrolled(unsigned char blank) {
  if (firstRow_ != 1) {
    forgetShown();  // a scroll inside a window: drawn again whole
    return;
  }
  if (!started_) start();
  useAttribute(blank);  // the row that comes in takes the current background
  moveTo(ScreenModel::lastTextRow, 1);
  pending_ += "\x1b" "D";
  for (int row = 1; row < ScreenModel::lastTextRow; ++row) {
    for (int column = 1; column <= columns; ++column) shown(row, column) = shown(row + 1, column);
  }
  for (int column = 1; column <= columns; ++column) shown(ScreenModel::lastTextRow, column) = ScreenCell{' ', blank};
}

void TerminalRenderer::screenCleared(unsigned char blank) {
  if (!started_) start();
  useAttribute(blank);
  pending_ += csi + "2J";
  shown_.fill(ScreenCell{' ', blank});
}

void TerminalRenderer::bellRung() { pending_ += '\a'; }

ScreenCell TerminalRenderer::wanted(const ScreenView& screen, int row, int column) const {
  const Text& note = notes_[static_cast<std::size_t>(row - 1)];
  // A note stands from column 1 with a blank on either side, in the colours of the PC's status lines.
  if (!note.empty() && column <= static_cast<int>(note.size()) + 2) {
    const bool blank = column == 1 || column == static_cast<int>(note.size()) + 2;
    return ScreenCell{blank ? static_cast<unsigned char>(' ') : static_cast<unsigned char>(note[column - 2]), noteAttribute};
  }
  return screen.cell(row + firstRow_ - 1, column);
}

void TerminalRenderer::bridgeGap(const ScreenView& screen, int row, int column) {
  // A few unchanged cells in the current colours are shorter to write again than a cursor move.
  const int longestBridge = 4;
  if (row != cursorRow_ || cursorColumn_ == 0 || column <= cursorColumn_ || column - cursorColumn_ > longestBridge) {
    return;
  }
  std::string bridge;
  for (int between = cursorColumn_; between < column; ++between) {
    ScreenCell cell = wanted(screen, row, between);
    if (shown(row, between) != cell || cell.attribute != attribute_) return;
    bridge += glyph(cell.character);
  }
  pending_ += bridge;
  cursorColumn_ = column;
}

void TerminalRenderer::drawChangedCells(const ScreenView& screen) {
  for (int row = 1; row <= shownRows_; ++row) {
    for (int column = 1; column <= columns; ++column) {
      ScreenCell cell = wanted(screen, row, column);
      if (shown(row, column) == cell) continue;
      bridgeGap(screen, row, column);
      moveTo(row, column);
      useAttribute(cell.attribute);
      pending_ += glyph(cell.character);
      shown(row, column) = cell;
      // With autowrap off the cursor sticks at column 80; elsewhere it moves on.
      cursorColumn_ = column < columns ? column + 1 : 0;
    }
  }
}

int TerminalRenderer::terminalRowOf(int row) const { return std::clamp(row - firstRow_ + 1, 1, shownRows_); }

void TerminalRenderer::placeCursor(const CursorPlace& cursor) {
  CursorLook look = lookOf(cursor.startLine, cursor.stopLine);
  if (look != look_) {
    if (look_ == CursorLook::hidden) pending_ += csi + "?25h";
    if (look == CursorLook::hidden) pending_ += csi + "?25l";
    if (look == CursorLook::block) pending_ += csi + "2 q";
    if (look == CursorLook::underline) pending_ += csi + "4 q";
    if (look == CursorLook::asFound) pending_ += csi + "0 q";
    look_ = look;
  }
  // Column 81 means the row is full: the PC cursor then waits on the last column.
  moveTo(terminalRowOf(cursor.row), std::min(cursor.column, columns));
}

std::string TerminalRenderer::frame(const ScreenView& screen, const CursorPlace& cursor) {
  if (!started_) start();
  if (std::exchange(clearFirst_, false)) {
    // The erase takes the terminal's own background, everything beyond 80x25 too.
    pending_ += csi + "0m" + csi + "2J";
    attribute_.reset();
    shown_.fill(std::nullopt);
  }
  drawChangedCells(screen);
  placeCursor(cursor);
  return std::exchange(pending_, std::string());
}

std::string TerminalRenderer::leave(const CursorPlace& cursor) {
  std::string out = std::exchange(pending_, std::string());
  out += csi + "0m" + csi + "r" + csi + "?7h";
  if (look_ != CursorLook::asFound) out += csi + "0 q";
  if (look_ == CursorLook::hidden) out += csi + "?25h";
  look_ = CursorLook::asFound;
  attribute_.reset();
  // Below the text, so whatever runs next starts on a line of its own.
  int row = std::min(terminalRowOf(cursor.row) + (cursor.column == 1 ? 0 : 1), shownRows_);
  out += csi + std::to_string(row) + ";1H";
  cursorRow_ = cursorColumn_ = 0;
  return out;
}

std::string TerminalRenderer::leaveCleared(const CursorPlace& cursor) {
  std::string out = leave(cursor) + csi + "2J" + csi + "H";
  forgetShown();
  return out;
}

std::string TerminalRenderer::mouseReports(bool on) {
  // 1003: every move, pressed or not (the menu follows the pointer); 1006: the SGR form.
  return on ? csi + "?1003h" + csi + "?1006h" : csi + "?1006l" + csi + "?1003l";
}

void TerminalRenderer::forgetShown() {
  shown_.fill(std::nullopt);
  started_ = false;
  clearFirst_ = true;
  cursorRow_ = cursorColumn_ = 0;
  attribute_.reset();
}

std::string TerminalRenderer::sizeNotice(TerminalSize needed, TerminalSize has) {
  forgetShown();
  // Autowrap on, so a terminal narrower than the line still shows all of it.
  std::string out = std::exchange(pending_, std::string());
  out += csi + "0m" + csi + "r" + csi + "?7h" + csi + "2J" + csi + "H";
  auto sizeText = [](TerminalSize size) { return std::to_string(size.columns) + "x" + std::to_string(size.rows); };
  out += "Pickmate needs " + sizeText(needed) + ", this terminal is " + sizeText(has) + ": enlarge it";
  return out;
}

void TerminalRenderer::showRows(int firstRow, int count) {
  if (firstRow == firstRow_ && count == shownRows_) return;
  firstRow_ = firstRow;
  shownRows_ = count;
  forgetShown();
}

void TerminalRenderer::setBlinking(bool blinks) {
  if (blinks == blinks_) return;
  blinks_ = blinks;
  forgetShown();
}

void TerminalRenderer::setNote(int terminalRow, const Text& note) {
  Text& kept = notes_[static_cast<std::size_t>(terminalRow - 1)];
  kept = note.substr(0, columns - 2);
}

}  // namespace pickmate
