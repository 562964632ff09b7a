/*
 * Builds the whole index page in memory, as HTML or plain text, and writes it with one call. Both
 * forms take their captions from menuName, so a menu has the same name in each. Titles, headings
 * and key labels of the built program are turned from CP437 into UTF-8 first, and HTML escaping
 * comes last, as text enters the markup.
 */
#include "menu_index_page.h"

#include <stdexcept>

#include "command_messages.h"
#include "cp437.h"
#include "file_writes.h"

namespace pickmate {

namespace {

namespace fs = std::filesystem;

// Reading each byte as unsigned matters from 128 up: 0x82 stays 130, where a signed char would
// give -126.
std::string utf8Of(const std::string& cp437Text) {
  std::string text;
  for (unsigned char byte : cp437Text) text += cp437Glyph(byte);
  return text;
}

// One pass over the source text, so the ampersand of an entity just added is not escaped again.
// The double quote is covered because results also go into quoted attributes.
std::string htmlEscaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// Number 0 marks the main menu. For another with keys F3, opened by Accounts and headed Ledger,
// the result is "F3 Accounts: Ledger"; without a heading, the colon goes too.
std::string menuName(const MenuShot& shot) {
  std::string name = shot.menu.number == 0 ? "Main menu" : shot.keys + " " + utf8Of(shot.menu.openedBy);
  if (!shot.menu.heading.empty()) name += ": " + utf8Of(shot.menu.heading);
  return name;
}

// The stylesheet keeps every picture at its own size, side by side as the window allows.
constexpr const char* pageHead =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<title>@TITLE@</title>\n"
    "<style>\n"
    "body { font-family: sans-serif; margin: 1em; }\n"
    "figure { display: inline-block; margin: 0 1em 1.5em 0; vertical-align: top; }\n"
    "img { display: block; border: 1px solid #888; }\n"
    "</style>\n"
    "</head>\n"
    "<body>\n";

std::string htmlPage(const std::string& heading, const std::vector<MenuShot>& shots) {
  std::string head = pageHead;
  // The 7 is the length of @TITLE@. The marker must stay in pageHead, since replace throws
  // std::out_of_range when find returns npos.
  head.replace(head.find("@TITLE@"), 7, htmlEscaped(heading));
  std::string page = head + "<h1>" + htmlEscaped(heading) + "</h1>\n";
  for (const MenuShot& shot : shots) {
    const std::string name = htmlEscaped(menuName(shot));
    page += "<figure>\n<img src=\"" + htmlEscaped(shot.file) + "\" width=\"720\" height=\"400\" alt=\"" + name +
            "\">\n<figcaption>" + name + "</figcaption>\n</figure>\n";
  }
  return page + "</body>\n</html>\n";
}

std::string textPage(const std::string& heading, const std::vector<MenuShot>& shots) {
  std::string page = heading + "\n";
  for (const MenuShot& shot : shots) page += "\n" + menuName(shot) + " (" + shot.file + ")\n" + shot.text;
  return page;
}

}  // namespace

void writeMenuIndex(const fs::path& folder, const std::string& programName, const BuiltMenus& menus,
                    const std::vector<MenuShot>& shots, ScreenForm form) {
  std::string heading = "Every menu of " + programName;
  if (!menus.title.empty()) heading += ": " + utf8Of(menus.title);
  const bool text = form == ScreenForm::text;
  const std::string name = text ? "index.txt" : "index.html";
  const std::string page = text ? textPage(heading, shots) : htmlPage(heading, shots);
  const std::string failure = writeNamedFile(folder / name, page);
  if (!failure.empty()) throw std::runtime_error("cannot write " + shown((folder / name).string()) + ": " + failure);
}

}  // namespace pickmate
