#include "terminal_traits.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

namespace pickmate {

namespace {

std::string_view variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The character set of the locale the environment names (LC_ALL, LC_CTYPE,
// LANG), looked up and then put back: the programs themselves run in the
// "C" locale, so nothing else changes its meaning.
bool localeIsUtf8() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  std::string saved = current ? current : "C";
  bool utf8 = false;
  if (std::setlocale(LC_CTYPE, "")) {
    std::string_view codeset = nl_langinfo(CODESET);
    utf8 = codeset == "UTF-8" || codeset == "utf-8" || codeset == "UTF8" || codeset == "utf8";
  }
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8;
}

}  // namespace

TerminalTraits terminalTraitsFromEnvironment() {
  TerminalTraits traits;
  std::string_view term = variable("TERM");
  traits.takesEscapeSequences = !term.empty() && term != "dumb";
  std::string_view colourTerm = variable("COLORTERM");
  traits.style.depth =
      colourTerm == "truecolor" || colourTerm == "24bit" ? ColourDepth::trueColour : ColourDepth::sixteen;
  traits.style.colour = std::getenv("NO_COLOR") == nullptr;
  traits.style.utf8Glyphs = localeIsUtf8();
  return traits;
}

}  // namespace pickmate
