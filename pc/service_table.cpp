/*
 * Sends each INT of the program to the part of the PC that answers it. answerInterrupt looks the
 * call up with findService, which goes through the rows of serviceTable by interrupt, AH, AL and
 * BL, and then calls the row's function with the services and the registers. The function takes
 * its arguments from those registers and leaves its answer in them. A call that cannot be answered
 * stops the machine with the text describeCall makes of it.
 */
#include "service_table.h"

#include "hex_text.h"

namespace pickmate::pc {

namespace {

// A key's cost runs to the program's end as well as to its next wait.
void endProgram(PcServices& s, int exitCode) {
  // INT 20h comes here with exit code 0, function 4Ch of INT 21h with AL.
  s.keyboard.noteWait();
  s.machine.exitProgram(exitCode);
}

constexpr int any = anyValue;

// Each entry reaches its service through a lambda without captures, which
// the table keeps as a plain function.
#define PC_SERVICE(area, function) [](PcServices& s, Registers& r) { s.area.function(r); }

}  // namespace

const std::vector<Service>& serviceTable() {
  // Built at the first call and never changed, so the pointers findService gives out stay valid.
  static const std::vector<Service> table = {
      {0x10, 0x00, any, any, "set video mode", PC_SERVICE(video, setModeCall)},
      {0x10, 0x01, any, any, "set cursor shape", PC_SERVICE(video, setCursorShape)},
      {0x10, 0x02, any, any, "set cursor position", PC_SERVICE(video, setCursorPosition)},
      {0x10, 0x03, any, any, "read cursor position and shape", PC_SERVICE(video, readCursor)},
      {0x10, 0x05, any, any, "select display page", PC_SERVICE(video, selectPage)},
      {0x10, 0x0E, any, any, "teletype output", PC_SERVICE(video, teletypeCall)},
      {0x10, 0x0F, any, any, "get video mode", PC_SERVICE(video, getMode)},
      {0x10, 0x10, 0x03, any, "blink or bright background", PC_SERVICE(video, setBlink)},
      {0x10, 0x11, 0x11, any, "load the ROM 8x14 font", PC_SERVICE(video, loadFont)},
      {0x10, 0x11, 0x12, any, "load the ROM 8x8 font", PC_SERVICE(video, loadFont)},
      {0x10, 0x11, 0x14, any, "load the ROM 8x16 font", PC_SERVICE(video, loadFont)},
      {0x10, 0x12, any, 0x10, "EGA information", PC_SERVICE(video, alternateInformation)},
      {0x10, 0x12, any, 0x30, "select scan lines for text modes", PC_SERVICE(video, selectScanLines)},
      {0x16, 0x00, any, any, "read key", PC_SERVICE(keyboard, readKey)},
      {0x16, 0x01, any, any, "check for key", PC_SERVICE(keyboard, checkKey)},
      {0x1A, 0x00, any, any, "read tick count", PC_SERVICE(clock, readTicks)},
      {0x20, any, any, any, "end program", [](PcServices& s, Registers&) { endProgram(s, 0); }},
      {0x21, 0x02, any, any, "write character", PC_SERVICE(dos, writeCharacter)},
      {0x21, 0x09, any, any, "write string", PC_SERVICE(dos, writeString)},
      {0x21, 0x0E, any, any, "select drive", PC_SERVICE(dos, selectDrive)},
      {0x21, 0x19, any, any, "current drive", PC_SERVICE(dos, currentDrive)},
      {0x21, 0x25, any, any, "set interrupt vector", PC_SERVICE(dos, setVector)},
      {0x21, 0x30, any, any, "DOS version", PC_SERVICE(dos, version)},
      {0x21, 0x35, any, any, "get interrupt vector", PC_SERVICE(dos, getVector)},
      {0x21, 0x3B, any, any, "change directory", PC_SERVICE(files, changeDirectory)},
      {0x21, 0x3D, any, any, "open file", PC_SERVICE(files, openFile)},
      {0x21, 0x3E, any, any, "close file", PC_SERVICE(files, closeFile)},
      {0x21, 0x3F, any, any, "read file", PC_SERVICE(files, readFile)},
      {0x21, 0x40, any, any, "write to a handle", PC_SERVICE(dos, writeHandle)},
      {0x21, 0x4C, any, any, "end program with exit code", [](PcServices& s, Registers& r) { endProgram(s, r.al()); }},
      {0x28, any, any, any, "DOS idle", PC_SERVICE(dos, idle)},
      {0x2F, 0x16, 0x80, any, "release time slice", PC_SERVICE(dos, releaseTimeSlice)},
      {0x33, 0x00, 0x00, any, "mouse reset", PC_SERVICE(mouse, reset)},
      {0x33, 0x00, 0x01, any, "show mouse pointer", PC_SERVICE(mouse, show)},
      {0x33, 0x00, 0x02, any, "hide mouse pointer", PC_SERVICE(mouse, hide)},
      {0x33, 0x00, 0x03, any, "mouse position and buttons", PC_SERVICE(mouse, positionAndButtons)},
      {0x33, 0x00, 0x05, any, "mouse button presses", PC_SERVICE(mouse, presses)},
      {0x33, 0x00, 0x21, any, "mouse software reset", PC_SERVICE(mouse, reset)},
  };
  return table;
}

#undef PC_SERVICE

// The first row whose fixed values all match wins, so a row that pins AL or BL must stand before a
// wider one for the same function. INT 10h with AX=1112h finds the 8x8 font; AX=1113h finds no row
// and gives null.
const Service* findService(std::uint8_t interrupt, const Registers& r) {
  for (const Service& service : serviceTable()) {
    if (service.interrupt != interrupt) continue;
    // anyValue is -1 and so never equals a register byte, which is 0 to 255.
    if (service.ah != anyValue && service.ah != r.ah()) continue;
    if (service.al != anyValue && service.al != r.al()) continue;
    if (service.bl != anyValue && service.bl != r.bl()) continue;
    return &service;
  }
  return nullptr;
}

std::string describeCall(std::uint8_t interrupt, const Registers& r) {
  std::string call = "INT " + hexText(interrupt, 2) + "h";
  // These two interrupts are named by the whole of AX, as in "INT 33h AX=0024h".
  if (interrupt == 0x33 || interrupt == 0x2F) {
    call += " AX=" + hexText(r.ax, 4) + "h";
  } else if (interrupt != 0x20 && interrupt != 0x28) {
    // INT 20h and 28h skip this, as their rows take no function number.
    call += " AH=" + hexText(r.ah(), 2) + "h";
    // These functions have rows for single AL or BL values, so AH alone would not tell which call
    // was refused.
    if (interrupt == 0x10 && (r.ah() == 0x10 || r.ah() == 0x11)) call += " AL=" + hexText(r.al(), 2) + "h";
    if (interrupt == 0x10 && r.ah() == 0x12) call += " BL=" + hexText(r.bl(), 2) + "h";
  }
  return call + " at " + addressText(r.cs, r.ip);
}

void answerInterrupt(PcServices& services, std::uint8_t interrupt, Registers& registers) {
  const Service* service = findService(interrupt, registers);
  // The machine is stopped with the registers unchanged: the program gets neither an error nor a
  // result.
  if (!service) {
    services.machine.stop(describeCall(interrupt, registers) + ", which the emulated PC does not answer");
    return;
  }
  // Checked after the lookup, so a mouse function with no row is reported as unanswered whether or
  // not a driver is loaded. The reset call stops here as well.
  if (interrupt == 0x33 && !services.mouse.installed()) {
    services.machine.stop(describeCall(interrupt, registers) + " with no mouse driver loaded");
    return;
  }
  service->answer(services, registers);
}

}  // namespace pickmate::pc
