// Texts as the DOS programs see them: strings of code page 437 bytes,
// and the few text helpers both programs share.
#pragma once

#include <string>

namespace pickmate {

// Any byte value is allowed; a Text is never UTF-8.
using Text = std::string;

// Changes a..z into A..Z and nothing else, so CP437 letters above 127 keep their case.
Text upperCase(Text text);

// Exactly one of a..z or A..Z: the letter that names a menu system.
bool isOneLetter(const Text& text);

// One sign position, the digits, and one trailing blank: 0 gives " 0 ", -3 gives "-3 ".
Text numberText(long number);

// Characters from a 1-based position; past the end gives an empty text.
Text middle(const Text& text, std::size_t position, std::size_t count = Text::npos);

// A byte below 32, or 127: one a terminal or the DOS console would take as
// a command rather than show.
bool isControlByte(char byte);

// Texts of repeated bytes, for the box lines of screens and batch files.
Text repeated(char byte, std::size_t count);

}  // namespace pickmate
