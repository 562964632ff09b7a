// The screen conventions both programs share: set-up, the three-box banner,
// the pause prompt and the key waits.
#pragma once

#include "console.h"

namespace pickmate {

struct BannerTexts {
  Text title;    // 24 characters
  Text version;  // 19 characters
  Text author;   // 21 characters
};

// A banner text: the words between three shade blocks on each side, "▒▒▒ words ▒▒▒".
Text shadedText(const Text& words);

// Colours of the kit: brown for boxes and ordinary text, light magenta for the banner texts.
namespace colour {
constexpr int black = 0;
constexpr int brown = 6;
constexpr int lightGrey = 7;
constexpr int lightMagenta = 13;
}  // namespace colour

// Inline, so that texts built from them at namespace scope in other files are
// always initialised after them.
inline const Text messagePrefix = "\xAF\xAF\xAF\xCD\xCD\xCD\xAF ";  // "»»»═══» "
inline const Text blankEchoLine = "Echo \xFF";                        // "Echo " + the byte 255

void setUpScreen(Console& console);
void showBanner(Console& console, const BannerTexts& texts);
void pauseForEnter(Console& console);
// Sleeps until a key is pressed and takes it.
KeyWord readKeyPress(Console& console);
// The same for "any key": the key is taken, so it never reaches the input that follows.
void waitForKey(Console& console);

}  // namespace pickmate
