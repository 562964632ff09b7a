// FreeType (the screen font) and libpng (the PNG file), which only a
// picture needs: opened by name the first time a picture is made, so that
// every other command of pickmate starts without them and the libraries
// they bring (zlib, brotli). Each is a table of the functions the pictures
// call, with the types the libraries' own headers give them.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

namespace pickmate::pc {

struct FreeTypeFunctions {
  decltype(&FT_Init_FreeType) initFreeType;
  decltype(&FT_Done_FreeType) doneFreeType;
  decltype(&FT_New_Memory_Face) newMemoryFace;
  decltype(&FT_Done_Face) doneFace;
  decltype(&FT_Select_Size) selectSize;
  decltype(&FT_Set_Charmap) setCharmap;
  decltype(&FT_Get_Char_Index) getCharIndex;
  decltype(&FT_Load_Glyph) loadGlyph;
};

struct PngFunctions {
  decltype(&png_create_write_struct) createWriteStruct;
  decltype(&png_create_info_struct) createInfoStruct;
  decltype(&png_destroy_write_struct) destroyWriteStruct;
  decltype(&png_set_longjmp_fn) setLongjmpFn;
  decltype(&png_longjmp) longjmp;
  decltype(&png_error) error;
  decltype(&png_get_io_ptr) getIoPtr;
  decltype(&png_get_error_ptr) getErrorPtr;
  decltype(&png_set_write_fn) setWriteFn;
  decltype(&png_set_IHDR) setIhdr;
  decltype(&png_set_PLTE) setPlte;
  decltype(&png_set_filter) setFilter;
  decltype(&png_set_compression_level) setCompressionLevel;
  decltype(&png_write_info) writeInfo;
  decltype(&png_write_row) writeRow;
  decltype(&png_write_end) writeEnd;
};

// The library's functions, opened on the first call; throws
// std::runtime_error naming the library, the loader's reason and the Debian
// package it comes with when it cannot be opened or lacks a function.
const FreeTypeFunctions& freeType();
const PngFunctions& libpng();

}  // namespace pickmate::pc
