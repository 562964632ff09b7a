#include "png_picture.h"

#include <csetjmp>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "picture_libraries.h"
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
  auto* encoding = static_cast<Encoding*>(libpng().getIoPtr(png));
  try {
    encoding->bytes.append(reinterpret_cast<const char*>(data), size);
  } catch (const std::bad_alloc&) {
    encoding->outOfMemory = true;
  }
  if (encoding->outOfMemory) libpng().error(png, "out of memory");
}

void noFlush(png_structp) {}

// libpng reports an error by a long jump back into encodeInto, whose frame
// holds no object with a destructor past its setjmp.
[[noreturn]] void keepFailure(png_structp png, png_const_charp message) {
  static_cast<Encoding*>(libpng().getErrorPtr(png))->failure = message;
  libpng().longjmp(png, 1);
  std::abort();  // png_longjmp does not return; its pointer no longer says so
}

void ignoreWarning(png_structp, png_const_charp) {}

// Two pixels a byte, the left one in the high half.
void packRow(const ScreenPicture& picture, int y, png_byte* row) {
  const std::uint8_t* colours = &picture.colours[static_cast<std::size_t>(y) * pictureWidth];
  for (int x = 0; x < rowBytes; ++x) row[x] = static_cast<png_byte>(colours[2 * x] << 4 | colours[2 * x + 1]);
}

bool encodeInto(Encoding& encoding, const ScreenPicture& picture, png_byte* row) {
  const PngFunctions& lib = libpng();
  png_structp png = lib.createWriteStruct(PNG_LIBPNG_VER_STRING, &encoding, keepFailure, ignoreWarning);
  if (!png) return false;
  png_infop info = lib.createInfoStruct(png);
  if (!info) {
    lib.destroyWriteStruct(&png, nullptr);
    return false;
  }
  // png_jmpbuf(png), through the opened library.
  if (setjmp(*lib.setLongjmpFn(png, std::longjmp, sizeof(std::jmp_buf)))) {
    lib.destroyWriteStruct(&png, &info);
    return false;
  }
  lib.setWriteFn(png, &encoding, appendBytes, noFlush);
  lib.setIhdr(png, info, pictureWidth, pictureHeight, bitsPerPixel, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
              PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[vgaPalette.size()];
  for (std::size_t colour = 0; colour < vgaPalette.size(); ++colour) {
    palette[colour] = {vgaPalette[colour].red, vgaPalette[colour].green, vgaPalette[colour].blue};
  }
  lib.setPlte(png, info, palette, static_cast<int>(vgaPalette.size()));
  lib.setFilter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  lib.setCompressionLevel(png, compressionLevel);
  lib.writeInfo(png, info);
  for (int y = 0; y < pictureHeight; ++y) {
    packRow(picture, y, row);
    lib.writeRow(png, row);
  }
  lib.writeEnd(png, info);
  lib.destroyWriteStruct(&png, &info);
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
