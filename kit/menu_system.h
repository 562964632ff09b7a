// The names and rules every program of a menu system keeps to: the files of
// a menu directory, the form of a prefix, the colours a menu starts with and
// the byte values that mean something to the DOS side.
#pragma once

#include <cstddef>

#include "text.h"

namespace pickmate {

// Files that all menu systems of a directory share.
inline const Text menuTemplateName = "#PK.COM";
inline const Text taskTemplateName = "#TASK.COM";
inline const Text taskProgramName = "@TASK.COM";  // the copy the options file makes
inline const Text cancelTemplateName = "#CANCEL.BAT";
inline const Text optionsFileName = "#OPT.BAT";

// A prefix is "@" and the letter of a menu system; every file of the system
// is the prefix and a fixed tail, so the names stay within 8.3 and the
// menu program's name field, and never name another system's files.
constexpr char prefixSign = '@';
bool isMenuSystemPrefix(const Text& prefix);
Text prefixOfLetter(const Text& letter);

inline const Text menuProgramTail = "MENU.COM";
inline const Text definitionTail = "MENU.PCL";
inline const Text cancelFileTail = "CANCEL.BAT";
inline Text menuProgramName(const Text& prefix) { return prefix + menuProgramTail; }
inline Text definitionFileName(const Text& prefix) { return prefix + definitionTail; }
inline Text cancelFileName(const Text& prefix) { return prefix + cancelFileTail; }

// What a program says when the prefix breaks the rule: the builder of PFIX,
// the options program of the letter typed.
inline const Text prefixRuleText = "PFIX must be @ and one letter A-Z, for example PFIX=@C";
inline const Text prefixLetterRuleText = "Prefix must be between 'A' and 'Z'";

// The colours of a menu whose definition names none; the menu program
// template starts with the same ones.
namespace defaultAttr {
constexpr int title = 0x0D;  // the subtitle's too
constexpr int text = 0x06;
constexpr int border = 0x70;
constexpr int block = 0x05;
constexpr int heading = 0x02;
}  // namespace defaultAttr

// Ctrl-Z: the DOS end-of-file byte; text after it is not read.
constexpr char endOfFileByte = 26;
// The longest line a program reads from a file or the keyboard, in
// characters; the rest of a longer one is dropped.
inline constexpr std::size_t longestLineCharacters = 255;
// The exit flag of a menu whose definition does not forbid leaving it.
constexpr int exitAllowed = 255;

}  // namespace pickmate
