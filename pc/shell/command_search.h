// The file a command's name stands for, as DOS looks for it on drive C:
// (the PC has no PATH of its own): the name as given when it has an
// extension, else NAME.COM, NAME.EXE and NAME.BAT, in that order.
#pragma once

#include <string>

#include "dos_files.h"

namespace pickmate::pc {

struct FoundCommand {
  enum class Kind { none, com, exe, bat } kind = Kind::none;
  std::string dosName;  // the name with its extension, "@TASK.COM"
};

FoundCommand findCommand(const DosFiles& files, const std::string& name);

}  // namespace pickmate::pc
