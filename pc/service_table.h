// The BIOS, DOS and mouse-driver functions the emulated PC answers, in one
// table: each entry names the interrupt, the function (the register values
// that select it) and the service that answers it. A call that no entry
// matches stops the run with its number, so a program never gets an answer
// made up for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "clock.h"
#include "dos_files.h"
#include "dos_kernel.h"
#include "keyboard.h"
#include "machine.h"
#include "mouse_driver.h"
#include "registers.h"
#include "video.h"

namespace pickmate::pc {

// The parts of the PC a service may use.
struct PcServices {
  Machine& machine;
  Keyboard& keyboard;
  Video& video;
  Clock& clock;
  DosKernel& dos;
  DosFiles& files;
  MouseDriver& mouse;
};

inline constexpr int anyValue = -1;

struct Service {
  std::uint8_t interrupt;
  int ah;  // anyValue when the interrupt has no functions
  int al;  // anyValue unless AL picks a sub-function
  int bl;  // anyValue unless BL picks a sub-function
  const char* name;
  void (*answer)(PcServices&, Registers&);
};

// Every function the PC answers.
const std::vector<Service>& serviceTable();

// The entry for this call, or none.
const Service* findService(std::uint8_t interrupt, const Registers& registers);

// Answers the call through the table, or stops the machine naming the
// interrupt, its function and where it was called.
void answerInterrupt(PcServices& services, std::uint8_t interrupt, Registers& registers);

// "INT 21h AH=4Bh at 0800:0123", as the stop reason gives it.
std::string describeCall(std::uint8_t interrupt, const Registers& registers);

}  // namespace pickmate::pc
