#include "options_dialog.h"

#include <array>

#include "console_kit.h"
#include "options_files.h"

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

const Text invalidEditorText = messagePrefix + "Invalid Editor Command: ";
const Text editorCharactersText = messagePrefix + "An editor command cannot hold < > | or %";
// DOS reads 127 characters of a batch line and drops the rest.
const Text editorLengthText = messagePrefix + "An editor command this long makes a #OPT.BAT line over 127 characters";
const Text invalidPrefixText = messagePrefix + "Invalid Prefix Letter: ";
const Text prefixRangeText = messagePrefix + "Prefix must be between 'A' and 'Z'";
const Text continueText = "Press 'ENTER' to continue......";

template <std::size_t count>
void writeScreenLines(Console& console, const std::array<Text, count>& lines) {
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
  writeScreenLines(console, prefixScreenLines);
  writeExampleLine(console);
  console.newLine();
  console.writeText(prefixQuestion);
  return upperCase(console.readLine());
}

Text askEditor(Console& console) {
  showBanner(console, optionsBanner);
  writeScreenLines(console, editorScreenLines);
  console.writeText(editorQuestion);
  return upperCase(console.readLine());
}

// The two message lines of a refused answer, then a key to try again.
void refuseAnswer(Console& console, const Text& answerLine, const Text& ruleLine) {
  console.newLine();
  console.writeText(answerLine);
  console.newLine();
  console.writeText(ruleLine);
  console.newLine();
  console.writeText(continueText);
  console.newLine();
  waitForKey(console);
}

}  // namespace

// The answer becomes part of "Set PFIX=@x" and of a file name: one letter, nothing more.
bool isValidPrefixLetter(const Text& answer) { return isOneLetter(answer); }

// The answer is written into "Set EDTR=" and an Echo line of #OPT.BAT, where
// the command processor would take < > | as redirection and a pipe, and %
// as the start of a variable.
bool isValidEditorName(const Text& answer) { return answer.find_first_of("<>|%") == Text::npos; }

bool editorNameFits(const Text& answer) { return longestOptionsLine(answer) <= longestBatchLine; }

OptionsAnswers runOptionsDialog(Console& console) {
  setUpScreen(console);
  OptionsAnswers answers;
  for (;;) {
    answers.editorName = askEditor(console);
    bool valid = isValidEditorName(answers.editorName);
    if (valid && editorNameFits(answers.editorName)) break;
    refuseAnswer(console, invalidEditorText + answers.editorName, valid ? editorLengthText : editorCharactersText);
  }

  // There is no way back to the editor question: only the prefix is asked again.
  for (;;) {
    Text prefix = askPrefix(console);
    if (isValidPrefixLetter(prefix)) {
      answers.prefixLetter = prefix;
      return answers;
    }
    refuseAnswer(console, invalidPrefixText + prefix, prefixRangeText);
  }
}

}  // namespace pickmate
