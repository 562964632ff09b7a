/*
 * Ties each screen form to a file ending and writes the emulated PC's screen in the chosen form.
 * One table serves lookups in both directions, so the two always agree. Each write takes one view
 * of the screen, turns it into PNG, text or raw bytes, and returns the file writer's result.
 */
#include "screen_file.h"

#include "file_writes.h"
#include "png_picture.h"
#include "text.h"

namespace pickmate {

namespace {

struct FormEnding {
  ScreenForm form;
  const char* ending;
};
constexpr FormEnding formEndings[] = {
    {ScreenForm::picture, ".png"}, {ScreenForm::text, ".txt"}, {ScreenForm::videoMemory, ".bin"}};

}  // namespace

std::optional<ScreenForm> screenFormOfEnding(const std::string& ending) {
  for (const FormEnding& each : formEndings) {
    // Both sides are raised to upper case, so ".TXT" matches ".txt"; the dot must be there.
    if (upperCase(ending) == upperCase(each.ending)) return each.form;
  }
  return std::nullopt;
}

std::optional<ScreenForm> screenFormOf(const std::filesystem::path& file) {
  return screenFormOfEnding(file.extension().string());
}

std::string endingOf(ScreenForm form) {
  for (const FormEnding& each : formEndings) {
    if (each.form == form) return each.ending;
  }
  return "";
}

std::string ScreenFileWriter::write(const std::filesystem::path& file, const pc::EmulatedPc& pc) {
  const ScreenView screen = pc.video().screen();
  switch (form_) {
    case ScreenForm::picture: {
      // Loaded only once a picture is asked for, so the other two forms work without the font.
      if (!font_) font_ = pc::loadDefaultScreenFont();
      const pc::ScreenLook look{pc.video().mode() == 7, pc.video().blinkEnabled()};
      return writeNamedFile(file, pc::encodePng(pc::renderScreen(screen, look, *font_)));
    }
    case ScreenForm::text:
      return writeNamedFile(file, pc::screenAsText(screen));
    case ScreenForm::videoMemory:
      return writeNamedFile(file, std::string(screen.bytes().begin(), screen.bytes().end()));
  }
  return "";
}

}  // namespace pickmate
