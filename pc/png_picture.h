// The screen's picture as a PNG file: indexed colour, the VGA's 16 colours
// in the palette and 4 bits a pixel, written with libpng.
#pragma once

#include <filesystem>
#include <string>

#include "screen_picture.h"

namespace pickmate::pc {

// The bytes of the PNG file; throws std::runtime_error with libpng's reason.
std::string encodePng(const ScreenPicture& picture);

// Writes the picture as a PNG file; returns the reason when it cannot, else empty.
std::string writePng(const std::filesystem::path& file, const ScreenPicture& picture);

}  // namespace pickmate::pc
