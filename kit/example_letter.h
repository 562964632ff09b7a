// The bundled example is written for menu system C; pickmate new lays it
// out for any letter, and the builder must know the Set Options batch file
// it ships under each one.
#pragma once

#include "text.h"

namespace pickmate {

// The letter the example's files are written with.
inline constexpr char exampleLetter = 'C';

// A name or text of the example as for the prefix letter given (upper
// case): every "@C", the prefix of its files and of the commands that call
// them, becomes "@" and that letter; nothing else changes.
Text exampleForLetter(const Text& text, char letter);

}  // namespace pickmate
