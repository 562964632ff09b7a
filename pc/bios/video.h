// The PC's video card and its BIOS (INT 10h): text mode 3 on a VGA at B800,
// or mode 7 on a Hercules card at B000; the teletype that DOS's console
// output goes through as well; the mode-control port with the blink bit; and
// the speaker, which the teletype rings for a bell.
#pragma once

#include <cstdint>

#include "machine.h"
#include "registers.h"
#include "screen_view.h"

namespace pickmate::pc {

class Video {
 public:
  Video(Machine& machine, bool monochrome) : machine_(machine), monochrome_(monochrome) {}

  // Sets a text mode as the BIOS does (bit 7 keeps the screen as it is);
  // a mode the card does not show stops the program.
  void setMode(std::uint8_t requested);
  // A character at the cursor, as INT 10h function 0Eh writes it: bell,
  // backspace, carriage return and line feed act; row 25 scrolls.
  void teletype(std::uint8_t character);

  // The 80x25 cells of the active page, where the card shows them from.
  ScreenView screen() const;
  std::uint8_t mode() const;
  std::uint16_t segment() const;
  // Attribute bit 7 blinks (the BIOS default) rather than brightening the background.
  bool blinkEnabled() const;
  bool cursorHidden() const;
  // Where the cursor of the active page stands, row and column counted from 1.
  int cursorRow() const;
  int cursorColumn() const;
  // The bells rung since power on; no program lives to make it overflow.
  std::uint64_t bells() const { return bells_; }

  // The card's mode-control port (3D8h, or 3B8h on a monochrome card), the
  // only port the PC has: it holds the blink bit. False for any other port.
  bool writePort(std::uint16_t port, std::uint8_t value);

  // INT 10h
  void setModeCall(Registers& registers) { setMode(registers.al()); }
  void setCursorShape(Registers& registers);
  void setCursorPosition(Registers& registers);
  void readCursor(Registers& registers);
  void selectPage(Registers& registers);
  void teletypeCall(Registers& registers) { teletype(registers.al()); }
  void getMode(Registers& registers);
  void setBlink(Registers& registers);
  void loadFont(Registers& registers);
  void alternateInformation(Registers& registers);
  void selectScanLines(Registers& registers);

 private:
  // The functions an EGA or VGA BIOS has and a Hercules card's does not.
  bool egaOrLater() const { return !monochrome_; }

  Machine& machine_;
  bool monochrome_;
  std::uint8_t modeControl_ = 0;
  std::uint64_t bells_ = 0;
};

}  // namespace pickmate::pc
