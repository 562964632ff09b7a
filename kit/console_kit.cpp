/*
 * Draws the screen parts the programs share and waits for their keys, all through the Console
 * interface and without state of its own. Banner rows are built as strings of box glyphs and
 * written piece by piece. Both waits rest on one loop that returns only once it has taken a key.
 */
#include "console_kit.h"

#include "cp437.h"

namespace pickmate {

using namespace cp437;

namespace {

const Text pausePrompt = "*** Press 'ENTER' to continue...";

// Inner widths equal the lengths of the three banner texts.
constexpr std::size_t titleWidth = 24, versionWidth = 19, authorWidth = 21;
const Text boxGap = "  ";

// One row is 74 columns: boxes of 26, 21 and 23 with two gaps of 2.
Text boxRow(char left, char right) {
  return left + repeated(boxHorizontal, titleWidth) + right + boxGap + left + repeated(boxHorizontal, versionWidth) +
         right + boxGap + left + repeated(boxHorizontal, authorWidth) + right;
}

void writeBoxedText(Console& console, const Text& text, const Text& after) {
  console.setColour(colour::brown);
  console.writeText(Text(1, boxVertical));
  console.setColour(colour::lightMagenta);
  console.writeText(text);
  console.setColour(colour::brown);
  console.writeText(after);
}

}  // namespace

// Adds eight characters, so a 24-character title leaves 16 for the words.
Text shadedText(const Text& words) {
  const Text shades = repeated(shade, 3);
  return shades + " " + words + " " + shades;
}

void setUpScreen(Console& console) {
  console.clearScreen();
  console.setColour(colour::brown);
  console.setCursorShape(1, 15);
  for (int n = 1; n <= 10; ++n) console.setFunctionKeyText(n, Text());
  console.hideFunctionKeyLine();
}

// Nothing pads or cuts the texts: a title of 23 characters would pull its right border, and both
// boxes after it, one column left of the frame.
void showBanner(Console& console, const BannerTexts& texts) {
  console.clearScreen();
  console.setColour(colour::brown, colour::black);
  // Written as three texts per row so each box starts exactly where the PC's PRINT would put it.
  Text top = boxRow(boxTopLeft, boxTopRight);
  // Cuts at 28 and 51: each of the first two pieces carries its box and the gap after it.
  console.writeText(top.substr(0, titleWidth + 4));
  console.writeText(top.substr(titleWidth + 4, versionWidth + 4));
  console.writeText(top.substr(titleWidth + versionWidth + 8));
  console.newLine();
  writeBoxedText(console, texts.title, Text(1, boxVertical) + boxGap);
  writeBoxedText(console, texts.version, Text(1, boxVertical) + boxGap);
  writeBoxedText(console, texts.author, Text(1, boxVertical));
  console.newLine();
  Text bottom = boxRow(boxBottomLeft, boxBottomRight);
  console.writeText(bottom.substr(0, titleWidth + 4));
  console.writeText(bottom.substr(titleWidth + 4, versionWidth + 4));
  console.writeText(bottom.substr(titleWidth + versionWidth + 8));
  console.newLine();
  console.newLine();
}

void pauseForEnter(Console& console) {
  console.newLine();
  console.writeText(pausePrompt);
  // Other keys are taken and dropped here.
  while (characterOf(readKeyPress(console)) != '\r') {
  }
  console.newLine();
}

KeyWord readKeyPress(Console& console) {
  for (;;) {
    while (!console.keyAvailable()) console.sleepUntilKeyAvailable();
    // An empty result means no key after all, so the wait starts again.
    if (std::optional<KeyWord> pressed = console.readKey()) return *pressed;
  }
}

void waitForKey(Console& console) { readKeyPress(console); }

}  // namespace pickmate
