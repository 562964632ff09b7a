// The emulated PC's screen written as a file, in the form its name ends in:
// .png a picture as a VGA shows it, .txt UTF-8 text, .bin the 4,000 bytes of
// video memory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "emulated_pc.h"
#include "screen_picture.h"

namespace pickmate {

enum class ScreenForm { picture, text, videoMemory };

// The form of an ending (".png", ".TXT": in any case); none for another.
std::optional<ScreenForm> screenFormOfEnding(const std::string& ending);
// The form a file name ends in.
std::optional<ScreenForm> screenFormOf(const std::filesystem::path& file);
// The ending of the form, as ".png".
std::string endingOf(ScreenForm form);

class ScreenFileWriter {
 public:
  explicit ScreenFileWriter(ScreenForm form) : form_(form) {}

  // Writes the screen the PC shows; returns the OS's reason when the file
  // cannot be written, else empty. Throws std::runtime_error when the font
  // of the pictures cannot be read.
  std::string write(const std::filesystem::path& file, const pc::EmulatedPc& pc);

 private:
  ScreenForm form_;
  std::optional<pc::ScreenFont> font_;  // read for the first picture, kept for the next
};

}  // namespace pickmate
