// The DOS functions of INT 21h that are not files (console output, also
// through handles 1 and 2, drives,
// interrupt vectors, the version), and the idle calls of INT 28h and 2Fh.
// Console output goes through the BIOS teletype, as DOS's CON does.
#pragma once

#include "machine.h"
#include "registers.h"
#include "video.h"

namespace pickmate::pc {

class DosKernel {
 public:
  DosKernel(Machine& machine, Video& video) : machine_(machine), video_(video) {}

  // INT 21h
  void writeCharacter(Registers& registers);
  void writeString(Registers& registers);
  // To standard output or standard error, the console; the PC's files are read only.
  void writeHandle(Registers& registers);
  void selectDrive(Registers& registers);
  void currentDrive(Registers& registers);
  void setVector(Registers& registers);
  void getVector(Registers& registers);
  void version(Registers& registers);
  // INT 28h and INT 2Fh AX=1680h
  void idle(Registers& registers);
  void releaseTimeSlice(Registers& registers);

 private:
  Machine& machine_;
  Video& video_;
};

}  // namespace pickmate::pc
