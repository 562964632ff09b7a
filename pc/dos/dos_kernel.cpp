#include "dos_kernel.h"

namespace pickmate::pc {

void DosKernel::writeCharacter(Registers& r) { video_.teletype(r.dl()); }

// The string's bytes are looked at before any is written, at eight a unit
// of work, as a file's bytes are read; each character then costs its own.
void DosKernel::writeString(Registers& r) {
  constexpr std::uint64_t bytesPerWork = 8;
  const std::string text = machine_.memory().text(linear(r.ds, r.dx), '$');
  machine_.chargeWork(text.size() / bytesPerWork);
  for (char c : text) video_.teletype(static_cast<std::uint8_t>(c));
}

void DosKernel::writeHandle(Registers& r) {
  constexpr std::uint16_t standardOutput = 1, standardError = 2, accessDenied = 5;
  if (r.bx != standardOutput && r.bx != standardError) {
    r.setCarry(true);
    r.ax = accessDenied;
    return;
  }
  for (std::uint16_t i = 0; i < r.cx; ++i) {
    video_.teletype(machine_.memory().byte(linear(r.ds, static_cast<std::uint16_t>(r.dx + i))));
  }
  r.setCarry(false);
  r.ax = r.cx;
}

void DosKernel::selectDrive(Registers& r) { r.setAl(3); }  // A:, B: and C:

void DosKernel::currentDrive(Registers& r) { r.setAl(2); }  // C:

void DosKernel::setVector(Registers& r) {
  machine_.memory().setWord(r.al() * 4, r.dx);
  machine_.memory().setWord(r.al() * 4 + 2, r.ds);
}

void DosKernel::getVector(Registers& r) {
  r.bx = machine_.memory().word(r.al() * 4);
  r.es = machine_.memory().word(r.al() * 4 + 2);
}

void DosKernel::version(Registers& r) {
  r.ax = 0x0005;  // 5.0
  r.bx = 0;
  r.cx = 0;
}

void DosKernel::idle(Registers&) {}

void DosKernel::releaseTimeSlice(Registers& r) { r.setAl(0); }  // released

}  // namespace pickmate::pc
