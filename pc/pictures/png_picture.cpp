#include "png_picture.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>
#include <vector>

#include "vga_palette.h"

namespace pickmate::pc {

namespace {

constexpr int bitsPerPixel = 4;
constexpr int rowBytes = pictureWidth * bitsPerPixel / 8;
// A text screen is few colours in long runs and the same glyph rows again
// and again, which zlib's fast levels with no row filter already find.
// Measured on the example's screens: level 3 is the smallest of them (a
// tenth below level 1 for a tenth more time); level 4 and above, zlib's
// lazy matching, takes twice the time for a fifth fewer bytes.
constexpr int compressionLevel = 3;

struct Encoding {
  std::string bytes;
  std::string failure;
  bool outOfMemory = false;
};

void appendBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* encoding = static_cast<Encoding*>(png_get_io_ptr(png));
  try {
    encoding->bytes.append(reinterpret_cast<const char*>(data), size);
  } catch (const std::bad_alloc&) {
    encoding->outOfMemory = true;
  }
  if (encoding->outOfMemory) png_error(png, "out of memory");
}

void noFlush(png_structp) {}

// libpng reports an error by a long jump back into encodeInto, whose frame
// holds no object with a destructor past its setjmp.
[[noreturn]] void keepFailure(png_structp png, png_const_charp message) {
  static_cast<Encoding*>(png_get_error_ptr(png))->failure = message;
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Two pixels a byte, the left one in the high half.
void packRow(const ScreenPicture& picture, int y, png_byte* row) {
  const std::uint8_t* colours = &picture.colours[static_cast<std::size_t>(y) * pictureWidth];
  for (int x = 0; x < rowBytes; ++x) row[x] = static_cast<png_byte>(colours[2 * x] << 4 | colours[2 * x + 1]);
}

bool encodeInto(Encoding& encoding, const ScreenPicture& picture, png_byte* row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &encoding, keepFailure, ignoreWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &encoding, appendBytes, noFlush);
  png_set_IHDR(png, info, pictureWidth, pictureHeight, bitsPerPixel, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[vgaPalette.size()];
  for (std::size_t colour = 0; colour < vgaPalette.size(); ++colour) {
    palette[colour] = {vgaPalette[colour].red, vgaPalette[colour].green, vgaPalette[colour].blue};
  }
  png_set_PLTE(png, info, palette, static_cast<int>(vgaPalette.size()));
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, compressionLevel);
  png_write_info(png, info);
  for (int y = 0; y < pictureHeight; ++y) {
    packRow(picture, y, row);
    png_write_row(png, row);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string encodePng(const ScreenPicture& picture) {
  Encoding encoding;
  std::vector<png_byte> row(rowBytes);
  if (!encodeInto(encoding, picture, row.data())) {
    if (encoding.outOfMemory) throw std::bad_alloc();
    throw std::runtime_error("cannot encode the picture as PNG: " +
                             (encoding.failure.empty() ? std::string("libpng could not start") : encoding.failure));
  }
  return std::move(encoding.bytes);
}

}  // namespace pickmate::pc
