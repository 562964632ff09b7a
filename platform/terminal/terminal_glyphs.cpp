#include "terminal_glyphs.h"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cctype>
#include <clocale>

#include "cp437.h"

namespace pickmate {

namespace {

bool namesUtf8(std::string characterSet) {
  std::transform(characterSet.begin(), characterSet.end(), characterSet.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return characterSet == "utf-8" || characterSet == "utf8";
}

// A converted glyph must be shown, not obeyed: no C0 control, no DEL.
bool showable(const std::string& bytes) {
  return !bytes.empty() && std::none_of(bytes.begin(), bytes.end(), [](char byte) {
    auto value = static_cast<unsigned char>(byte);
    return value < 0x20 || value == 0x7F;
  });
}

// The glyph in the set, or nothing when the set does not have it.
std::string converted(iconv_t converter, std::string_view utf8) {
  iconv(converter, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state for each glyph
  std::string in(utf8);
  char out[16];
  char* inAt = in.data();
  char* outAt = out;
  std::size_t inLeft = in.size(), outLeft = sizeof out;
  if (iconv(converter, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return "";
  if (iconv(converter, nullptr, nullptr, &outAt, &outLeft) == static_cast<std::size_t>(-1)) return "";
  return std::string(out, static_cast<std::size_t>(outAt - out));
}

}  // namespace

TerminalGlyphs::TerminalGlyphs() {
  for (int byte = 0; byte < 256; ++byte) glyphs_[byte] = cp437Glyph(static_cast<unsigned char>(byte));
}

TerminalGlyphs::TerminalGlyphs(const std::string& characterSet) : TerminalGlyphs() {
  if (namesUtf8(characterSet)) return;
  iconv_t converter = iconv_open(characterSet.c_str(), "UTF-8");
  for (int byte = 0; byte < 256; ++byte) {
    const auto code = static_cast<unsigned char>(byte);
    std::string own = converter == reinterpret_cast<iconv_t>(-1) ? "" : converted(converter, cp437Glyph(code));
    glyphs_[byte] = showable(own) ? own : std::string(cp437AsciiStandIn(code));
  }
  if (converter != reinterpret_cast<iconv_t>(-1)) iconv_close(converter);
}

std::string environmentCharacterSet() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  std::string saved = current ? current : "C";
  // A locale that is not installed is no locale: the C locale's ASCII.
  std::string characterSet = "ANSI_X3.4-1968";
  if (std::setlocale(LC_CTYPE, "")) characterSet = nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, saved.c_str());
  return characterSet;
}

}  // namespace pickmate
