#include "file_text.h"

namespace pickmate {

void FileText::addLines(const std::vector<Text>& lines) {
  for (const Text& line : lines) {
    addText(line);
    addLineEnd();
  }
}

}  // namespace pickmate
