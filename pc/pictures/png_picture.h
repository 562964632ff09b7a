// The screen's picture as the bytes of a PNG file: indexed colour, the VGA's 16 colours
// in the palette and 4 bits a pixel, written with libpng.
#pragma once

#include <string>

#include "screen_picture.h"

namespace pickmate::pc {

// The bytes of the PNG file; throws std::runtime_error with libpng's reason.
std::string encodePng(const ScreenPicture& picture);

}  // namespace pickmate::pc
