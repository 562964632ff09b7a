// Writes the menu model into the copied menu program. The places to write
// are not known here: the program carries a table of pointer words, found
// through the word at position 3, and every place is looked up in the file
// at the moment it is needed.
#pragma once

#include "build.h"

namespace pickmate {

namespace location {
// A pointer word that names no position in the file; the numbers of the
// file operations are in failure.h.
constexpr int pointerWord = 20;
}  // namespace location

// Opens prefix + "MENU.COM" for update and writes every field of the model.
// Leaves the file open and the "* Building" line unfinished for the next
// phase. Ends the program (ProgramEnd) after a message and the pause prompt
// when the file cannot be opened.
void patchMenuProgram(Build& build);

// The position a pointer word names: the word's value less the 256 bytes a
// .COM program sits into its segment, in 16-bit arithmetic (failure 6 past 32767).
int pointerPosition(unsigned char low, unsigned char high);

// The pointer word at the position, low byte first; failure 5 when a byte of
// it lies at or past the end of the file.
int readPointerWord(FileSystem& files, FileHandle file, int position);

// The bytes at the position; behind the end they lengthen the file.
void writeField(FileSystem& files, FileHandle file, int position, const Text& bytes);

// The text behind w / 2 - len / 2 - 0.3 blanks, rounded to the nearest whole number.
Text centerText(const Text& text, int width);

// The text padded with blanks and cut to exactly width characters.
Text fitText(const Text& text, int width);

}  // namespace pickmate
