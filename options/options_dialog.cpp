#include "options_dialog.h"

#include <array>

#include "console_kit.h"

namespace pickmate {

namespace {

const BannerTexts optionsBanner{shadedText("Pickmate Options"), shadedText("Version 4.1"), shadedText("Brannockwhite")};

const std::array<Text, 11> editorScreenLines{
    "     The Pickmate Development System assumes that you have a text",
    "editor that is capable of editing batch files.  This means that",
    "it must be capable of loading and saving plain ascii text files.",
    "Each line in a plain ascii text file is terminated by a carriage",
    "return / line feed combination and the end of file marker is a",
    "Ctrl-Z (0x1A).",
    "",
    "     In addition, your text editor must be capable of accepting",
    "the name of a file to edit on the command line.  If you do not",
    "have such an editor then you should enter 'EDLIN' at this point.",
    "",
};
const Text editorQuestion = "Enter the name you use to invoke your text editor? ";

const std::array<Text, 7> prefixScreenLines{
    "     The Pickmate Development System will allow you to generate",
    "up to 26 separate and distinct menu systems that can be used",
    "from the same default drive at the same time.  Each Menu System is",
    "denoted by a prefix letter that will be appended to all of the",
    "modules in the system that you generate.  For example, if you",
    "enter the letter 'C' here, the modules generated will look like:",
    "",
};
// The example file names; every piece that is exactly "C" stands out on a light grey background.
const std::array<Text, 11> exampleLinePieces{"     @", "C", "MENU.COM", "     @", "C", "01.BAT",
                                             "     @", "C", "10@",      "C",      "01.BAT"};
const Text prefixQuestion = "Enter the prefix letter you wish to use (A-Z)? ";

const Text invalidPrefixText = messagePrefix + "Invalid Prefix Letter: ";
const Text prefixRangeText = messagePrefix + "Prefix must be between 'A' and 'Z'";
const Text continueText = "Press 'ENTER' to continue......";

template <std::size_t count>
void writeLines(Console& console, const std::array<Text, count>& lines) {
  for (const Text& line : lines) {
    console.writeText(line);
    console.newLine();
  }
}

void writeExampleLine(Console& console) {
  for (const Text& piece : exampleLinePieces) {
    console.setColour(colour::brown, piece == "C" ? colour::lightGrey : colour::black);
    console.writeText(piece);
  }
  console.setColour(colour::brown, colour::black);
  console.newLine();
}

Text askPrefix(Console& console) {
  showBanner(console, optionsBanner);
  writeLines(console, prefixScreenLines);
  writeExampleLine(console);
  console.newLine();
  console.writeText(prefixQuestion);
  return upperCase(console.readLine());
}

void rejectPrefix(Console& console, const Text& answer) {
  console.newLine();
  console.writeText(invalidPrefixText + answer);
  console.newLine();
  console.writeText(prefixRangeText);
  console.newLine();
  console.writeText(continueText);
  console.newLine();
  waitForKey(console);
}

}  // namespace

bool isValidPrefixLetter(const Text& answer) {
  // std::string compares its bytes as unsigned char, and a beginning sorts before the whole.
  Text upper = upperCase(answer);
  return upper >= "A" && upper <= "Z";
}

OptionsAnswers runOptionsDialog(Console& console) {
  setUpScreen(console);
  showBanner(console, optionsBanner);
  writeLines(console, editorScreenLines);
  console.writeText(editorQuestion);
  OptionsAnswers answers;
  answers.editorName = upperCase(console.readLine());

  // There is no way back to the editor question: only the prefix is asked again.
  for (;;) {
    Text prefix = askPrefix(console);
    if (isValidPrefixLetter(prefix)) {
      answers.prefixLetter = prefix;
      return answers;
    }
    rejectPrefix(console, prefix);
  }
}

}  // namespace pickmate
