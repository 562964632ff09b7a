/*
 * Appends pieces to one string and notes where each ends, so that a byte offset can be traced back
 * to the failure location of its piece.
 */
#include "file_text.h"

#include <algorithm>

#include "failure.h"

namespace pickmate {

void FileText::add(const Text& piece, int where) {
  if (piece.empty()) return;
  bytes_ += piece;
  pieces_.push_back({bytes_.size(), where});
}

void FileText::addText(const Text& text) { add(text, location::fileWrite); }

void FileText::addLineEnd() { add("\r\n", location::fileWriteLineEnd); }

void FileText::addLines(const std::vector<Text>& lines) {
  for (const Text& line : lines) {
    addText(line);
    addLineEnd();
  }
}

int FileText::locationAt(std::size_t offset) const {
  // The ends rise strictly because empty pieces are skipped. After "AB" and a line end they are 2
  // and 4, so offset 2 finds the line end.
  auto holding = std::upper_bound(pieces_.begin(), pieces_.end(), offset,
                                  [](std::size_t at, const Piece& piece) { return at < piece.end; });
  if (holding == pieces_.end()) return pieces_.empty() ? location::fileWrite : pieces_.back().where;
  return holding->where;
}

}  // namespace pickmate
