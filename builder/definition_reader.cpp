#include "definition_reader.h"

#include <string>

#include "console_kit.h"
#include "cp437.h"
#include "definition_encoding.h"
#include "definition_line.h"
#include "definition_warnings.h"
#include "failure.h"
#include "statement_rules.h"

namespace pickmate {

namespace {

const Text syntaxErrorText = messagePrefix + "Syntax Error: ";
const Text quitOrContinueText = messagePrefix + "Enter 'Q' to quit, 'C' to continue?";

// The line being read, for the list of errors.
struct LinePlace {
  const Text& file;
  int number;
};

// Shows the key in error and waits for Q or C; every other key only beeps.
// Without a dialog the line is skipped, as C would.
void askAboutSyntaxError(Build& build, const LinePlace& place, const DefinitionLine& parts,
                         const StatementAddress& address) {
  // The screen shows the key upper-cased, the list as the line has it.
  const Text typed = quotedAsTyped(parts.keyAsTyped.substr(address.errorColumn - 1, address.errorKey.size()));
  ListedProblem problem{place.file, place.number, address.errorColumn, "syntax error at " + typed + ", line skipped"};
  if (!build.settings.interactive) {
    countError(build, problem);
    return;
  }
  Console& console = build.console;
  console.writeText(syntaxErrorText + address.errorKey);
  console.newLine();
  console.writeText(quitOrContinueText);
  console.newLine();
  for (;;) {
    // The letter typed, in either case; a key that types none answers nothing.
    const Text answer = upperCase(Text(1, static_cast<char>(characterOf(readKeyPress(console)))));
    if (answer == "Q") {
      problem.message = "syntax error at " + typed + ", build ended here";
      countError(build, problem);
      throw ProgramEnd{};
    }
    if (answer == "C") {
      countError(build, problem);
      return;
    }
    console.beep();
  }
}

// The number a message gives a control byte, and for a tab its name.
Text controlCharacterNamed(char byte) {
  return "control character " + std::to_string(static_cast<unsigned char>(byte)) + (byte == '\t' ? " (a tab)" : "");
}

// The console would take a control byte in an Echo line as a command (under
// ANSI.SYS an ESC can even redefine keys), so a placeholder writes it as
// "?", and the menu shows its glyph: neither is what the line says. Each
// one of the text the menu keeps is an error at its place in the line.
void countControlCharacters(Build& build, const LinePlace& place, const DefinitionLine& parts,
                            const StatementAddress& address) {
  const StatementRule& rule = ruleOf(address.kind);
  if (rule.field == 0 || parts.equalsColumn == 0) return;
  const Text kept = parts.value.substr(0, rule.field);
  const Text writtenAs = address.kind == StatementKind::choice ? ", a placeholder \"?\"" : "";
  for (std::size_t at = 0; at < kept.size(); ++at) {
    const char byte = kept[at];
    if (!isControlByte(byte)) continue;
    countError(build, {place.file, place.number, static_cast<int>(parts.equalsColumn + 1 + at),
                       controlCharacterNamed(byte) + " in the text of " + whatIsSet(address) + ": the menu shows \"" +
                           Text(cp437Glyph(static_cast<unsigned char>(byte))) + "\"" + writtenAs});
  }
}

// The statement's rule changes the model; a key that addresses nothing is a syntax error.
void applyStatement(Build& build, const LinePlace& place, const DefinitionLine& parts,
                    const StatementAddress& address) {
  if (address.kind == StatementKind::syntaxError) {
    askAboutSyntaxError(build, place, parts, address);
    return;
  }
  countControlCharacters(build, place, parts, address);
  ruleOf(address.kind).apply(build.model, address, parts);
}

// A comment is never used, so what it holds is never an error.
bool isComment(const Text& line) { return !line.empty() && line[0] == '*'; }

// A first, silent pass over the whole file settles its encoding before the
// first line is shown; it holds one line at a time, whatever the file's size.
DefinitionEncodingCheck encodingOf(Build& build, FileHandle definitionFile) {
  DefinitionEncodingCheck check;
  while (!build.files.atEnd(definitionFile)) check.look(build.files.readLine(definitionFile));
  build.files.seek(definitionFile, 0);
  return check;
}

// The next line of the file as the reader takes it: code page 437, at most
// 255 characters.
Cp437Line nextLine(Build& build, FileHandle definitionFile, bool utf8) {
  Cp437Line line;
  line.text = build.files.readLine(definitionFile);
  line.cut = build.files.lastLineWasCut(definitionFile);
  if (utf8) {
    Cp437Line decoded = cp437FromUtf8(line.text);
    decoded.cut = decoded.cut || line.cut;
    return decoded;
  }
  if (line.text.size() > longestLineCharacters) {
    line.text.resize(longestLineCharacters);
    line.cut = true;
  }
  return line;
}

// A silent pass over the statements of the whole file, for what only all of
// it tells; the file is then read again from its start.
void foreseeStatements(Build& build, FileHandle definitionFile, bool utf8, DefinitionWarnings& warnings) {
  for (int number = 1; !build.files.atEnd(definitionFile); ++number) {
    const Text line = nextLine(build, definitionFile, utf8).text;
    if (line.empty() || isComment(line)) continue;
    warnings.foresee(number, addressOf(splitDefinitionLine(line).key));
  }
  build.files.seek(definitionFile, 0);
  warnings.settleForesight();
}

}  // namespace

void readDefinitionFile(Build& build, FileHandle definitionFile) {
  const DefinitionEncodingCheck encoding = encodingOf(build, definitionFile);
  const bool utf8 = encoding.isUtf8();
  const bool warn = build.settings.looksForWarnings();
  const Text file = build.definitionName();
  DefinitionWarnings warnings(build.report, file);
  if (warn) foreseeStatements(build, definitionFile, utf8, warnings);
  for (int number = 1; !build.files.atEnd(definitionFile); ++number) {
    Cp437Line read = nextLine(build, definitionFile, utf8);
    Text& line = read.text;
    const LinePlace place{file, number};
    const bool comment = isComment(line);
    const bool cut = read.cut;
    // A comment is decoded for the echo alone.
    for (const UnmappedCharacter& unmapped : read.unmapped) {
      if (comment) break;
      countError(build, {file, number, unmapped.column,
                         "\"" + unmapped.character + "\" has no CP437 character, shown as \"?\""});
    }
    if (warn && encoding.isNearlyUtf8()) warnings.lookAtEncoding(number, line, encoding);
    // The 255 characters are counted after decoding, so a UTF-8 line and its
    // code page 437 twin are cut alike.
    if (cut && !comment) {
      countError(build, {file, number, 0, "line over " + std::to_string(longestLineCharacters) + " characters, cut"});
    }
    // Every line is echoed as read, comments and empty lines too, before it is looked at.
    build.console.writeText(line);
    build.console.newLine();
    if (line.empty() || comment) continue;
    const DefinitionLine parts = splitDefinitionLine(line);
    const StatementAddress address = addressOf(parts.key);
    if (warn) warnings.look(number, line, parts, address, build.model);
    applyStatement(build, place, parts, address);
  }
}

}  // namespace pickmate
