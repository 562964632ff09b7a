#include "definition_reader.h"

#include "console_kit.h"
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
void askAboutSyntaxError(Build& build, const LinePlace& place, const StatementAddress& address) {
  ListedProblem problem{place.file, place.number, address.errorColumn,
                        "syntax error at " + quotedForList(address.errorKey) + ", line skipped"};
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
      problem.message = "syntax error at " + quotedForList(address.errorKey) + ", build ended here";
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

// The statement's rule changes the model; a key that addresses nothing is a syntax error.
void applyStatement(Build& build, const LinePlace& place, const DefinitionLine& parts,
                    const StatementAddress& address) {
  if (address.kind == StatementKind::syntaxError) {
    askAboutSyntaxError(build, place, address);
    return;
  }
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

}  // namespace

void readDefinitionFile(Build& build, FileHandle definitionFile) {
  const DefinitionEncodingCheck encoding = encodingOf(build, definitionFile);
  const bool utf8 = encoding.isUtf8();
  const bool warn = build.settings.checkOnly;
  const Text file = build.definitionName();
  DefinitionWarnings warnings(build.report, file);
  for (int number = 1; !build.files.atEnd(definitionFile); ++number) {
    Text line = build.files.readLine(definitionFile);
    const LinePlace place{file, number};
    const bool comment = isComment(line);
    bool cut = build.files.lastLineWasCut(definitionFile);
    if (utf8) {
      // Decoded for the echo alone when it is a comment.
      Cp437Line decoded = cp437FromUtf8(line);
      line = std::move(decoded.text);
      cut = cut || decoded.cut;
      for (const UnmappedCharacter& unmapped : decoded.unmapped) {
        if (comment) break;
        countError(build, {file, number, unmapped.column,
                         "\"" + unmapped.character + "\" has no CP437 character, shown as \"?\""});
      }
    } else if (line.size() > longestLineCharacters) {
      line.resize(longestLineCharacters);
      cut = true;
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
  if (warn) warnings.lookAtWhole(build.model);
}

}  // namespace pickmate
