/*
 * Looks up the commands that the processor runs itself in a fixed table, where two names may share
 * one function, as DEL and ERASE do.
 */
#include "internal_commands.h"

#include <utility>

#include "text.h"

namespace pickmate::pc {

InternalCommand internalCommand(const std::string& name) {
  static const std::pair<const char*, InternalCommand> table[] = {
      {"ECHO", echoCommand},   {"REM", remCommand},       {"GOTO", gotoCommand},    {"PAUSE", pauseCommand},
      {"CLS", clsCommand},     {"SET", setCommand},       {"SHIFT", shiftCommand},  {"IF", ifCommand},
      {"CALL", callCommand},   {"COPY", copyCommand},     {"DEL", deleteCommand},   {"ERASE", deleteCommand},
      {"REN", renameCommand},  {"RENAME", renameCommand}, {"MD", makeFolderCommand}, {"MKDIR", makeFolderCommand},
      {"TYPE", typeCommand},
  };
  const std::string upper = upperCase(name);
  for (const auto& [commandName, command] : table) {
    if (upper == commandName) return command;
  }
  // A null pointer is the normal answer for programs and batch files: runCommand then passes the
  // name to runExternal. As the table is asked first, "COPY" is the internal command even if a
  // COPY.COM exists.
  return nullptr;
}

}  // namespace pickmate::pc
