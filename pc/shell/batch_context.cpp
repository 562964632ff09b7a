/*
 * Reads a batch file held in memory line by line and fills in its % variables. nextLine and
 * goToLabel share batch.position and batch.lineNumber: a jump rewinds both and reads forward with
 * nextLine, so the next line read is the one below the label. expandVariables and argumentWords
 * leave the batch as it is.
 */
#include "batch_context.h"

#include "text.h"

namespace pickmate::pc {

namespace {

constexpr char endOfFile = 0x1A;
constexpr std::size_t significantLabel = 8;

bool isArgumentSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '='; }

// A label's significant part: its first word, 8 characters, in upper case.
std::string labelKey(const std::string& text) {
  std::size_t end = 0;
  while (end < text.size() && !isArgumentSeparator(text[end])) ++end;
  // LONGLABEL1 and LONGLABEL2 both become LONGLABE and are the same label.
  return upperCase(text.substr(0, std::min(end, significantLabel)));
}

}  // namespace

std::optional<std::string> nextLine(BatchContext& batch) {
  const std::string& bytes = batch.bytes;
  if (batch.position >= bytes.size() || bytes[batch.position] == endOfFile) return std::nullopt;
  std::string line;
  std::size_t at = batch.position;
  while (at < bytes.size() && bytes[at] != '\n' && bytes[at] != endOfFile) {
    if (bytes[at] != '\r') line += bytes[at];
    ++at;
  }
  // Steps over a newline but stays on an end-of-file byte, so that later calls go on returning
  // nothing.
  batch.position = at < bytes.size() && bytes[at] == '\n' ? at + 1 : at;
  ++batch.lineNumber;
  return line;
}

std::string expandVariables(const std::string& line, const BatchContext& batch, const DosEnvironment& environment) {
  std::string expanded;
  // With A as argument 1, "%1 50%%" becomes "A 50%". Inserted text is not searched for % again.
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (line[at] != '%') {
      expanded += line[at];
      continue;
    }
    if (at + 1 >= line.size()) break;  // a lone % at the end
    const char next = line[at + 1];
    if (next == '%') {
      expanded += '%';
      ++at;
    } else if (next >= '0' && next <= '9') {
      const std::size_t number = static_cast<std::size_t>(next - '0');
      // Without enough arguments the % and its digit simply vanish.
      if (number < batch.arguments.size()) expanded += batch.arguments[number];
      ++at;
    } else {
      const std::size_t close = line.find('%', at + 1);
      if (close == std::string::npos) continue;  // a lone %: dropped
      expanded += environment.value(line.substr(at + 1, close - at - 1)).value_or("");
      at = close;
    }
  }
  return expanded;
}

bool goToLabel(BatchContext& batch, const std::string& label) {
  std::string wanted = label.substr(std::min(label.find_first_not_of(" \t"), label.size()));
  if (!wanted.empty() && wanted[0] == ':') wanted.erase(0, 1);
  const std::string key = labelKey(wanted);
  // From the top, so that labels above the Goto are found and the first of two equal ones wins.
  batch.position = 0;
  batch.lineNumber = 0;
  while (const std::optional<std::string> line = nextLine(batch)) {
    const std::size_t start = line->find_first_not_of(" \t");
    if (start != std::string::npos && (*line)[start] == ':' && labelKey(line->substr(start + 1)) == key) return true;
  }
  // The position is now at the end of the file.
  return false;
}

std::vector<std::string> argumentWords(const std::string& text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  // Runs of separators count as one: "A,,B=C" gives A, B and C.
  while (at < text.size()) {
    while (at < text.size() && isArgumentSeparator(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && !isArgumentSeparator(text[at])) ++at;
    if (at > start) words.push_back(text.substr(start, at - start));
  }
  return words;
}

}  // namespace pickmate::pc
