/*
 * Binds FreeType and libpng at run time, turning names into tables of typed function pointers. The
 * first call of freeType() or libpng() opens its library, looks up every function and keeps the
 * filled table in a static; later calls only return it. A failure on the way leaves as an
 * exception before the static is set, so the next call tries again from the start.
 */
#include "picture_libraries.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace pickmate::pc {

namespace {

// The libraries by the names the dynamic loader knows them (their sonames),
// and the Debian packages they come with.
struct Library {
  const char* name;
  const char* package;
};
constexpr Library freeTypeLibrary{"libfreetype.so.6", "libfreetype6"};
constexpr Library pngLibrary{"libpng16.so.16", "libpng16-16"};

[[noreturn]] void cannotLoad(const Library& library, const std::string& reason) {
  throw std::runtime_error("cannot load " + std::string(library.name) + " for the picture: " + reason +
                           "; it comes with the Debian package " + library.package + " (apt install " +
                           library.package + ")");
}

// Opened once and kept until the program ends, as a linked library would be.
class OpenedLibrary {
 public:
  explicit OpenedLibrary(const Library& library)
      : library_(library), handle_(dlopen(library.name, RTLD_NOW | RTLD_LOCAL)) {
    // dlerror() describes the latest failure of the loader, so it is read before any other dl
    // call. With RTLD_NOW, a function symbol the library itself cannot resolve fails here too, not
    // in the middle of a picture.
    if (!handle_) cannotLoad(library_, dlerror());
  }

  template <typename Function>
  void find(Function& function, const char* name) const {
    void* found = dlsym(handle_, name);
    if (!found) cannotLoad(library_, std::string("it has no function ") + name);
    // The cast takes its type from the table's member, and nothing checks that the name belongs to
    // it: a mismatched pair would compile and then call the wrong function.
    function = reinterpret_cast<Function>(found);
  }

 private:
  Library library_;
  // Never passed to dlclose, so the pointers found through it stay valid after this object is
  // gone.
  void* handle_;
};

FreeTypeFunctions openFreeType() {
  const OpenedLibrary library(freeTypeLibrary);
  // The members start without a value, so each one in the struct needs its own find() below before
  // the table is returned.
  FreeTypeFunctions functions;
  library.find(functions.initFreeType, "FT_Init_FreeType");
  library.find(functions.doneFreeType, "FT_Done_FreeType");
  library.find(functions.newMemoryFace, "FT_New_Memory_Face");
  library.find(functions.doneFace, "FT_Done_Face");
  library.find(functions.selectSize, "FT_Select_Size");
  library.find(functions.setCharmap, "FT_Set_Charmap");
  library.find(functions.getCharIndex, "FT_Get_Char_Index");
  library.find(functions.loadGlyph, "FT_Load_Glyph");
  return functions;
}

PngFunctions openPng() {
  const OpenedLibrary library(pngLibrary);
  // As with FreeType, a member added to PngFunctions needs a line here, or it would hold an
  // indeterminate pointer.
  PngFunctions functions;
  library.find(functions.createWriteStruct, "png_create_write_struct");
  library.find(functions.createInfoStruct, "png_create_info_struct");
  library.find(functions.destroyWriteStruct, "png_destroy_write_struct");
  library.find(functions.setLongjmpFn, "png_set_longjmp_fn");
  library.find(functions.longjmp, "png_longjmp");
  library.find(functions.error, "png_error");
  library.find(functions.getIoPtr, "png_get_io_ptr");
  library.find(functions.getErrorPtr, "png_get_error_ptr");
  library.find(functions.setWriteFn, "png_set_write_fn");
  library.find(functions.setIhdr, "png_set_IHDR");
  library.find(functions.setPlte, "png_set_PLTE");
  library.find(functions.setFilter, "png_set_filter");
  library.find(functions.setCompressionLevel, "png_set_compression_level");
  library.find(functions.writeInfo, "png_write_info");
  library.find(functions.writeRow, "png_write_row");
  library.find(functions.writeEnd, "png_write_end");
  return functions;
}

}  // namespace

const FreeTypeFunctions& freeType() {
  static const FreeTypeFunctions functions = openFreeType();
  return functions;
}

const PngFunctions& libpng() {
  // Threads that make the first call together wait for one of them to fill the table.
  static const PngFunctions functions = openPng();
  return functions;
}

}  // namespace pickmate::pc
