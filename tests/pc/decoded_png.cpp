/*
 * Decodes PNG bytes in memory with libpng's simplified API, always to RGB, and returns either
 * pixels with their size or a failure text.
 */
#include "decoded_png.h"

#include <png.h>

namespace pickmate::testing {

DecodedPng decodePng(const std::string& bytes) {
  DecodedPng decoded;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    decoded.failure = image.message;
    return decoded;
  }
  image.format = PNG_FORMAT_RGB;
  decoded.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr)) {
    decoded.failure = image.message;
    // The buffer was sized before the read, so it is emptied to leave no half-read pixels.
    decoded.rgb.clear();
    return decoded;
  }
  decoded.width = static_cast<int>(image.width);
  decoded.height = static_cast<int>(image.height);
  return decoded;
}

}  // namespace pickmate::testing
