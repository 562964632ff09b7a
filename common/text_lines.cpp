/*
 * Writes the lines in order, text before line end; an empty list writes nothing.
 */
#include "text_lines.h"

namespace pickmate {

void writeLines(FileSystem& files, FileHandle file, const std::vector<Text>& lines) {
  for (const Text& line : lines) {
    files.writeText(file, line);
    files.writeLineEnd(file);
  }
}

}  // namespace pickmate
