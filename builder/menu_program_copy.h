// Copies the menu program template to the menu system's own menu program,
// the file that the patch then fills with the menu definition.
#pragma once

#include "build.h"

namespace pickmate {

// Copies "#PK.COM" over the start of prefix + "MENU.COM" in 128-byte blocks,
// a progress mark after every second block. Ends the program (ProgramEnd)
// after a message and the pause prompt when either file cannot be opened.
void copyMenuProgram(Build& build);

}  // namespace pickmate
