/*
 * Finds statements that build but do something other than they seem to, and adds a warning for
 * each finding to the build report. A first pass notes the lines of the choices and, once settled,
 * files its findings by line. A second pass gives out the findings filed for a line, then checks
 * that statement's colour, text and repeats. It has to see the model before the statement changes
 * it, because a message may quote the colour still in force. Line numbers kept between calls link
 * one statement to another, so lines must come in file order.
 */
#include "definition_warnings.h"

#include <string>

#include "cp437.h"

namespace pickmate {

namespace {

// Foreseen keeps a pointer to one of these kinds until its line is reached, so they have to
// outlive both passes, as constants at namespace scope do.
const ProblemKind textCut{Severity::warning, "a text longer than its field"};
const ProblemKind noEquals{Severity::warning, "a text statement without \"=\""};
const ProblemKind blankInKey{Severity::warning, "a blank in a key or before \"=\""};
const ProblemKind blankStartsText{Severity::warning, "a text that begins with a blank"};
const ProblemKind oneDigitColour{Severity::warning, "a colour of one digit"};
const ProblemKind longColour{Severity::warning, "a colour of more than two characters"};
const ProblemKind unreadColour{Severity::warning, "an invalid colour"};
const ProblemKind invisibleColour{Severity::warning, "an invisible colour"};
const ProblemKind colourIgnored{Severity::warning, "a colour on a statement that takes none"};
const ProblemKind valueIgnored{Severity::warning, "a value on a colour statement"};
const ProblemKind noColour{Severity::warning, "a colour statement without a colour"};
const ProblemKind exitValue{Severity::warning, "an EXIT value other than ON or OFF"};
const ProblemKind givenTwice{Severity::warning, "a statement given twice"};
const ProblemKind subMenuUnopened{Severity::warning, "a sub-menu that no main-menu choice opens"};
const ProblemKind strayByte{Severity::warning, "a byte that is not UTF-8 in a UTF-8 file"};
const ProblemKind noStatement{Severity::warning, "a definition without a statement"};

// Serves for lengths too, such as a digit count added to a column, so that the sums stay in int.
int column(std::size_t position) { return static_cast<int>(position); }

// A UTF-8 character of the file as the list shows it: itself, unless it is
// a C1 control (U+0080..U+009F), which a terminal could take as a command.
Text shownCharacter(const Text& utf8) {
  // UTF-8 writes U+0080 to U+009F as C2 and a byte equal to the code point, so C2 85 becomes
  // U+0085. A continuation byte is never below 80, which is why the upper bound is enough.
  const auto second = static_cast<unsigned char>(utf8.size() > 1 ? utf8[1] : 0);
  if (static_cast<unsigned char>(utf8[0]) == 0xC2 && second < 0xA0) return "U+00" + hexByte(second);
  return "\"" + utf8 + "\"";
}

// A tab is a blank wherever a definition's blanks change its reading.
constexpr const char* blanks = " \t";

// An empty text counts as blanks too, so a caller for whom that matters has to test for empty
// first.
bool isBlanks(const Text& text) { return text.find_first_not_of(blanks) == Text::npos; }

// Blanks as the start of a message names them: "blank", or "a tab" when one is a tab.
Text blanksNamed(const Text& blanks) { return blanks.find('\t') != Text::npos ? "a tab" : "blank"; }

// A text as the menu shows it: every byte as its glyph on the PC's screen.
Text quotedAsShown(const Text& cp437Text) {
  // The cast to unsigned char is needed because char may be signed, and a byte from 80 up would
  // then reach the glyph lookup as a negative number.
  Text shown = "\"";
  for (char byte : cp437Text) shown += Text(cp437Glyph(static_cast<unsigned char>(byte)));
  return shown + "\"";
}

// The background takes all four bits, as the menu switches blinking off.
bool isInvisible(int attribute) { return (attribute & 0x0F) == (attribute >> 4); }

}  // namespace

void DefinitionWarnings::warn(const ProblemKind& kind, int line, int column, const Text& message) {
  report_.add(kind, {file_, line, column, message});
}

// A line with a syntax error is counted as well, so a file holding nothing but such lines is not
// reported as one without a statement. For a main-menu choice given more than once the last line
// stays, as the lines come in ascending order.
void DefinitionWarnings::foresee(int lineNumber, const StatementAddress& address) {
  ++statementLines_;
  if (address.kind != StatementKind::choice) return;
  if (address.menu == mainMenu) {
    lastMainChoiceLine_[address.choice] = lineNumber;
    return;
  }
  // The first access creates the entry with zeros, and 0 can mean "none yet" because lines are
  // numbered from 1.
  SubMenuLines& lines = subMenuLines_[address.menu];
  if (lines.firstChoice == 0) lines.firstChoice = lineNumber;
  lines.lastChoice = lineNumber;
}

// The later of a main-menu choice and its sub-menu's choices decides what
// the choice does: it opens the sub-menu only when one of them comes last.
void DefinitionWarnings::settleForesight() {
  // Warned at once instead of being filed in foreseen_: without a statement line, look is never
  // called and the finding would never come out.
  if (statementLines_ == 0) {
    warn(noStatement, 1, 1, "the definition holds no statement: the menu shows no title and no choice");
  }
  for (auto [menu, lines] : subMenuLines_) {
    const Text number = std::to_string(menu), mainKey = choiceKey(mainMenu, menu);
    auto main = lastMainChoiceLine_.find(menu);
    if (main == lastMainChoiceLine_.end()) {
      const Text message = "sub-menu " + number + " has no main-menu choice " + mainKey +
                           "; the main menu shows a blank \"F" + number + "\"";
      // With no main-menu line to point at, the finding waits for the sub-menu's first choice.
      foreseen_.emplace(lines.firstChoice, Foreseen{&subMenuUnopened, message});
    } else if (main->second > lines.lastChoice) {
      const Text message =
          "main-menu choice " + mainKey + " comes after the choices of sub-menu " + number + ", so it does not open it";
      foreseen_.emplace(main->second, Foreseen{&subMenuUnopened, message});
    }
  }
}

void DefinitionWarnings::look(int lineNumber, const Text& line, const DefinitionLine& parts,
                              const StatementAddress& address, const MenuModel& model) {
  auto [first, last] = foreseen_.equal_range(lineNumber);
  for (auto at = first; at != last; ++at) warn(*at->second.kind, lineNumber, 1, at->second.message);
  // A key that addresses nothing has no field the checks below could name, and the reader already
  // counts it as an error.
  if (address.kind == StatementKind::syntaxError) return;
  // Only the first blank of a key is reported. The index counts from 0 and the column from 1, so a
  // blank at index 1 is shown at column 2.
  std::size_t blank = parts.key.find_first_of(blanks);
  if (blank != Text::npos) {
    warn(blankInKey, lineNumber, column(blank + 1),
         blanksNamed(parts.key.substr(blank, 1)) + " in the key " + quotedAsTyped(parts.keyAsTyped) +
             ": it still sets " + whatIsSet(address));
  }
  lookAtColour(lineNumber, parts, address, model);
  lookAtText(lineNumber, line, parts, address);
  lookAtRepeats(lineNumber, parts, address);
}

// The cases run from no colour at all to one that was read, and the early returns matter:
// everything after the test for attribute 0 relies on at least one digit having been read.
void DefinitionWarnings::lookAtColour(int lineNumber, const DefinitionLine& parts, const StatementAddress& address,
                                      const MenuModel& model) {
  const StatementRule& rule = ruleOf(address.kind);
  // The place of a colour is that of its first character, after the "/".
  const int slash = column(parts.slashColumn);
  const int colour = slash + 1;
  const Text written = quotedAsTyped("/" + parts.colourText);
  // A line that has "=" in place of "/" is left out here, because lookAtText warns about its
  // ignored value; otherwise one slip would give two warnings.
  if (rule.takesColour && !rule.takesValue && slash == 0 && parts.equalsColumn == 0) {
    warn(noColour, lineNumber, 1,
         parts.keyAsTyped + " gives no colour (" + parts.keyAsTyped + "/07); the line changes nothing");
  }
  if (slash == 0) return;
  if (!rule.takesColour) {
    warn(colourIgnored, lineNumber, colour, whatIsSet(address) + " takes no colour: " + written + " is ignored");
    return;
  }
  const std::size_t digits = hexDigitsRead(parts.colourText);
  // 0 stands both for a colour with no readable digit, such as "/G1", and for a written "/00", so
  // both end here and the message gives the colour the model still holds.
  if (parts.attribute == 0) {
    warn(unreadColour, lineNumber, colour,
         "invalid colour " + written + " (two hexadecimal digits, not 00): " + whatIsSet(address) + " stays " +
             hexByte(rule.colourIn(model, address)));
    return;
  }
  const Text read = hexByte(parts.attribute);
  // Comes before the length test, so "/7G" is reported as one digit read as 07 and not as a long
  // colour as well.
  if (digits == 1) {
    warn(oneDigitColour, lineNumber, colour,
         "colour " + written + " has one hexadecimal digit: it is read as " + read);
  } else if (parts.colourText.size() > digits) {
    // At this point digits is 2, so the rest starts two columns after the colour does. "/07 ="
    // leaves a single blank and gets the milder message, "/07F" leaves "F" and is reported as too
    // long.
    const Text rest = parts.colourText.substr(digits);
    if (isBlanks(rest)) {
      warn(blankInKey, lineNumber, colour + column(digits), blanksNamed(rest) + " before \"=\": it is ignored");
    } else {
      warn(longColour, lineNumber, colour + column(digits),
           "colour " + written + " has " + std::to_string(parts.colourText.size()) + " characters: only " +
               quotedAsTyped(parts.colourText.substr(0, digits)) + " is read, as " + read);
    }
  }
  // Attribute 77 has 7 in both halves and is reported; 17 has 7 on 1 and is not.
  if (isInvisible(parts.attribute)) {
    warn(invisibleColour, lineNumber, colour,
         "colour " + written + " has its foreground equal to its background: the text is invisible");
  }
}

void DefinitionWarnings::lookAtText(int lineNumber, const Text& line, const DefinitionLine& parts,
                                    const StatementAddress& address) {
  const StatementRule& rule = ruleOf(address.kind);
  const int equals = column(parts.equalsColumn);
  if (!rule.takesValue && equals != 0) {
    warn(valueIgnored, lineNumber, equals + 1,
         parts.keyAsTyped + " takes its colour after \"/\" (" + parts.keyAsTyped + "/07); the value " +
             quotedAsTyped(parts.value) + " is ignored");
  }
  // The value is compared whole, so a blank beside ON already makes it another value. exitOffLine_
  // still speaks of earlier lines only, because lookAtRepeats records this one after this check.
  if (address.kind == StatementKind::exit) {
    Text value = upperCase(parts.value);
    if (value != "ON" && value != "OFF") {
      warn(exitValue, lineNumber, equals != 0 ? equals + 1 : 1,
           "EXIT value " + quotedAsTyped(parts.value) + " is neither ON nor OFF; the exit stays " +
               (switchesExitOff(parts.value) || exitOffLine_ != 0 ? "off" : "on"));
    }
  }
  if (rule.field == 0) return;
  // The column is one past the end of the line, where the missing "=" would stand: 11 for a line
  // of 10 characters.
  if (equals == 0) {
    warn(noEquals, lineNumber, column(line.size() + 1), "no \"=\": the text of " + whatIsSet(address) + " is empty");
    return;
  }
  const Text shown = parts.value.substr(0, rule.field);
  // The test for empty has to come first, since isBlanks holds for an empty text and a value left
  // empty would be reported as beginning with a blank.
  if (!shown.empty() && isBlanks(shown.substr(0, 1))) {
    warn(blankStartsText, lineNumber, equals + 1,
         Text("text begins with ") + (shown[0] == '\t' ? "a tab" : "a blank") + ": the menu shows " +
             quotedAsShown(shown));
  }
  // Measured by textLength because value is already cut to 80 characters and would hide a longer
  // text. With "=" at column 5 and a field of 30, the first lost character is at column 36.
  if (parts.textLength > rule.field) {
    warn(textCut, lineNumber, equals + column(rule.field) + 1,
         "text of " + std::to_string(parts.textLength) + " characters is longer than its field of " +
             std::to_string(rule.field) + "; the menu shows " + quotedAsShown(shown));
  }
}

// A later statement for the same field replaces the earlier one, except
// where it sets nothing: EXIT never switches the exit on again, and a colour
// that is not read keeps the one before.
void DefinitionWarnings::lookAtRepeats(int lineNumber, const DefinitionLine& parts, const StatementAddress& address) {
  const StatementRule& rule = ruleOf(address.kind);
  if (address.kind == StatementKind::exit) {
    // The first line that switches the exit off is kept, as later ones change nothing. Repeating
    // OFF is therefore silent, and so is an ON that comes before it.
    if (switchesExitOff(parts.value)) {
      if (exitOffLine_ == 0) exitOffLine_ = lineNumber;
    } else if (exitOffLine_ != 0 && upperCase(parts.value) == "ON") {
      warn(givenTwice, lineNumber, 1,
           "EXIT=ON changes nothing after line " + std::to_string(exitOffLine_) + "'s EXIT=OFF: the exit stays off");
    }
    return;
  }
  // A colour-only statement whose colour was not read is neither warned about here nor recorded,
  // so a later valid one is compared with the last line that really set the field. A statement
  // with a text field sets it even when the text is empty.
  const bool setsNothing = rule.field == 0 && parts.attribute == 0;
  if (!setsNothing) {
    // The address is compared, not the key as typed, so two spellings of one key count as the same
    // field.
    auto field = std::tuple{address.kind, address.menu, address.choice};
    auto earlier = lineOfField_.find(field);
    if (earlier != lineOfField_.end()) {
      warn(givenTwice, lineNumber, 1,
           quotedAsTyped(parts.keyAsTyped) + " given again: it replaces line " + std::to_string(earlier->second) +
               "'s");
    }
    // Updated after a warning too, so a third statement names the second and not the first.
    lineOfField_[field] = lineNumber;
  }
}

// Needs the line as the file's own bytes, not decoded, and a check that has found a UTF-8
// character to use as the sample. Columns count from 1, hence the step back when indexing.
void DefinitionWarnings::lookAtEncoding(int lineNumber, const Text& line, const DefinitionEncodingCheck& encoding) {
  for (std::size_t at : strayByteColumns(line)) {
    const unsigned char byte = static_cast<unsigned char>(line[at - 1]);
    const Text& sample = encoding.firstUtf8Character();
    warn(strayByte, lineNumber, column(at),
         "byte " + hexByte(byte) + " is not UTF-8, so the whole file is read as code page 437: " +
             shownCharacter(sample) + " (line " + std::to_string(encoding.firstUtf8Line()) + ") shows as " +
             quotedForList(sample) + ", this byte as " + quotedForList(Text(1, static_cast<char>(byte))));
  }
}

}  // namespace pickmate
