// The commands the command processor runs itself, each a function of its
// own: those of batch_commands.cpp (Echo, Rem, Goto, Pause, Cls, Set,
// Shift, If, Call) and file_commands.cpp (Copy, Del, Ren, Md, Type), whose
// changes go into drive C:'s overlay, never onto the host.
#pragma once

#include <string>

namespace pickmate::pc {

class CommandProcessor;

// `rest` is what follows the command's name, its separator included (" Off", ".").
using InternalCommand = void (*)(CommandProcessor& shell, const std::string& rest);

// The command of that name in any case, or none.
InternalCommand internalCommand(const std::string& name);

void echoCommand(CommandProcessor& shell, const std::string& rest);
void remCommand(CommandProcessor& shell, const std::string& rest);
void gotoCommand(CommandProcessor& shell, const std::string& rest);
void pauseCommand(CommandProcessor& shell, const std::string& rest);
void clsCommand(CommandProcessor& shell, const std::string& rest);
void setCommand(CommandProcessor& shell, const std::string& rest);
void shiftCommand(CommandProcessor& shell, const std::string& rest);
void ifCommand(CommandProcessor& shell, const std::string& rest);
void callCommand(CommandProcessor& shell, const std::string& rest);
void copyCommand(CommandProcessor& shell, const std::string& rest);
void deleteCommand(CommandProcessor& shell, const std::string& rest);
void renameCommand(CommandProcessor& shell, const std::string& rest);
void makeFolderCommand(CommandProcessor& shell, const std::string& rest);
void typeCommand(CommandProcessor& shell, const std::string& rest);

}  // namespace pickmate::pc
